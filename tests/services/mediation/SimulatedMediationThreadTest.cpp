// The simulated SDK in its threaded mode: events come from its own thread, in the order of a
// real SDK, while the caller keeps calling it. Also built alone under ThreadSanitizer
// (scripts/ci-tsan.sh).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/mediation/SimulatedMediation.h"

namespace {

using mediation::MediationBehaviour;
using mediation::MediationError;
using mediation::SimulatedMediation;

// Events as the handlers saw them, with the thread they ran on.
struct Journal {
    // Guards both vectors: the handlers add to them on one thread while the test searches and
    // compares them on another.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

    // Both vectors grow under one lock, so threads[i] is the thread that reported events[i]. The
    // notify wakes a WaitFor that is already blocked.
    void Add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
    }
    bool WaitFor(const std::string& e) {
        std::unique_lock lock(mutex);
        // The predicate searches the whole list, so an event that came before the call returns
        // true at once. After ten seconds without it the result is false, and the test doesn't
        // hang.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] {
            return std::find(events.begin(), events.end(), e) != events.end();
        });
    }
};

void Subscribe(SimulatedMediation& sdk, Journal& j) {
    sdk.OnRewardedVideoAdOpened([&] { j.Add("rewarded opened"); });
    sdk.OnRewardedVideoAdStarted([&] { j.Add("rewarded started"); });
    sdk.OnRewardedVideoAdRewarded([&](const std::string&) { j.Add("rewarded"); });
    sdk.OnRewardedVideoAdClosed([&] { j.Add("rewarded closed"); });
    sdk.OnRewardedVideoAdClicked([&](const std::string&) { j.Add("rewarded clicked"); });
    sdk.OnInterstitialAdShowSucceeded([&] { j.Add("interstitial shown"); });
    sdk.OnInterstitialAdClosed([&] { j.Add("interstitial closed"); });
    sdk.OnInterstitialAdLoadFailed(
        [&](const MediationError&) { j.Add("interstitial load failed"); });
    sdk.OnBannerAdLoaded([&] { j.Add("banner loaded"); });
}

bool Eventually(const std::function<bool()>& done) {
    // 5000 sleeps of 2 ms give the condition at least ten seconds.
    for (int i = 0; i < 5000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
}

TEST(SimulatedMediationThreadTest, EventsComeFromTheSdkThreadInOrderWhileTheCallerPolls) {
    // fillRate 1 and showFailRate 0 are there so that every load and show succeeds; the exact
    // event list at the end depends on it.
    MediationBehaviour b{.loadLatency = 0.005,
                         .fillRate = 1,
                         .showFailRate = 0,
                         .watchSeconds = 0.03,
                         .testMode = false};
    SimulatedMediation sdk(b);
    Journal j;
    Subscribe(sdk, j);
    sdk.Init("5e3fa0d24");
    sdk.LoadInterstitial();
    sdk.LoadBanner(mediation::BannerPlacement::Bottom);
    ASSERT_TRUE(Eventually([&] { return sdk.IsRewardedVideoAvailable(); }));
    ASSERT_TRUE(Eventually([&] { return sdk.IsInterstitialReady(); }));
    // Waiting here pins the banner to the front of the expected list; otherwise its event could
    // land among those of the video.
    ASSERT_TRUE(j.WaitFor("banner loaded"));

    sdk.ShowRewardedVideo();
    sdk.Click();
    // The caller keeps looking while the thread works.
    while (!j.WaitFor("rewarded closed")) (void)sdk.Snapshot();
    // Shown only after the video has closed, so the events of the two advertisements can't mix.
    sdk.ShowInterstitial();
    ASSERT_TRUE(j.WaitFor("interstitial closed"));

    std::lock_guard lock(j.mutex);
    const std::vector<std::string> expected = {
        "banner loaded", "rewarded opened", "rewarded started",   "rewarded clicked",
        "rewarded",      "rewarded closed", "interstitial shown", "interstitial closed"};
    EXPECT_EQ(j.events, expected);
    for (auto id : j.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(SimulatedMediationThreadTest, DestroyingTheSdkStopsItsEvents) {
    // Declared outside the block, so the journal outlives the SDK whose handlers refer to it.
    Journal j;
    {
        // The block ends long before the 0.2 s latency is over, so the SDK is destroyed with its
        // load still pending.
        SimulatedMediation sdk({.loadLatency = 0.2, .fillRate = 0, .testMode = false});
        Subscribe(sdk, j);
        sdk.Init("5e3fa0d24");
        sdk.LoadInterstitial();
    }
    // 300 ms is past the 200 ms latency: a load that survived the destructor would have put its
    // failure in the journal by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::lock_guard lock(j.mutex);
    EXPECT_TRUE(j.events.empty());
}

}  // namespace
