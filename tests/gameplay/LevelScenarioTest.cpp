// The first level played through the real start scene and level views, headless, on the
// program's host: drop, fire, gates, collect, move down, pour,
// count, end.
#include <functional>

#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "data/ConfigManager.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/StratagemMulti.h"

namespace gptest {
namespace {

// The program's host, headless with seed 7. Timings below assume advertisements that end at
// once (the editor adapter's).
HostConfig ScenarioConfig() {
    HostConfig config = HostConfig::Headless(7);
    config.settings.AD_ADAPTER = "Editor";
    return config;
}

struct LevelScenarioTest : ::testing::Test {
    FreshSingletons fresh;
    GameHost host{ScenarioConfig()};
    eng::Engine& engine = host.engine();
    RunState run;
    std::unique_ptr<EventLog> events;

    LevelScenarioTest() {
        eng::Resources::SetRoot(BC_SOURCE_ASSETS);
        ConfigManager::Depose();
        events = std::make_unique<EventLog>();
    }
    ~LevelScenarioTest() override { ConfigManager::Depose(); }

    // Runs frames until `done` holds; false if `maxSeconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double until = engine.time().time + maxSeconds;
        while (!done()) {
            if (engine.time().time >= until) return false;
            host.Step(kFrame, run);
        }
        return true;
    }
    void Seconds(double s) {
        for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) host.Step(kFrame, run);
    }
    float CameraY() const {
        return SceneManager::Instance()->mMainCamera->transform().localPosition().y;
    }

    // Plays the level whose views are being loaded, from their placing to the level's end.
    void PlayLevel() {
        SceneManager* scene = SceneManager::Instance();
        BallManager* balls = BallManager::Instance();
        ASSERT_TRUE(scene && balls);
        events->Clear();

        // Views placed, the level shows.
        ASSERT_TRUE(RunUntil([&] { return scene->isLevelReady(); }, 5));
        CupControl* cups = scene->mCup.Get();
        LevelTopBase* top = cups->mLevelTopItem.Get();
        LevelBottomBase* bottom = cups->mLevelBottomItem.Get();
        ASSERT_TRUE(top && bottom);
        const int shootCount = top->mShootCup->ShootCount;
        EXPECT_EQ(events->Names(),
                  (std::vector<std::string>{"OnTopViewShow", "OnBallShootCountChange",
                                            "OnBallTopCountChange", "OnBallThrowEvent"}));
        EXPECT_EQ(events->Values(NotificationKey::OnBallShootCountChange).front(), shootCount);
        if (auto* gate = scene->PlacedTopView()->GetComponentInChildren<StratagemMulti>()) {
            EXPECT_TRUE(gate->LabelShown());
        }
        Seconds(0.6);
        EXPECT_FLOAT_EQ(CameraY(), scene->mTopCameraPos->localPosition().y);

        // The drop: the tip, then firing.
        scene->BeginDrop();
        Seconds(0.25);
        EXPECT_EQ(balls->InPlayCount(), 0u);
        Seconds(0.1);
        EXPECT_TRUE(balls->isOnShoot);
        ASSERT_TRUE(RunUntil([&] { return !balls->isOnShoot; }, shootCount * 0.1 + 1));
        EXPECT_EQ(events->Values(NotificationKey::OnBallShootCountChange).back(), 0);

        // Gates and the collecting cup until the top phase ends.
        ASSERT_TRUE(
            RunUntil([&] { return events->Count(NotificationKey::OnTopAllBallCollected) > 0; }, 60))
            << balls->InPlayCount() << " balls still in play";
        const int collected = balls->mCurrentTotalBall;
        ASSERT_GT(collected, 0);
        EXPECT_EQ(events->Values(NotificationKey::OnBallTopCountChange).back(), collected);
        EXPECT_EQ(bottom->mCheck->_throwCount, 0) << "no top-phase ball reached the bottom count";
        EXPECT_EQ(events->Count(NotificationKey::OnTopAllBallCollected), 1);

        // The camera and the collecting cup go down.
        EXPECT_TRUE(scene->isOnMoveAnimation);
        Seconds(0.6);
        EXPECT_FALSE(scene->isOnMoveAnimation);
        EXPECT_FLOAT_EQ(CameraY(), scene->mBottomCameraPos->localPosition().y);
        EXPECT_EQ(cups->mCurrentCup.Get(), top->mTopCup.Get());
        EXPECT_NEAR(top->mTopCup->transform().position().y, bottom->mCupPos->position().y, 1e-4);

        // The pour and the count at the line.
        const size_t throwsBefore = events->Values(NotificationKey::OnBallThrowEvent).size();
        scene->BeginDrop();
        ASSERT_TRUE(RunUntil([&] { return balls->isOnShoot; }, 1));
        ASSERT_TRUE(RunUntil([&] { return bottom->mCheck->_throwCount > 0; }, 10));
        Seconds(0.6);
        EXPECT_FLOAT_EQ(CameraY(), scene->mStarShowCameraPos->localPosition().y);
        ASSERT_TRUE(
            RunUntil([&] { return events->Count(NotificationKey::OnBottomAllBallCollected) > 0; },
                     collected * 0.1 + 30))
            << bottom->mCheck->_throwCount << " of " << balls->mCurrentTotalBall << " counted";

        const int score = bottom->mCheck->_throwCount;
        EXPECT_EQ(score, balls->mCurrentTotalBall) << "every ball in play is counted";
        std::vector<int> throws = events->Values(NotificationKey::OnBallThrowEvent);
        throws.erase(throws.begin(), throws.begin() + static_cast<long>(throwsBefore));
        ASSERT_FALSE(throws.empty());
        EXPECT_EQ(throws.front(), 2) << "nothing is posted for the first ball";
        EXPECT_EQ(throws.back(), score);
        if (score > LevelManager::Instance()->mThreeStarScore) {
            ASSERT_TRUE(bottom->mCheck->mCanHiddenView);
            EXPECT_FALSE(bottom->mCheck->mCanHiddenView->activeSelf()) << "beyond three stars";
        }
        const double afterLastCount = events->LastTime(NotificationKey::OnBottomAllBallCollected) -
                                      events->LastTime(NotificationKey::OnBallThrowEvent);
        EXPECT_NEAR(afterLastCount, 1.0, 0.05);
        Seconds(3);
        EXPECT_EQ(events->Count(NotificationKey::OnBottomAllBallCollected), 1);
    }
};

TEST_F(LevelScenarioTest, TheFixedLevelsPlayFromDropToTheEndOfTheCount) {
    ASSERT_TRUE(host.LoadStartScene());
    SceneManager* scene = SceneManager::Instance();
    BallManager* balls = BallManager::Instance();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(PlayLevel());
        EXPECT_EQ(scene->CurrentTop, level);
        EXPECT_EQ(scene->CurrentBottom, level);

        // The result screen's next: the views go, the balls are pooled, the next pair loads.
        UserInfoManager::instance().NextLevel();
        const size_t pooled = balls->InPlayCount() + balls->_freeBalls.size();
        scene->OnGameEnd();
        EXPECT_EQ(balls->InPlayCount(), 0u);
        EXPECT_EQ(balls->_freeBalls.size(), pooled);
    }
}

}  // namespace
}  // namespace gptest
