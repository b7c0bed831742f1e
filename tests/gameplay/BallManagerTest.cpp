/*
 * Drives the ball manager through a whole ball's life: fired or launched, multiplied at gates,
 * taken out of play by a cup, a gate, the world's floor or the rest check, then queued for reuse.
 * Tests either start real firing and step frames, or launch balls and call the trigger handlers
 * directly. They then read the balls in play, the free queue and the recorded events. The scene
 * reacts to the same events, so taking the last ball in the top view can move the game to the
 * bottom view. Tests that loop over cases therefore end the level between cases.
 */
#include "gameplay/BallManager.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/StratagemMulti.h"

namespace gptest {
namespace {

// The level is placed by a member initialiser, which runs before the constructor's body, so
// clearing the events there drops whatever the placing posted and each test starts from an empty
// record.
struct BallManagerTest : GameplayFixture {
    Level level = PlaceLevel();
    BallManagerTest() { events.Clear(); }

    // A gate's destination is the number of balls it adds for each one it multiplies: 3 turns one
    // ball into four. Tests call its OnTriggerEnter themselves, so where it stands doesn't matter.
    StratagemMulti* Gate(const std::string& name, int destination) {
        eng::GameObject* go = Make(name, {}, &level.top.root->transform());
        auto* gate = go->AddComponent<StratagemMulti>();
        gate->mDestination = destination;
        return gate;
    }
    // A trigger volume tagged "Multi" that balls can leave.
    eng::Collider& MultiVolume() {
        eng::GameObject* go = Make("Volume", {}, &level.top.root->transform());
        go->SetTag("Multi");
        auto* c = go->AddComponent<eng::BoxCollider>();
        c->isTrigger = true;
        return *c;
    }
    // Plays in the top or the bottom view, the camera at rest.
    void PlayIn(bool top) {
        if (top) {
            scene->Flow().OnRiseToTop();
        } else {
            // The move down comes first and the camera's arrival second, the order in which the
            // game's flow passes through them.
            scene->Flow().OnMoveDown();
            scene->Flow().OnCameraDown();
        }
    }
    // Which skin is drawn is random, so this accepts any of them: the plain look must be hidden
    // and at least one skin shown.
    bool ShowsARandomLook(const Ball* b) const {
        int shown = 0;
        for (auto& look : b->mSkin) shown += look->activeSelf();
        return !b->mYumi->gameObject().activeSelf() && shown >= 1;
    }
};

TEST_F(BallManagerTest, FiringSpreadsTheBallsOverTheIntervalAndCountsDown) {
    struct Case {
        int count;
        float interval;
        int framesPerBall;
    };
    // At 60 frames a second an interval of 0.1 s is 6 frames and one of 0.05 s is 3. The two
    // counts show that a large pour is fired faster than a small one.
    for (const Case c : {Case{100, 0.1f, 6}, Case{600, 0.05f, 3}}) {
        SCOPED_TRACE(c.count);
        // Takes the previous case's balls out of play, so that the counts below start from zero.
        // The events are cleared after it, because ending a level may post some too.
        balls->OnLevelEndCheckIsAllBallRecircle();
        events.Clear();
        balls->BenginLevel(c.count);
        EXPECT_FLOAT_EQ(balls->mShootDistance, c.interval);
        EXPECT_EQ(balls->InPlayCount(), 1u) << "the first ball leaves at once";
        // The first ball leaves inside BenginLevel, so 100 balls need 99 intervals: 99 * 6 = 594
        // frames. One frame earlier 99 balls are out. For 600 balls it is 599 * 3 = 1797 frames.
        const int lastBallFrame = (c.count - 1) * c.framesPerBall;
        Frames(lastBallFrame - 1);
        EXPECT_EQ(balls->InPlayCount(), static_cast<size_t>(c.count - 1));
        Frames(1);
        EXPECT_EQ(balls->InPlayCount(), static_cast<size_t>(c.count));
        EXPECT_EQ(balls->mCurrentTotalBall, c.count);
        Frames(c.framesPerBall - 1);
        EXPECT_TRUE(balls->isOnShoot) << "cleared one interval after the last ball";
        Frames(1);
        EXPECT_FALSE(balls->isOnShoot);

        // The full count is posted as well as the count after each ball, so 100 balls give 101
        // values, from 100 down to 0.
        std::vector<int> expected;
        for (int n = c.count; n >= 0; --n) expected.push_back(n);
        EXPECT_EQ(events.Values(NotificationKey::OnBallShootCountChange), expected);
        EXPECT_EQ(events.Count(NotificationKey::OnBallTopCountChange), 0);
    }
}

// Balls start at the marker of the current cup, not at the cup's origin. A fired ball may be
// multiplied by the first gate it meets, unlike one made by a gate, which has to wait.
TEST_F(BallManagerTest, FiredBallsLeaveTheCurrentCupsMarkerWithTheShootVelocity) {
    balls->BenginLevel(2);
    Ball* b = balls->_onUseBalls.front().Get();
    const eng::Vec3 marker = level.top.shoot->mBallCreatPos->position();
    EXPECT_FLOAT_EQ(b->transform().position().x, marker.x);
    EXPECT_FLOAT_EQ(b->transform().position().y, marker.y);
    EXPECT_EQ(b->gameObject()->parent(), ballRoot);
    EXPECT_FLOAT_EQ(b->rigidbody->velocity().y, -1.5f);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.03f);
    EXPECT_TRUE(b->isCanCreatNew);
    EXPECT_TRUE(b->mYumi->gameObject().activeSelf()) << "fired from the top: the plain look";
}

TEST_F(BallManagerTest, FiringNothingPostsZeroAndLaunchesNothing) {
    balls->BenginLevel(0);
    EXPECT_FALSE(balls->isOnShoot);
    EXPECT_EQ(balls->InPlayCount(), 0u);
    EXPECT_EQ(BallCopies(), 0);
    EXPECT_EQ(events.Values(NotificationKey::OnBallShootCountChange), std::vector<int>{0});
}

TEST_F(BallManagerTest, PouringInTheBottomViewCountsUnderTheTopCounterWithRandomLooks) {
    PlayIn(false);
    // The pour takes its number of balls from the running total, which the top phase normally
    // leaves behind, so the test sets it by hand.
    balls->mCurrentTotalBall = 3;
    balls->BenginSecondShoot();
    Seconds(0.5);
    EXPECT_EQ(events.Values(NotificationKey::OnBallTopCountChange), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(events.Count(NotificationKey::OnBallShootCountChange), 0);
    ASSERT_EQ(balls->InPlayCount(), 3u);
    for (auto& b : balls->_onUseBalls) EXPECT_TRUE(ShowsARandomLook(b.Get()));
}

// The ball that hits the gate stays in play and the made ones are added behind it, so index 0 is
// the original and 1 to 3 are new. Each made ball starts at the original's position under the same
// parent, remembers its gate and can't be multiplied yet.
TEST_F(BallManagerTest, AGateMultipliesABallIntoCountPlusOne) {
    Ball* b = Launch({0.3f, 1, 0});
    const int before = balls->mCurrentTotalBall;
    StratagemMulti* gate = Gate("x3", 3);
    gate->OnTriggerEnter(ColliderOf(b));

    ASSERT_EQ(balls->InPlayCount(), 4u);
    EXPECT_EQ(balls->mCurrentTotalBall, before + 3);
    EXPECT_EQ(b->mCurrentMultiCount, 1);
    EXPECT_TRUE(ShowsARandomLook(b));
    for (size_t i = 1; i < 4; ++i) {
        Ball* made = balls->_onUseBalls[i].Get();
        EXPECT_EQ(made->mCreatFrom.Get(), gate);
        EXPECT_FALSE(made->isCanCreatNew);
        EXPECT_EQ(made->gameObject()->parent(), b->gameObject()->parent());
        EXPECT_FLOAT_EQ(made->transform().position().x, 0.3f);
        EXPECT_FLOAT_EQ(made->transform().position().y, 1);
        EXPECT_FLOAT_EQ(made->rigidbody->velocity().y, -0.5f);
        EXPECT_TRUE(ShowsARandomLook(made));
    }
}

TEST_F(BallManagerTest, ABallIsMultipliedAtMostFourTimesWithTheDefaultLimit) {
    Ball* b = Launch();
    // Each pass uses a new gate, so nothing but the limit can refuse the ball. The first four
    // gates add one ball each, 1 + 4 = 5, and the fifth adds none.
    for (int i = 0; i < 5; ++i) Gate("x1-" + std::to_string(i), 1)->OnTriggerEnter(ColliderOf(b));
    EXPECT_EQ(b->mCurrentMultiCount, 4);
    EXPECT_EQ(balls->InPlayCount(), 5u);
    EXPECT_EQ(balls->mCurrentTotalBall, 5);
}

// Two separate rules are checked here. A made ball is refused by every gate until it has left a
// Multi volume, and after that it is still refused by the gate that made it. The second gate is
// tried before and after the exit to tell the two apart: first it adds nothing, then it brings the
// balls from 2 to 3.
TEST_F(BallManagerTest, AMadeBallWaitsForAMultiVolumeAndNeverMeetsItsOwnGateAgain) {
    Ball* b = Launch();
    StratagemMulti* first = Gate("first", 1);
    StratagemMulti* second = Gate("second", 1);
    first->OnTriggerEnter(ColliderOf(b));
    Ball* made = balls->_onUseBalls.back().Get();
    ASSERT_NE(made, b);

    second->OnTriggerEnter(ColliderOf(made));
    EXPECT_EQ(balls->InPlayCount(), 2u) << "not before it has left a Multi volume";
    made->OnTriggerExit(MultiVolume());
    EXPECT_TRUE(made->isCanCreatNew);
    first->OnTriggerEnter(ColliderOf(made));
    EXPECT_EQ(balls->InPlayCount(), 2u) << "the gate that made it";
    second->OnTriggerEnter(ColliderOf(made));
    EXPECT_EQ(balls->InPlayCount(), 3u);
}

// Three balls are launched so that two are still in play after the repeated call. With fewer, the
// phase could end and hide what is being checked: the free queue must hold the ball once, or it
// could be handed out twice.
TEST_F(BallManagerTest, LeavingPlayNormallyCountsAndQueuesEachBallOnce) {
    Ball* a = Launch();
    Launch();
    Launch();
    balls->OnBallRecircle(RecircleType::LeftPlay, *a);
    balls->OnBallRecircle(RecircleType::LeftPlay, *a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(InFree(a));
    EXPECT_EQ(balls->_freeBalls.size(), 1u);
    EXPECT_EQ(balls->_hiddenCount, 2) << "the counters change each time";
    EXPECT_EQ(events.Values(NotificationKey::OnBallTopCountChange), (std::vector<int>{1, 2}));
    EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), 0);
}

// The order matters to listeners: the last count has to arrive before the end of the phase. At the
// end the total becomes the number of collected balls, which is what the second pour fires.
TEST_F(BallManagerTest, TheLastBallOfTheTopPhasePostsTheFinalCountThenTheEnd) {
    std::vector<Ball*> fired = {Launch(), Launch(), Launch()};
    for (Ball* b : fired) balls->OnBallRecircle(RecircleType::LeftPlay, *b);
    const auto names = events.Names();
    ASSERT_EQ(names.size(), 5u);  // 3 counts, the end, and the scene's "OnBottomViewShow"
    EXPECT_EQ(events.Values(NotificationKey::OnBallTopCountChange), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(names[2], NotificationKey::OnBallTopCountChange);
    EXPECT_EQ(names[3], NotificationKey::OnTopAllBallCollected);
    EXPECT_EQ(balls->mCurrentTotalBall, 3) << "the balls to pour";
    EXPECT_FALSE(scene->CurrentIsTop) << "the game has moved to the bottom view";
}

TEST_F(BallManagerTest, AGateTakingTheLastBallBeforeAnyIsCountedFailsTheLevel) {
    struct Case {
        const char* what;
        bool top;
        int inPlay;
        int counted;
        bool fails;
    };
    // The level fails when the ball taken was the last one in play and nothing has been counted.
    // The second row keeps a ball in play, and the last has a ball already counted at the bottom,
    // so neither fails. Row two expects a clear flag right after row one has set it, so it also
    // depends on the set-up between cases clearing it.
    for (const Case c :
         {Case{"top, last ball", true, 1, 0, true}, Case{"top, others left", true, 2, 0, false},
          Case{"bottom, last ball, none counted", false, 1, 0, true},
          Case{"bottom, one already counted", false, 1, 1, false}}) {
        SCOPED_TRACE(c.what);
        balls->OnLevelEndCheckIsAllBallRecircle();
        PlayIn(c.top);
        level.bottom.check->_throwCount = c.counted;
        Ball* taken = nullptr;
        for (int i = 0; i < c.inPlay; ++i) taken = Launch();
        balls->OnDecreaseBalls(ColliderOf(taken));
        EXPECT_EQ(balls->mCurrentTotalBall, c.inPlay - 1);
        EXPECT_EQ(balls->failedInPlay, c.fails);
        EXPECT_TRUE(InFree(taken));
        EXPECT_EQ(balls->_hiddenCount, 0) << "a taken ball is not a collected one";
    }
    EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), 0);
}

