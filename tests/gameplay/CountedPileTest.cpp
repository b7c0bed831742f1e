// Counted balls beyond three stars in a real simulation: they pile up in the bottom cup and
// freeze there, leave play where they settle elsewhere, and the count, the events and the end
// of the level stay those of the count line. The cup is small (a couple of dozen balls) and
// three stars are 10, so a pour of 150 is a pour far larger than the cup. A pour brings at
// most a ball a frame, which never keeps the bound on counted balls still moving busy: a burst
// of hundreds crossing the line at once does.
#include <cmath>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SegmentChainCollider.h"
#include "gameplay/GameplayFixture.h"

namespace gptest {
namespace {

constexpr float kLine = -15.45f;  // world height of the count line
constexpr float kCupY = -16.0f;   // the cup's centre; its box reaches up to -15.8
constexpr float kPourY = -14.6f;  // where the poured balls appear

HostConfig WithPhysics() {
    HostConfig config = GameplayFixture::Config();
    config.physicsWorld = true;
    return config;
}

struct CountedPileTest : GameplayFixture {
    Level level;
    LevelBottomCheck* check;
    CupBottom* cup;

    CountedPileTest() : GameplayFixture(WithPhysics()), level(PlaceLevel(100, kLine)) {
        check = level.bottom.check;
        cup = level.bottom.base->mBottomCup.Get();
        // The ball as the game's template has it.
        templateBall->rigidbody->drag = 1.2f;
        auto* round = templateBall->gameObject()->GetComponent<eng::CircleCollider>();
        round->friction = 0.2f;
        round->bounciness = 0.3f;
        // A cup like the game's, smaller: a trigger box and a solid shell around it.
        cup->transform().SetPosition({0, kCupY, 0});
        auto* box = cup->gameObject()->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.8f, 0.4f, 0};
        auto* shell =
            Make("Shell", {}, &cup->transform())->AddComponent<eng::SegmentChainCollider>();
        shell->points = {
            {-0.45f, 0.25f, 0}, {-0.42f, -0.25f, 0}, {0.42f, -0.25f, 0}, {0.45f, 0.25f, 0}};
        shell->radius = 0.05f;
        shell->friction = 0.8f;
        levels->mThreeStarScore = 10;

        scene->MoveCamearToBotoom();
        Seconds(0.6);
        level.top.collect->mBallCreatPos->SetPosition({0, kPourY, 0});
        events.Clear();
    }

