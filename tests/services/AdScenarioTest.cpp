// The ad service in the real start scene: the launcher initialises it, the notice screen
// carries its notice, the game stands still while an advertisement is on screen.

#include <gtest/gtest.h>

#include "screens/NoticeUI.h"
#include "screens/StartSceneFixture.h"
#include "services/AdSdkManager.h"
#include "services/IronSourceSDKManager.h"

namespace sctest {
namespace {

// The simulated SDK's settings: the adapter takes them when it is made.
HostConfig WithFillRate(double fillRate) {
    HostConfig config = StartSceneConfig();
    config.settings.AD_SIM_LOAD_LATENCY = 0.5;
    config.settings.AD_SIM_FILL_RATE = fillRate;
    // With no simulated show failures, the fill rate alone decides whether a video can be shown.
    config.settings.AD_SIM_SHOW_FAIL_RATE = 0;
    // 3 seconds are 180 frames; the waits in the tests are chosen around this number.
    config.settings.AD_SIM_WATCH_SECONDS = 3;
    return config;
}

template <int FillPercent>
struct AdScene : StartSceneFixture {
    // The settings go through the base constructor because that is where the game is started;
    // changed later, they would miss the adapter. 100 percent becomes a rate of 1.0.
    AdScene() : StartSceneFixture(WithFillRate(FillPercent / 100.0)) {}
    IronSourceSDKManager* Ads() {
        // Gives null if another kind of ad manager is installed, which the tests check before
        // using it.
        return dynamic_cast<IronSourceSDKManager*>(AdSdkManager::instance());
    }
};
using NoFillScene = AdScene<0>;
using FullFillScene = AdScene<100>;

TEST_F(NoFillScene, ARewardedVideoWithNoneLoadedEndsWithTheNotice) {
    ASSERT_TRUE(LevelReady() || RunUntil([&] { return LevelReady(); }, 10));
    IronSourceSDKManager* ads = Ads();
    ASSERT_TRUE(ads && ads->isInit) << "the launcher initialises the adapter";
    NoticeUI* notices = UIManager::Instance()->NoticeUIScreen<NoticeUI>();
    ASSERT_TRUE(notices);
    std::vector<std::string> calls;
    ads->ShowRewardedVideo([&] { calls.push_back("not available"); }, {},
                           [&] { calls.push_back("fail"); },
                           [&](bool ok) { calls.push_back(ok ? "close true" : "close false"); });
    // No frame is stepped after the call, so the callbacks must all have run inside it, in this
    // order.
    EXPECT_EQ(calls, (std::vector<std::string>{"not available", "fail", "close false"}));
    ASSERT_FALSE(notices->tips.empty());
    EXPECT_EQ(notices->tips.back(), "Ad Load Failed!!!");
}

TEST_F(FullFillScene, APressOnAnAdvertisementNeverReachesThePlayArea) {
    ASSERT_TRUE(RunUntil([&] { return LevelReady(); }, 10));
    IronSourceSDKManager* ads = Ads();
    ASSERT_TRUE(ads);
    // Loading takes 0.5 seconds of simulated latency, so a video is ready well within 2.
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); }, 2));
    ads->ShowRewardedVideo({}, {}, {}, {});
    Frames(2);
    TapPlayArea();
    Frames(2);
    EXPECT_FALSE(SceneManager::Instance()->isOnDrop) << "the tap went to the advertisement";
    Seconds(4);  // it closes by itself
    // The same tap now starts the drop, which proves that the earlier one was aimed well and was
    // held back by the advertisement.
    TapPlayArea();
    Frames(2);
    EXPECT_TRUE(SceneManager::Instance()->isOnDrop);
}

TEST_F(FullFillScene, ARewardedVideoFreezesTheGameUntilItClosesWithTheReward) {
    ASSERT_TRUE(RunUntil([&] { return LevelReady(); }, 10));
    IronSourceSDKManager* ads = Ads();
    ASSERT_TRUE(ads);
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); }, 2));
    bool rewarded = false;
    ads->ShowRewardedVideo({}, {}, {}, [&](bool ok) { rewarded = ok; });
    const double gameTime = engine->time().time;
    // 120 frames are 2 seconds, still inside the 3 of the video. The 70 below make it 190 frames,
    // about 3.2 seconds, just past its end.
    Frames(120);
    EXPECT_EQ(engine->time().time, gameTime) << "the game stands still under the video";
    Frames(70);
    EXPECT_TRUE(rewarded);
    // The freeze must be undone on closing, or the game would stay still after the reward.
    EXPECT_EQ(engine->time().timeScale, 1);
}

}  // namespace
}  // namespace sctest