// A gate right at the cup's mouth takes or a cup collects each ball before the next is fired:
// nothing is decided until firing is over, then the phase ends or the level fails.
TEST_F(BallManagerTest, WhileFiringRunsAnEmptyTopViewNeitherEndsThePhaseNorFails) {
    struct Case {
        const char* what;
        RecircleType type;  // how each ball leaves play as soon as it is fired
    };
    for (const Case c : {Case{"all collected", RecircleType::LeftPlay},
                         Case{"all taken", RecircleType::TakenByGate}}) {
        SCOPED_TRACE(c.what);
        balls->OnLevelEndCheckIsAllBallRecircle();
        PlayIn(true);
        events.Clear();
        balls->BenginLevel(3);
        for (int frame = 0; frame < 40; ++frame) {
            // Walks a copy of the list, because recycling a ball removes it from the list in play
            // and would upset a loop over the original.
            for (const auto& b :
                 std::vector<eng::Ref<Ball>>(balls->_onUseBalls.begin(), balls->_onUseBalls.end()))
                if (Ball* ball = b.Get()) balls->OnBallRecircle(c.type, *ball);
            // At this point every ball fired so far has left play, so the view is empty although
            // more balls are to come. That is the moment at which an early decision would show.
            if (balls->isOnShoot) {
                EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), 0);
                EXPECT_FALSE(balls->failedInPlay);
            }
            Frames(1);
        }
        EXPECT_FALSE(balls->isOnShoot);
        // Once firing is over the collected balls decide: three collected end the phase with one
        // event, none collected fails the level.
        const bool taken = c.type == RecircleType::TakenByGate;
        EXPECT_EQ(balls->failedInPlay, taken);
        EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), taken ? 0 : 1);
    }
}