    bool InPile(const Ball& b) const {
        return b.rigidbody->frozen() && b.gameObject()->activeSelf() &&
               balls->_onUseBalls.Contains(b);
    }
    std::vector<Ball*> Pile() const {
        std::vector<Ball*> v;
        for (auto& b : balls->_onUseBalls)
            if (b && InPile(*b)) v.push_back(b.Get());
        return v;
    }
    int Ends() const { return events.Count(NotificationKey::OnBottomAllBallCollected); }
};

TEST_F(CountedPileTest, APourLargerThanTheCupFillsItAndEndsAsCounted) {
    constexpr int kPoured = 150;
    balls->mMaxShootTime = 6;  // 0.02 s between balls
    balls->mCurrentTotalBall = kPoured;
    balls->BenginSecondShoot();
    float highestFrozen = -100;
    for (int frame = 0; Ends() == 0 && frame < 60 * 60; ++frame) {
        // The stream sways across the cup as a tipped cup's does (a stream straight down
        // would stack balls in one column).
        level.top.collect->mBallCreatPos->SetPosition(
            {0.3f * std::sin(static_cast<float>(frame) * 0.7f), kPourY, 0});
        Frames(1);
        for (Ball* b : Pile()) highestFrozen = std::max(highestFrozen, b->transform().position().y);
    }
    ASSERT_EQ(Ends(), 1) << check->_throwCount << " of " << balls->mCurrentTotalBall;

    // Every ball counted once, every count but the first posted in order, the end a second
    // after the last count.
    EXPECT_EQ(check->_throwCount, kPoured);
    EXPECT_EQ(balls->mCurrentTotalBall, kPoured);
    std::vector<int> expected;
    for (int n = 2; n <= kPoured; ++n) expected.push_back(n);
    EXPECT_EQ(events.Values(NotificationKey::OnBallThrowEvent), expected);
    const double wait = events.LastTime(NotificationKey::OnBottomAllBallCollected) -
                        events.LastTime(NotificationKey::OnBallThrowEvent);
    EXPECT_GE(wait, 1.0);
    EXPECT_LT(wait, 1.1);
    EXPECT_FALSE(level.bottom.hideable->activeSelf());

    // The cup has filled with counted balls that stay shown, and nothing frozen came near the
    // line.
    const std::vector<Ball*> pile = Pile();
    EXPECT_GE(pile.size(), 10u) << "the cup holds about two dozen";
    for (Ball* b : pile) {
        EXPECT_TRUE(b->isThrow);
        EXPECT_TRUE(cup->Holds(b->transform().position()));
    }
    EXPECT_LE(highestFrozen, kLine - BallManager::kPileClearance);

    // The rest check does not take the pile away: it is still there seconds later.
    Seconds(3);
    EXPECT_EQ(Pile().size(), pile.size());
    EXPECT_EQ(Ends(), 1);

    // The level's end takes the pile out of play like every other ball.
    balls->OnLevelEndCheckIsAllBallRecircle();
    EXPECT_EQ(balls->InPlayCount(), 0u);
    EXPECT_EQ(balls->MovingCountedCount(), 0u);
    for (Ball* b : pile) EXPECT_TRUE(InFree(b));
}

// Far more counted balls than the bound falling at once, most of them past the cup: at every
// step the oldest beyond kMaxMovingCounted freeze in the cup or leave play, so no more than
// the bound keep moving, besides those the line counted in that step.
TEST_F(CountedPileTest, ABurstOfCountedBallsKeepsNoMoreThanTheBoundMoving) {
    constexpr int kColumns = 50, kRows = 16, kBurst = kColumns * kRows;
    balls->mCurrentTotalBall = kBurst;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            Launch({-4.9f + 0.2f * static_cast<float>(column),
                    kLine + 0.1f + 0.14f * static_cast<float>(row), 0});
    size_t mostMoving = 0;
    for (int step = 0; step < 150; ++step) {
        const int counted = check->_throwCount;
        host.Step(eng::Time::fixedDeltaTime, run);  // exactly one fixed step
        const size_t moving = balls->MovingCountedCount();
        const auto fresh = static_cast<size_t>(check->_throwCount - counted);
        ASSERT_LE(moving, BallManager::kMaxMovingCounted + fresh) << "step " << step;
        mostMoving = std::max(mostMoving, moving);
    }
    EXPECT_GE(mostMoving, BallManager::kMaxMovingCounted) << "the burst reaches the bound";
    EXPECT_EQ(check->_throwCount, kBurst) << "every ball counted once";
}

// A counted ball beyond three stars that comes to rest: in the cup it freezes there and stays
// shown; anywhere else it leaves play as a ball at rest does, with nothing posted.
TEST_F(CountedPileTest, ACountedBallAtRestFreezesInTheCupAndLeavesPlayElsewhere) {
    auto* ledge = Make("Ledge")->AddComponent<eng::BoxCollider>();
    ledge->transform().SetPosition({2, kLine - 0.35f, 0});
    ledge->size = {0.6f, 0.05f, 0};
    struct Case {
        const char* where;
        eng::Vec3 from;
        bool frozen;
    } cases[] = {{"in the cup", {0, kLine + 0.05f, 0}, true},
                 {"on a ledge beside it", {2, kLine + 0.05f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        check->_throwCount = 10;  // three stars reached: the next counted ball stays in play
        events.Clear();
        Ball* b = Launch(c.from, {});
        Seconds(2);
        EXPECT_TRUE(b->isThrow);
        EXPECT_EQ(check->_throwCount, 11);
        EXPECT_EQ(events.Names(), std::vector<std::string>{"OnBallThrowEvent"});
        EXPECT_EQ(InPile(*b), c.frozen);
        EXPECT_EQ(b->gameObject()->activeSelf(), c.frozen);
        EXPECT_EQ(balls->_onUseBalls.Contains(*b), c.frozen);
        EXPECT_EQ(InFree(b), !c.frozen);
        EXPECT_EQ(balls->MovingCountedCount(), 0u);
    }
}

// A counted ball that left play and was taken into play again (by a gate, or the next pour)
// before the next step is a new ball: it is counted where it comes to rest, not settled as the
// counted one it was (it would leave play uncounted, and the level never end).
TEST_F(CountedPileTest, ABallBackInPlayIsCountedAnew) {
    auto* ledge = Make("Ledge")->AddComponent<eng::BoxCollider>();
    ledge->transform().SetPosition({2, kLine + 0.5f, 0});
    ledge->size = {0.6f, 0.05f, 0};
    check->_throwCount = 10;
    Ball* b = Launch({0, kLine - 0.1f, 0});
    check->OnUserRecircle(*b);  // the 11th: stays in play, in the pile's care
    ASSERT_EQ(balls->MovingCountedCount(), 1u);
    balls->OnBallRecircle(RecircleType::LeftPlay, *b);
    ASSERT_EQ(Launch({2, kLine + 0.6f, 0}, {}), b) << "the same ball, back in play";
    Seconds(2);  // it rests on the ledge above the line for the rest check's 1.5 s
    EXPECT_EQ(check->_throwCount, 12);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gptest
