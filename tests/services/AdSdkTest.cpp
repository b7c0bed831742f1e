/*
 * Checks the advertisement service through the adapter that answers without a network: how its
 * object is made and remade, the order of its callbacks, and the cool-down between interstitials.
 * The fixture provides the engine with a configuration that selects this adapter before the first
 * call of AdSdkManager::instance(), and time moves only when a test steps frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/AdSdkManager.h"
#include "services/EditorAdSDK.h"
#include "services/ServiceConfig.h"

namespace {

using namespace QVBaseCore;

constexpr double kFrame = 1.0 / 60;

struct AdSdkTest : ::testing::Test {
    AdSdkTest() {
        // Starts from the engine's present configuration and changes one switch, so the other
        // services keep their settings.
        ServiceConfig services = ServiceConfig::Of(engine);
        services.editorAdapter = true;
        engine.Provide(services);
    }
    eng::Engine engine;
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 8.9 s is 534 frames even if the product falls
        // just short of it.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Frame(kFrame);
    }
};

TEST_F(AdSdkTest, InstanceLivesOnOnePersistentObjectAndIsRemadeWhenItIsDestroyed) {
    BaseAdSdk* first = AdSdkManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<EditorAdSDK*>(first), nullptr);
    EXPECT_EQ(first->gameObject()->name(), "adSDK");
    EXPECT_TRUE(first->gameObject()->persistent());
    EXPECT_EQ(AdSdkManager::instance(), first);

    eng::GameObject::Destroy(first->gameObject());
    // The frame lets the destruction take effect before the manager is asked again.
    engine.Frame(kFrame);
    BaseAdSdk* second = AdSdkManager::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(second->gameObject()->name(), "adSDK");
}

TEST_F(AdSdkTest, EditorAdvertisementsSucceedAtOnceInContractOrder) {
    using Show = void (BaseAdSdk::*)(AdCallback, AdCallback, AdCallback, AdCloseCallback);
    // Both kinds of advertisement share one signature, so a member pointer runs the same checks on
    // each.
    for (Show show : {&BaseAdSdk::ShowInterstitial, &BaseAdSdk::ShowRewardedVideo}) {
        BaseAdSdk* ads = AdSdkManager::instance();
        std::vector<std::string> calls;
        (ads->*show)([&] { calls.push_back("not available"); }, [&] { calls.push_back("shown"); },
                     [&] { calls.push_back("failed"); },
                     [&](bool ok) { calls.push_back(ok ? "closed true" : "closed false"); });
        EXPECT_EQ(calls, (std::vector<std::string>{"shown", "closed true"}));
        // Empty callbacks are allowed.
        (ads->*show)({}, {}, {}, {});
    }
    EXPECT_TRUE(AdSdkManager::instance()->IsInterstitialReady());
    EXPECT_TRUE(AdSdkManager::instance()->IsRewardedVideoAvailable());
}

TEST_F(AdSdkTest, InterstitialCoolDownCountsGameSecondsFromInitAndAfterEveryClose) {
    BaseAdSdk* ads = AdSdkManager::instance();
    Seconds(30);
    EXPECT_FALSE(ads->isCanShowInterstital) << "nothing counts before Init";

    ads->Init();
    EXPECT_TRUE(ads->isInit);
    Seconds(19.5);
    EXPECT_FALSE(ads->isCanShowInterstital);
    engine.time().timeScale = 0;
    Seconds(5);
    EXPECT_FALSE(ads->isCanShowInterstital) << "frozen game time does not count";
    engine.time().timeScale = 1;
    // 19.5 s and 0.6 s make 20.1 s of game time; the 5 frozen seconds between them add nothing.
    Seconds(0.6);
    EXPECT_TRUE(ads->isCanShowInterstital);
    Seconds(25);
    EXPECT_TRUE(ads->isCanShowInterstital) << "the flag stays set until an advertisement closes";

    ads->ShowInterstitial({}, {}, {}, {});
    EXPECT_FALSE(ads->isCanShowInterstital);
    Seconds(10);
    ads->Init();  // a second Init must not restart the count
    Seconds(8.9);
    EXPECT_FALSE(ads->isCanShowInterstital);
    // 10, 8.9 and 1.2 s since the close make 20.1 s. Had the second Init restarted the count, only
    // 10.1 s would have passed and the flag would still be off.
    Seconds(1.2);
    EXPECT_TRUE(ads->isCanShowInterstital);

    ads->ShowRewardedVideo({}, {}, {}, {});
    EXPECT_FALSE(ads->isCanShowInterstital) << "a rewarded video's close restarts it too";
}

}  // namespace