// The counterpart of the failing case: the last ball is taken by a gate too, but two were
// collected before it, so there is something to pour and the phase ends normally.
TEST_F(BallManagerTest, AGateTakingTheLastBallInPlayAfterOthersWereCollectedEndsTheTopPhase) {
    std::vector<Ball*> fired = {Launch(), Launch(), Launch()};
    balls->OnBallRecircle(RecircleType::LeftPlay, *fired[0]);
    balls->OnBallRecircle(RecircleType::LeftPlay, *fired[1]);
    balls->OnDecreaseBalls(ColliderOf(fired[2]));
    EXPECT_FALSE(balls->failedInPlay);
    EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), 1);
    EXPECT_EQ(balls->mCurrentTotalBall, 2) << "the two collected balls are poured";
    EXPECT_FALSE(scene->CurrentIsTop);
}

TEST_F(BallManagerTest, ABallBelowTheWorldLeavesPlayInThatStep) {
    struct Case {
        float localHeight;
        bool leaves;
    };
    // The limit itself is still inside the world: a ball at -3.5 stays and one below it leaves.
    for (const Case c : {Case{-3.6f, true}, Case{-3.5f, false}, Case{-3.4f, false}}) {
        SCOPED_TRACE(c.localHeight);
        const int hiddenBefore = balls->_hiddenCount;
        Ball* b = Launch();
        b->transform().SetLocalPosition({0, c.localHeight, 0});
        Frames(2);  // one fixed step of 0.02 s
        EXPECT_EQ(InFree(b), c.leaves);
        EXPECT_EQ(balls->_hiddenCount - hiddenBefore, c.leaves ? 1 : 0);
        balls->OnLevelEndCheckIsAllBallRecircle();
    }
}

