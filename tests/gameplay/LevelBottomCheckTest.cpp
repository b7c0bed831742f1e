#include "gameplay/GameplayFixture.h"
#include "gameplay/LevelBottomCheck.h"

namespace gptest {
namespace {

// The bottom view's count line, fed balls directly as the ball code hands them over.
struct LevelBottomCheckTest : GameplayFixture {
    Level level = PlaceLevel();
    LevelBottomCheck* check = level.bottom.check;

    LevelBottomCheckTest() {
        scene->MoveCamearToBotoom();
        Seconds(0.6);
        events.Clear();
    }
    Ball* Count() {
        Ball* b = Launch();
        check->OnUserRecircle(*b);
        return b;
    }
    int Ends() const { return events.Count(NotificationKey::OnBottomAllBallCollected); }
};

TEST_F(LevelBottomCheckTest, TheFirstBallOpensTheStarShowAndPostsNothing) {
    Ball* first = Count();
    EXPECT_EQ(check->_throwCount, 1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    Seconds(0.6);
    EXPECT_FLOAT_EQ(camera->transform().localPosition().y, -13) << "at the star-show height";
    EXPECT_TRUE(events.posts.empty());

    Ball* second = Count();
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(events.Values(NotificationKey::OnBallThrowEvent), std::vector<int>{2});
}

TEST_F(LevelBottomCheckTest, BeyondThreeStarsBallsStayAndTheHideableViewGoes) {
    ASSERT_EQ(levels->mThreeStarScore, 200);
    for (int i = 1; i < 200; ++i) Count();
    EXPECT_TRUE(level.bottom.hideable->activeSelf());
    Ball* b200 = Count();
    EXPECT_FALSE(b200->gameObject()->activeSelf());
    EXPECT_TRUE(level.bottom.hideable->activeSelf());
    Ball* b201 = Count();
    EXPECT_TRUE(b201->gameObject()->activeSelf());
    EXPECT_FALSE(level.bottom.hideable->activeSelf());
    EXPECT_EQ(events.Values(NotificationKey::OnBallThrowEvent).back(), 201);
    EXPECT_EQ(balls->InPlayCount(), 201u) << "counted balls stay in play, hidden";
}

TEST_F(LevelBottomCheckTest, TheLevelEndsAboutASecondAfterTheCountMeetsTheTotal) {
    Count();
    Count();
    Count();  // the total is now 3 as well
    EXPECT_TRUE(check->FinalCheckRunning());
    Seconds(0.95);
    EXPECT_EQ(Ends(), 0);
    Seconds(0.15);
    EXPECT_EQ(Ends(), 1);
    EXPECT_FALSE(check->FinalCheckRunning());
    Seconds(2);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(LevelBottomCheckTest, ASecondSuccessRestartsTheFinalCheck) {
    Count();
    Count();  // 2 of 2
    ASSERT_TRUE(check->FinalCheckRunning());
    Seconds(0.5);
    Count();  // a bottom gate made one more ball; 3 of 3
    Seconds(0.7);
    EXPECT_EQ(Ends(), 0) << "1.2 s after the first success";
    Seconds(0.4);
    EXPECT_EQ(Ends(), 1);
    Seconds(2);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(LevelBottomCheckTest, ALastBallCountedWhilePouringRunsStartsNoCheck) {
    balls->mCurrentTotalBall = 3;
    balls->BenginSecondShoot();
    // Each poured ball reaches the line the moment it is poured.
    for (int i = 0; i < 3; ++i) {
        check->OnUserRecircle(*balls->_onUseBalls.back());
        if (i < 2) Seconds(0.1);
    }
    EXPECT_TRUE(balls->isOnShoot);
    EXPECT_EQ(check->_throwCount, 3);
    EXPECT_FALSE(check->FinalCheckRunning());
    Seconds(2);
    EXPECT_EQ(Ends(), 0);

    Count();  // one more ball (made by a gate) with pouring over: 4 of 4
    EXPECT_TRUE(check->FinalCheckRunning());
    Seconds(1.1);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(LevelBottomCheckTest, AGateTakingTheLastUncountedBallEndsTheLevel) {
    Ball* a = Launch();
    Ball* b = Launch();
    Ball* last = Launch();
    check->OnUserRecircle(*a);
    check->OnUserRecircle(*b);  // 2 of 3 counted
    EXPECT_FALSE(check->FinalCheckRunning());
    balls->OnDecreaseBalls(ColliderOf(last));  // a bottom gate takes it: 2 of 2
    EXPECT_FALSE(balls->failedInPlay);
    EXPECT_TRUE(check->FinalCheckRunning());
    Seconds(1.1);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(LevelBottomCheckTest, ALoneBallEndsTheLevelWithoutAPost) {
    Count();  // 1 of 1
    EXPECT_EQ(events.Count(NotificationKey::OnBallThrowEvent), 0);
    Seconds(1.1);
    EXPECT_EQ(Ends(), 1);
}

// In the top phase, a ball at the line has left the top view (over a wall): it is collected
// there, and the top phase still ends when the rest are collected.
struct TopPhaseAtTheLineTest : GameplayFixture {
    Level level = PlaceLevel();
};

TEST_F(TopPhaseAtTheLineTest, ATopBallAtTheLineIsCollectedNotCounted) {
    Ball* strayed = Launch();
    Ball* a = Launch();
    Ball* b = Launch();
    events.Clear();
    level.bottom.check->OnUserRecircle(*strayed);
    EXPECT_EQ(level.bottom.check->_throwCount, 0);
    EXPECT_FALSE(strayed->gameObject()->activeSelf());
    EXPECT_EQ(balls->InPlayCount(), 2u);
    EXPECT_EQ(balls->_hiddenCount, 1);
    EXPECT_EQ(events.Values(NotificationKey::OnBallTopCountChange), std::vector<int>{1});
    level.bottom.check->OnUserRecircle(*strayed);  // handed over twice: still one collected
    EXPECT_EQ(balls->_hiddenCount, 1);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(camera->transform().localPosition().y, 0) << "no star show";

    balls->OnBallRecircle(RecircleType::LeftPlay, *a);
    balls->OnBallRecircle(RecircleType::LeftPlay, *b);
    EXPECT_EQ(events.Count(NotificationKey::OnTopAllBallCollected), 1);
    EXPECT_EQ(events.Count(NotificationKey::OnBottomAllBallCollected), 0);
    EXPECT_EQ(balls->mCurrentTotalBall, 3) << "all three are poured";
}

}  // namespace
}  // namespace gptest
