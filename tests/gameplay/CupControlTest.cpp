/*
 * Checks how a finger's drag becomes a slide of the cup, how tipping the cup leads to firing, and
 * how the collecting cup changes between catching and carrying. A drag in pixels shifts a target
 * that is kept within limits, and a 0.1 s tween carries the cup there. Tipping is a longer tween,
 * and the ball manager starts firing when it ends. For this reason the tests wait slightly longer
 * than a tween before they read positions or balls.
 */
#include "engine/tween/TweenManager.h"
#include "gameplay/CupControl.h"
#include "gameplay/GameplayFixture.h"

namespace gptest {
namespace {

// The level has to be declared before the cup reference, since members are initialised in that
// order and the reference reads the level. The 5 is the shooting cup's number of balls.
struct CupControlTest : GameplayFixture {
    Level level = PlaceLevel(5);
    eng::Transform& cup = level.top.shoot->transform();
    CupControlTest() { events.Clear(); }

    void PutCupAtX(float x) {
        eng::Vec3 p = cup.position();
        p.x = x;
        cup.SetPosition(p);
    }
};

TEST_F(CupControlTest, AFingerMoveMovesTheCupByPixelsPerUnitWithinTheLimits) {
    // mMovePercent 50, limits -2 and 2. The limits bound where the balls come out once the cup
    // is tipped: with the ball marker on the cup's origin that is the cup's own x; the
    // fixture's marker, 0.5 below the origin, comes out 0.5 to the right once tipped.
    eng::Transform& marker = *level.top.shoot->mBallCreatPos;
    struct Case {
        float markerY;
        float pixels;
        float x;
    };
    // With the marker at -0.5, 200 px ask for 4 units, but the pour comes out 0.5 further right,
    // so the cup stops at 2 - 0.5 = 1.5. To the left, -150 px ask for -3 and the cup stops at -2 -
    // 0.5 = -2.5.
    for (const Case c :
         {Case{0, 50, 1}, Case{0, 200, 2}, Case{0, -150, -2}, Case{0, -100, -2}, Case{0, 0, 0},
          Case{-0.5f, 50, 1}, Case{-0.5f, 200, 1.5f}, Case{-0.5f, -150, -2.5f}}) {
        SCOPED_TRACE(testing::Message() << c.markerY << " " << c.pixels);
        marker.SetLocalPosition({0, c.markerY, 0});
        EXPECT_NEAR(CupControl::PourOffset(*level.top.shoot), -c.markerY, 1e-5);
        PutCupAtX(0);
        const float y = cup.position().y;
        cups->CupMoveAniamtion(c.pixels);
        Seconds(0.15);
        EXPECT_NEAR(cup.position().x, c.x, 1e-4);
        EXPECT_FLOAT_EQ(cup.position().y, y);
    }
}

TEST_F(CupControlTest, ADragMovesTheCupByTheSumOfItsMovementsHoweverItIsCut) {
    // 100 px is 2 world units; from -1 the cup ends at 1, inside the limits (-2, 2).
    struct Case {
        const char* what;
        float step;  // pixels per drag event
        int eventsPerFrame;
        double frameSeconds;
    };
    // Each row cuts the same 100 px differently, for example into 25 events of 4 px. Most events
    // arrive while the last slide is still running, so each must add to the target. Adding to the
    // cup's current position would lose the unfinished part of every slide.
    for (const Case c :
         {Case{"one jump", 100, 1, 1.0 / 60}, Case{"4 px every frame", 4, 1, 1.0 / 60},
          Case{"a fast mouse, 1 px four times a frame", 1, 4, 1.0 / 60},
          Case{"4 px every frame at 144 Hz", 4, 1, 1.0 / 144},
          Case{"2 px twice a frame at 30 Hz", 2, 2, 1.0 / 30}}) {
        SCOPED_TRACE(c.what);
        PutCupAtX(-1);
        float moved = 0;
        while (moved < 100) {
            for (int i = 0; i < c.eventsPerFrame && moved < 100; ++i, moved += c.step)
                cups->CupMoveAniamtion(c.step);
            host.Step(c.frameSeconds, run);
        }
        Seconds(0.15);
        EXPECT_NEAR(cup.position().x, 1, 1e-4) << "2 units, the finger's whole travel";
    }
}

TEST_F(CupControlTest, ADragPastALimitComesBackAtOnce) {
    // The target stays within the limits: moving back from beyond one moves the cup at once.
    // The fixture's pour comes out 0.5 right of the cup: the cup's right limit is 1.5.
    PutCupAtX(1);
    // Unlimited, the target would reach 1 + 2 = 3, and the 0.5 units back would leave it at 2.5,
    // still beyond the limit, so the cup would not move. Held at 1.5, it goes to 1.
    for (int i = 0; i < 10; ++i) {
        cups->CupMoveAniamtion(10);  // 2 units right in all, 0.5 of them to the limit
        Frames(1);
    }
    EXPECT_FLOAT_EQ(cups->TargetX(), 1.5f);
    cups->CupMoveAniamtion(-25);
    Seconds(0.15);
    EXPECT_NEAR(cup.position().x, 1, 1e-4);
}

TEST_F(CupControlTest, ACupWhosePourLiesOutsideTheLimitsSlidesInWhileItTips) {
    PutCupAtX(3);  // the pour would come out at 3.5
    cups->BeginCupDropAnimation();
    // Tipping takes a third of a second, so at 0.35 s the cup has slid in and the first ball is
    // out, at 1.5 + 0.5 = 2, right on the limit.
    Seconds(0.35);
    EXPECT_NEAR(cup.position().x, 1.5f, 1e-4);
    ASSERT_GE(balls->InPlayCount(), 1u);
    EXPECT_NEAR(balls->_onUseBalls.front()->transform().position().x, 2, 1e-4);
}

TEST_F(CupControlTest, ADragBeforeTheLastMoveEndsAddsToItsTarget) {
    PutCupAtX(-1);
    cups->CupMoveAniamtion(100);  // towards 1 over 0.1 s
    // Three frames are 0.05 s, about half of the slide, so the cup is clearly between its start
    // and its target when the second drag comes.
    Frames(3);
    const float reached = cup.position().x;
    ASSERT_GT(reached, -0.9f);
    ASSERT_LT(reached, 0.9f);
    EXPECT_FLOAT_EQ(cups->TargetX(), 1);
    cups->CupMoveAniamtion(-50);
    Frames(1);
    EXPECT_LT(cup.position().x, reached + 0.5f) << "the new slide starts where the cup got to";
    Seconds(0.3);
    // The target goes from 1 back by one unit to 0. Counted from where the cup had got to, it
    // would end left of that.
    EXPECT_NEAR(cup.position().x, 0, 1e-4) << "the whole first move counts";
}

TEST_F(CupControlTest, TippingTurnsTheCupInAThirdOfASecondAndOnlyThenFires) {
    cups->BeginCupDropAnimation();
    // Still short of the third of a second, so the cup is turning but nothing may be fired. The
    // 0.1 s that follows takes it past the end.
    Seconds(0.25);
    EXPECT_EQ(balls->InPlayCount(), 0u);
    EXPECT_FALSE(balls->isOnShoot);
    EXPECT_GT(cup.localEulerAngles().y, 0);
    Seconds(0.1);
    const eng::Vec3 e = cup.localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    EXPECT_TRUE(balls->isOnShoot);
    EXPECT_GE(balls->InPlayCount(), 1u);
    Seconds(1);
    EXPECT_EQ(balls->mCurrentTotalBall, 5) << "the shooting cup's ShootCount";
}

TEST_F(CupControlTest, WithoutACupTippingAndMovingDoNothing) {
    cups->mCurrentCup.Reset();
    // Comparing the number of tweens shows that neither call started an animation, which a look at
    // the balls alone would miss.
    const size_t tweens = engine.tweens().Count();
    cups->BeginCupDropAnimation();
    cups->CupMoveAniamtion(50);
    EXPECT_EQ(engine.tweens().Count(), tweens);
    Seconds(1);
    EXPECT_EQ(balls->InPlayCount(), 0u);
}

TEST_F(CupControlTest, TheCollectingCupSwitchesBetweenCatchingAndCarrying) {
    CupTop* top = level.top.collect;
    // Starts with carrying, so that both changes are seen. The catching trigger and the solid
    // shape are never on together, and the cup is tagged as one while it carries.
    for (bool collecting : {false, true}) {
        SCOPED_TRACE(collecting);
        top->SetColletced(collecting);
        EXPECT_EQ(top->_isCollected, collecting);
        EXPECT_EQ(level.top.catchTrigger->enabled(), collecting);
        EXPECT_EQ(level.top.solid->enabled(), !collecting);
        EXPECT_EQ(top->gameObject()->tag(), collecting ? "Untagged" : "Cup");
    }
}

TEST_F(CupControlTest, OnlyACollectingCupTakesBallsOutOfPlay) {
    struct Case {
        const char* what;
        bool collecting;
        const char* tag;
        bool taken;
    };
    for (const Case c : {Case{"collecting, a ball", true, "Ball", true},
                         Case{"carried, a ball", false, "Ball", false},
                         Case{"collecting, not a ball", true, "Untagged", false}}) {
        SCOPED_TRACE(c.what);
        level.top.collect->SetColletced(c.collecting);
        Ball* b = Launch();
        Launch();  // another in play, so the phase doesn't end
        b->gameObject()->SetTag(c.tag);
        const int hidden = balls->_hiddenCount;
        level.top.collect->OnTriggerEnter(ColliderOf(b));
        EXPECT_EQ(InFree(b), c.taken);
        EXPECT_EQ(balls->_hiddenCount - hidden, c.taken ? 1 : 0);
        // Balls are reused, so the changed tag would otherwise follow this one into a later
        // launch.
        b->gameObject()->SetTag("Ball");
    }
}

TEST_F(CupControlTest, TheTippedCollectingCupPoursWhatWasCollectedFromItsMarker) {
    // Brings the flow to the bottom view before the collecting cup is made current. The total is
    // set by hand to stand for four collected balls.
    scene->Flow().OnMoveDown();
    scene->Flow().OnCameraDown();
    cups->mCurrentCup.Reset(level.top.collect);
    balls->mCurrentTotalBall = 4;
    cups->BeginCupDropAnimation();
    // Just past the end of the tipping, the first ball has left and the next is not yet due, so
    // exactly one is in play.
    Seconds(0.35);
    ASSERT_EQ(balls->InPlayCount(), 1u);
    EXPECT_FLOAT_EQ(balls->_onUseBalls[0]->transform().position().y,
                    level.top.collect->mBallCreatPos->position().y);
    Seconds(1);
    EXPECT_EQ(balls->InPlayCount(), 4u);
    EXPECT_EQ(events.Values(NotificationKey::OnBallTopCountChange).front(), 4);
}

}  // namespace
}  // namespace gptest