TEST_F(BallManagerTest, ABallAtTheCountLineIsHandedToTheBottomCheckOnce) {
    // The line is at world height -14.
    scene->MoveCamearToBotoom();
    // Unlike the world's lower limit, the count line includes its own height: a ball exactly at
    // -14 is counted, one 0.01 above it is not.
    Ball* above = Launch({0, -13.99f, 0});
    Ball* at = Launch({0, -14, 0});
    Frames(2);
    EXPECT_FALSE(above->isThrow);
    EXPECT_TRUE(at->isThrow);
    EXPECT_EQ(level.bottom.check->_throwCount, 1);
    at->gameObject()->SetActive(true);  // even a ball that stays visible is counted once
    Frames(4);
    EXPECT_EQ(level.bottom.check->_throwCount, 1);
}

TEST_F(BallManagerTest, ABallAtRestForOneAndAHalfSecondsLeavesPlay) {
    // The empty second argument launches the ball without velocity, so its rest time starts at
    // once. 1.4 s is short of the 1.5 s limit, and 0.15 s more makes 1.55 s and passes it.
    Ball* b = Launch({}, {});
    Seconds(1.4);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(balls->_hiddenCount, 1);
    // It was the phase's last ball, so recycling it moved the game to the bottom view; it
    // still came to rest in the top view and is no score.
    EXPECT_FALSE(scene->CurrentIsTop);
    EXPECT_EQ(level.bottom.check->_throwCount, 0);
}

TEST_F(BallManagerTest, ANudgeRestartsTheRestCheck) {
    Ball* b = Launch({}, {});
    Seconds(1.4);
    // One frame of movement is enough to start the rest time again. Without that the ball would be
    // gone 0.1 s later, after 1.5 s in all, and not still shown after 2.8 s.
    b->SetVelocity({0.1f, 0, 0});
    Frames(1);
    b->SetVelocity({});
    Seconds(1.4);
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "1.4 s since the nudge";
    Seconds(0.15);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

// Coming to rest scores in the bottom view, whereas the same rest in the top view merely takes the
// ball out of play.
TEST_F(BallManagerTest, InTheBottomViewABallAtRestIsCountedAsWell) {
    PlayIn(false);
    Ball* b = Launch({}, {});
    Seconds(1.6);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(level.bottom.check->_throwCount, 1);
}

TEST_F(BallManagerTest, BottomBallsThatAllComeToRestEndTheLevelNotTheTopPhase) {
    // Moves the camera for real and waits for it to arrive, then marks the pour as asked for. The
    // balls launched next then stand for poured ones, and the drop flag must still be set when
    // they have all gone.
    scene->MoveCamearToBotoom();
    Seconds(0.6);
    scene->Flow().OnDropAsked();  // the pour was asked for
    events.Clear();
    Launch({}, {});
    Launch({}, {});
    Seconds(1.6);
    EXPECT_EQ(balls->InPlayCount(), 0u);
    EXPECT_EQ(level.bottom.check->_throwCount, 2);
    EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), 0);
    EXPECT_TRUE(scene->isOnDrop) << "no second pour";
    EXPECT_EQ(balls->mCurrentTotalBall, 2);
    // The balls are counted after about 1.5 s at rest and the level ends one second after the last
    // count, at about 2.5 s. The two waits add up to 2.7 s.
    Seconds(1.1);
    EXPECT_EQ(events.Count(NotificationKey::OnBottomAllBallCollected), 1);
}

TEST_F(BallManagerTest, BallsAreReusedOldestFirstAndNeverDestroyed) {
    std::vector<Ball*> first;
    for (int i = 0; i < 5; ++i) first.push_back(Launch());
    for (Ball* b : first) balls->OnBallRecircle(RecircleType::LeftPlay, *b);
    EXPECT_EQ(BallCopies(), 5);
    // The free queue hands balls back in the order they came in, so the first one recycled is the
    // first one reused, and the number of copies stays at 5.
    for (int i = 0; i < 5; ++i) {
        Ball* again = balls->GetFreeBall(true);
        EXPECT_EQ(again, first[i]);
        EXPECT_TRUE(again->gameObject()->activeSelf());
    }
    EXPECT_EQ(BallCopies(), 5);

    balls->OnLevelEndCheckIsAllBallRecircle();
    // The destroyed ball was waiting in the free queue, which has to pass over it. No frame runs
    // before the next request, so its memory isn't freed yet and comparing the pointers still
    // means something.
    eng::GameObject::Destroy(first[0]->gameObject());
    Ball* replacement = balls->GetFreeBall(true);
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->IsAlive());
    EXPECT_NE(replacement, first[0]);
}

TEST_F(BallManagerTest, TheEndOfALevelStopsFiringAndTakesEveryBallOutOfPlay) {
    balls->BenginLevel(100);
    Seconds(1);
    balls->OnLevelEndCheckIsAllBallRecircle();
    EXPECT_FALSE(balls->isOnShoot);
    EXPECT_EQ(balls->InPlayCount(), 0u);
    EXPECT_EQ(balls->mCurrentTotalBall, 0);
    const size_t queued = balls->_freeBalls.size();
    // At 0.1 s a ball, one second gives the first ball plus ten more: 11. The second wait would
    // fire about ten more if the firing had not been stopped.
    EXPECT_EQ(queued, 11u);
    Seconds(1);
    EXPECT_EQ(balls->InPlayCount(), 0u) << "no ball is fired after the end";
    for (auto& b : balls->_freeBalls) EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gptest
