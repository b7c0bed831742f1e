/*
 * Runs the ad adapter against a simulated mediation SDK and checks what a game would notice:
 * callbacks and their order, frozen game time, retries, the banner, drawing and pointer input. A
 * test first settles the SDK's behaviour, then creates the adapter, requests an advertisement and
 * steps the engine, because SDK events reach the callbacks while frames run. Results come from
 * three places: the recorded callbacks, the SDK's own list of calls, and the trace file with
 * analytics and ad events. One test lets the SDK run on its own thread and polls for the outcome
 * instead of counting frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/UtilsLog.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"
#include "services/AdOverlay.h"
#include "services/AdSdkManager.h"
#include "services/EditorAdSDK.h"
#include "services/IronSourceSDKManager.h"
#include "services/ServiceConfig.h"
#include "services/mediation/SimulatedMediation.h"

namespace {

using namespace QVBaseCore;
using mediation::MediationBehaviour;
using mediation::SimulatedMediation;
using Calls = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;

// An adapter over the simulated SDK in test mode on a bare engine: events are raised in step
// with the frames, so every run is the same. The trace and the log are captured.
struct IronSourceTest : ::testing::Test {
    bctest::TempDir dir;
    eng::Engine engine;
    bctest::LogCapture log;
    // Both pointers are set by Make and go stale when a test destroys the adapter's object, until
    // Make runs again. Tests that build the adapter without Make leave sdk null.
    IronSourceSDKManager* ads = nullptr;
    SimulatedMediation* sdk = nullptr;
    Calls calls;  // what the request callbacks saw

    // The trace opens before an adapter exists, so it also holds the events raised during Init.
    IronSourceTest() {
        UtilsLog::isDebug = true;
        eng::Trace::Open(dir / "trace.jsonl");
    }
    // The body runs before the members are destroyed, so the trace is closed while dir still
    // exists. The debug flag is static and would otherwise stay set for whatever test runs next in
    // the process.
    ~IronSourceTest() override {
        eng::Trace::Close();
        UtilsLog::isDebug = false;
    }

    // Defaults of these tests: loads answer at once and always fill, shows never fail.
    static MediationBehaviour Behaviour() {
        // Fields not named here, such as autoClose and warmStart, keep the defaults of the struct;
        // tests that depend on them set them on the returned copy.
        return {.loadLatency = 0,
                .fillRate = 1,
                .showFailRate = 0,
                .watchSeconds = 5,
                .testMode = true};
    }
    // The adapter takes its SDK's behaviour from the engine's configuration when it is made.
    void Configure(MediationBehaviour b, bool editorAdapter = false) {
        // Starts from the engine's present configuration, so that settings other than these two
        // survive.
        ServiceConfig config = ServiceConfig::Of(engine);
        config.adBehaviour = b;
        config.editorAdapter = editorAdapter;
        engine.Provide(std::move(config));
    }
    // Configure has to come before AddComponent, since a behaviour provided later would not reach
    // this adapter's SDK. Test mode is forced on whatever the caller passes, which keeps events
    // tied to frames. With init false the adapter exists but is not started, although the two
    // frames still run.
    void Make(MediationBehaviour b = Behaviour(), bool init = true) {
        b.testMode = true;
        Configure(b);
        ads = eng::GameObject::Create("adSDK")->AddComponent<IronSourceSDKManager>();
        sdk = static_cast<SimulatedMediation*>(ads->sdk());
        if (init) ads->Init();
        Frames(2);  // the first loads' events handled
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole number
    // does not lose one: 5.1 s gives 306 frames. These are seconds of frames, not of game time,
    // which stands still while an advertisement is up.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    float timeScale() { return engine.time().timeScale; }

    // Each callback leaves a distinct word in calls, so one comparison checks which ones ran, in
    // what order and with what close result.
    void ShowRewarded() {
        ads->ShowRewardedVideo(
            [&] { calls.push_back("not available"); }, [&] { calls.push_back("success"); },
            [&] { calls.push_back("fail"); },
            [&](bool ok) { calls.push_back(ok ? "close true" : "close false"); });
    }
    void ShowInterstitial() {
        ads->ShowInterstitial([&] { calls.push_back("not available"); },
                              [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); },
                              [&](bool ok) { calls.push_back(ok ? "close true" : "close false"); });
    }

    // Reads the file afresh on each call and returns the matching events in the order written,
    // from the last time the trace was opened. A line that is not valid JSON throws and fails the
    // test.
    std::vector<nlohmann::json> TraceOf(const std::string& kind) {
        std::vector<nlohmann::json> out;
        std::istringstream in(bctest::ReadFile(dir / "trace.jsonl"));
        for (std::string l; std::getline(in, l);) {
            auto j = nlohmann::json::parse(l);
            if (j["kind"] == kind) out.push_back(j);
        }
        return out;
    }
    // The analytics events, as "name" or "name key=value".
    Calls Analytics() {
        Calls out;
        for (auto& j : TraceOf("analytics")) {
            std::string e = j["name"];
            // Parameters must be strings, as get throws on another type. A failed show with code
            // 520 becomes "RewardVideo_ShowFail errorcode=520".
            for (auto& [k, v] : j["params"].items()) e += " " + k + "=" + v.get<std::string>();
            out.push_back(e);
        }
        return out;
    }
    Calls AdEvents() {
        Calls out;
        for (auto& j : TraceOf("ad")) out.push_back(j["event"]);
        return out;
    }
    // Matches a part of a line, anywhere in the log captured since the fixture was made, so an
    // earlier event can satisfy it too.
    bool Logged(const std::string& line) {
        for (const std::string& l : log.Lines())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    // Compares whole entries: an analytics event that carries parameters is not counted by its
    // name alone.
    int Count(const Calls& list, const std::string& what) {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }
};

TEST_F(IronSourceTest, InitConfiguresInOrderLoadsAnInterstitialAndASecondInitOnlyLogs) {
    Make();
    // The whole list is compared, so an additional SDK call or a changed order fails here as well.
    EXPECT_EQ(sdk->Calls(), (Calls{"SetClientSideCallbacks", "ShouldTrackNetworkState",
                                   "ValidateIntegration", "Init", "LoadInterstitial"}));
    EXPECT_TRUE(ads->isInit);
    ads->Init();
    // Still the five calls from the first Init: the second one reaches the log but not the SDK.
    EXPECT_EQ(sdk->Calls().size(), 5u);
    int initLines = 0;
    for (const std::string& l : log.Lines())
        initLines += l == "[info] [APP]:IronSourceManager init..";
    EXPECT_EQ(initLines, 2);
}

TEST_F(IronSourceTest, NothingIsAvailableBeforeInit) {
    Make(Behaviour(), false);
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(ads->IsInterstitialReady());
    // Longer than the interstitial cool-down of about 20 s, so the flag would be up by now if the
    // countdown ran without Init.
    Seconds(25);
    EXPECT_FALSE(ads->isCanShowInterstital);
    EXPECT_TRUE(sdk->Calls().empty());
}

// A game under way has its first rewarded video long loaded; only the first is: the one after
// a show loads in its own time, warm or not.
TEST_F(IronSourceTest, AWarmStartHasItsFirstRewardedVideoAtOnceAndLoadsTheNextInItsTime) {
    for (const bool warm : {false, true}) {
        SCOPED_TRACE(warm ? "warm" : "cold");
        MediationBehaviour b = Behaviour();
        b.loadLatency = 1.5;
        b.warmStart = warm;
        Make(b);
        // Only the two frames of Make have passed, about 0.03 s against a load of 1.5 s, so a cold
        // start cannot have a video yet.
        EXPECT_EQ(ads->IsRewardedVideoAvailable(), warm);
        Seconds(1.6);
        ASSERT_TRUE(ads->IsRewardedVideoAvailable());
        ShowRewarded();
        // The video takes 5 s, which leaves the next load about 0.2 s of the 1.5 s it needs. The
        // further 1.6 s below carry it past the end.
        Seconds(5.2);
        EXPECT_FALSE(ads->IsRewardedVideoAvailable()) << "the next one is still loading";
        Seconds(1.6);
        EXPECT_TRUE(ads->IsRewardedVideoAvailable());
        // The old adapter is removed and a frame run before the next round makes its own, so the
        // two do not overlap.
        eng::GameObject::Destroy(ads->gameObject());
        Frames(1);
    }
}

TEST_F(IronSourceTest, RewardedVideoWithNoneAvailableEndsAtOnceInContractOrder) {
    MediationBehaviour b = Behaviour();
    b.fillRate = 0;
    Make(b);
    ShowRewarded();
    // No frame has run since the request, so these three callbacks were made inside it. This
    // differs from a video that fails to show, which reports later and gives "fail" without a
    // close.
    EXPECT_EQ(calls, (Calls{"not available", "fail", "close false"}));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(ads->isOnShowAds);
    // Gives late events a chance to arrive; the analytics must still hold nothing but the chance
    // to show.
    Frames(3);
    EXPECT_EQ(Analytics(), (Calls{"RewardVideo_ShowChance"}));
    EXPECT_TRUE(Logged("[error] [APP]:Bengin Show RewardVideo!!!!"));
    // Empty callbacks are allowed.
    ads->ShowRewardedVideo({}, {}, {}, {});
}

TEST_F(IronSourceTest, RewardedVideoOutcomes) {
    struct Case {
        const char* name;
        double showFailRate;
        bool closeEarly;
        Calls callbacks;
        Calls analytics;
    };
    const Case cases[] = {
        {"watched to the end",
         0,
         false,
         {"success", "close true"},
         {"RewardVideo_ShowChance", "RewardVideo_ShowSuccess"}},
        {"closed before the reward", 0, true, {"close false"}, {"RewardVideo_ShowChance"}},
        {"failed to show",
         1,
         false,
         {"fail"},
         {"RewardVideo_ShowChance", "RewardVideo_ShowFail errorcode=520"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records start again for each case, since the expected lists are compared whole and
        // leftovers from the case before would break them.
        calls.clear();
        eng::Trace::Open(dir / "trace.jsonl");
        MediationBehaviour b = Behaviour();
        b.showFailRate = c.showFailRate;
        Make(b);
        ASSERT_TRUE(ads->IsRewardedVideoAvailable());
        ShowRewarded();
        // With a video available the outcome waits for a frame, but time is frozen before the
        // request returns.
        EXPECT_TRUE(calls.empty()) << "nothing is called inside the request";
        EXPECT_EQ(timeScale(), 0);
        Seconds(1);
        // One second into a video of five, so the reward has not been earned and the close reports
        // false.
        if (c.closeEarly) sdk->Close();
        Seconds(1);
        // After two seconds only the fully watched case is still on screen; the other two have
        // already ended.
        if (!c.closeEarly && c.showFailRate == 0) {
            EXPECT_EQ(timeScale(), 0) << "frozen while on screen";
            EXPECT_TRUE(ads->isOnShowAds);
            EXPECT_TRUE(calls.empty());
        }
        // Brings the total to 6 s, past the 5 s of the video, so the watched case has closed by
        // itself.
        Seconds(4);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(Analytics(), c.analytics);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(ads->isOnShowAds);
        // Both flags must be down after success, early close and failure alike, so that one
        // request leaves nothing behind for the next.
        EXPECT_FALSE(ads->isAdShowSuccess);
        eng::GameObject::Destroy(ads->gameObject());
        Frames(1);
    }
}

TEST_F(IronSourceTest, RewardedEventsAreTracedWithPlacementAndCode) {
    Make();
    ShowRewarded();
    // The click comes before a frame has run, yet it is traced after the opened and started
    // events: events keep the order in which they were raised.
    sdk->Click();
    Seconds(6);
    const auto lines = TraceOf("ad");
    Calls events;
    for (auto& j : lines) events.push_back(j["event"]);
    EXPECT_EQ(events, (Calls{"ShowRewardedVideo", "RewardedVideoAdOpened", "RewardedVideoAdStarted",
                             "RewardedVideoAdClicked", "RewardedVideoAdRewarded",
                             "RewardedVideoAdClosed"}));
    for (auto& j : lines) {
        EXPECT_TRUE(j.contains("format") && j.contains("placement") && j.contains("code"));
        if (j["event"] == "RewardedVideoAdRewarded") {
            EXPECT_EQ(j["placement"], SimulatedMediation::kRewardedPlacement);
        }
    }
    EXPECT_EQ(Count(Analytics(), "RewardVideo_Click"), 1);
}

TEST_F(IronSourceTest, InterstitialNotReadyWhoseLoadThenFailsCallsNothingMore) {
    MediationBehaviour b = Behaviour();
    b.fillRate = 0;
    b.loadLatency = 1;
    Make(b);
    Seconds(2);  // the first load has failed
    ShowInterstitial();
    // Unlike a rewarded video with none available, an interstitial request ends here without
    // "fail" or a close.
    EXPECT_EQ(calls, (Calls{"not available"}));
    EXPECT_FALSE(ads->interstitialOpen());
    Seconds(2);  // the load this request started fails too
    EXPECT_EQ(calls, (Calls{"not available"}));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(Analytics(), (Calls{"GameInst_ShowChance"}));
    const int loads = Count(sdk->Calls(), "LoadInterstitial");
    Seconds(30);
    // The first load fails at about 1 s and the one from the request at about 3 s. Their retries
    // come 30 s later, at about 31 s and 33 s, both inside this wait, which ends near 34 s.
    // Retries of those failures would fall after 60 s.
    EXPECT_EQ(Count(sdk->Calls(), "LoadInterstitial"), loads + 2) << "each failure retried once";
}

TEST_F(IronSourceTest, InterstitialShownAndClosedWithTimeFrozenInBetween) {
    Make();
    ASSERT_TRUE(ads->IsInterstitialReady());
    ShowInterstitial();
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(ads->interstitialOpen());
    Frames(2);
    // An interstitial reports success as soon as it is displayed, whereas a rewarded video does so
    // only once it has been watched.
    EXPECT_EQ(calls, (Calls{"success"}));
    Seconds(3);
    EXPECT_EQ(timeScale(), 0);
    // Six seconds in all, one more than the advertisement lasts.
    Seconds(3);
    EXPECT_EQ(calls, (Calls{"success", "close true"}));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(ads->isOnShowAds);
    EXPECT_FALSE(ads->interstitialOpen());
    EXPECT_EQ(Analytics(), (Calls{"GameInst_ShowChance", "GameInst_ShowSuccess"}));
    Frames(2);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "the next one loaded on close";
}

TEST_F(IronSourceTest, InterstitialShowFailureEndsTheRequestAndReloadsLater) {
    MediationBehaviour b = Behaviour();
    b.showFailRate = 1;
    Make(b);
    ShowInterstitial();
    Frames(2);
    EXPECT_EQ(calls, (Calls{"fail"}));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(ads->interstitialOpen());
    EXPECT_EQ(Analytics(), (Calls{"GameInst_ShowChance", "GameInst_ShowFail errorcode=520"}));
    // The failed show does not leave the interstitial ready for another try; a new one has to
    // load, which has happened by the end of the 31 s below.
    EXPECT_FALSE(ads->IsInterstitialReady());
    Seconds(31);
    EXPECT_TRUE(ads->IsInterstitialReady());
}

TEST_F(IronSourceTest, AnInterstitialLoadFailureLeavesARewardedVideoFrozen) {
    MediationBehaviour b = Behaviour();
    b.fillRate = 0;
    // Long enough for the video to remain on screen through the 30 s wait further down.
    b.watchSeconds = 60;
    Make(b);  // the first interstitial load fails: a retry in 30 s
    b.fillRate = 1;
    // Changes the SDK already in use. The fixture's Configure would affect only an adapter made
    // afterwards.
    sdk->Configure(b);
    Seconds(6);  // the rewarded video's retry loads it
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ShowRewarded();
    b.fillRate = 0;
    sdk->Configure(b);
    // About 6 s have gone by since the first failure, so its retry at 30 s falls within this wait.
    // Handling that failure must not restore the time scale, which belongs to the video being
    // shown.
    Seconds(30);  // the interstitial retry fails while the video plays
    EXPECT_TRUE(Logged("onInterstitialAdLoadFailed"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(ads->isOnShowAds);
    EXPECT_TRUE(calls.empty());
}

TEST_F(IronSourceTest, CoolDownCountsGameTimeFromInitAndAfterEveryClose) {
    MediationBehaviour b = Behaviour();
    b.watchSeconds = 15;
    Make(b);
    Seconds(9.5);
    EXPECT_FALSE(ads->isCanShowInterstital);
    // The request is accepted although the cool-down flag is still down: the flag informs the
    // caller and does not block the show.
    ads->ShowInterstitial({}, {}, {}, [&](bool ok) { calls.push_back(ok ? "close true" : "x"); });
    Seconds(14);
    EXPECT_EQ(timeScale(), 0);
    // Game time has stayed at the moment of the request. The tolerance covers the two frames run
    // by Make.
    EXPECT_NEAR(engine.time().time, 9.5, 0.05);
    // By frame count 23.5 s have passed, which would exceed the cool-down if frozen time were
    // included.
    EXPECT_FALSE(ads->isCanShowInterstital) << "frozen time does not count";
    while (calls.empty()) Frames(1);
    ASSERT_EQ(calls, (Calls{"close true"}));
    EXPECT_EQ(timeScale(), 1);
    const double closedAt = engine.time().time;
    while (!ads->isCanShowInterstital && engine.time().time < closedAt + 25) Frames(1);
    // Shows that the close starts the count anew. Had it gone on from the 9.5 s already counted,
    // the flag would have risen about 10.5 s after the close.
    EXPECT_GE(engine.time().time - closedAt, 19);
    EXPECT_LE(engine.time().time - closedAt, 20.05);
}

TEST_F(IronSourceTest, ThreeBannerFailuresAreRetriedThirtySecondsApartWithTheirCount) {
    MediationBehaviour b = Behaviour();
    b.fillRate = 0;
    Make(b);
    // Loads are expected at about 5, 35, 65 and 95 s, so 96 s takes in the fourth and stops well
    // before a fifth.
    Seconds(96);
    std::vector<double> loads;
    for (auto& j : TraceOf("ad"))
        if (j["event"] == "LoadBanner") loads.push_back(j["time"]);
    // Must hold before the list is indexed below.
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_NEAR(loads[0], 5, 0.1);
    for (size_t i = 1; i < loads.size(); ++i) EXPECT_NEAR(loads[i] - loads[i - 1], 30, 0.1);
    for (int n : {1, 2, 3})
        EXPECT_TRUE(
            Logged("[error] [APP]:banner ad load fail:No ads to show (no fill), retryCount:" +
                   std::to_string(n)));
    EXPECT_EQ(ads->bannerLoadRetryCount, 4);
    EXPECT_FALSE(ads->bannerLoaded);
}

TEST_F(IronSourceTest, ALoadedBannerIsShownAndShownAgainAfterAHide) {
    Make();
    Seconds(5.1);
    EXPECT_TRUE(ads->bannerShowed);
    EXPECT_TRUE(sdk->Snapshot().bannerVisible);
    // Kept in one named list so that both iterators below belong to the same container.
    const Calls after = sdk->Calls();
    EXPECT_EQ(Calls(after.end() - 3, after.end()),
              (Calls{"LoadBanner", "HideBanner", "DisplayBanner"}));
    ads->HideBanner();
    EXPECT_FALSE(sdk->Snapshot().bannerVisible);
    ads->LoadBanner(AdBannerPosition::TOP);
    Frames(2);
    EXPECT_TRUE(sdk->Snapshot().bannerVisible);
    EXPECT_EQ(sdk->Snapshot().bannerAt, mediation::BannerPlacement::Top);
    ads->LoadBanner(static_cast<AdBannerPosition>(7));
    // The automatic load at 5 s and the two requests above amount to just two loads in the SDK.
    EXPECT_EQ(Count(sdk->Calls(), "LoadBanner"), 2);
}

TEST_F(IronSourceTest, AnAdvertisementIsDrawnAboveEverythingUntilItCloses) {
    auto& render = engine.AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen(90, 160));
    Make();
    // Each call runs one frame before reading, so the pixel reflects the present state and time
    // moves on by a sixtieth of a second. The sum of the channels ranges from 0 to 765.
    auto centre = [&] {
        engine.Frame(kFrame);
        const eng::Color32 c = render.renderer()->ReadPixel(45, 100);  // the card's lower half
        return c.r + c.g + c.b;
    };
    const int before = centre();
    ShowInterstitial();
    EXPECT_GT(centre(), before + 300) << "a light card over the dark field";
    Seconds(6);
    EXPECT_EQ(centre(), before);
}

// The player's hands on an advertisement in a window (it waits for its close mark): the mark
// closes it once the countdown has ended, the card clicks it, and nothing of either reaches
// the input's listeners below.
struct AdPointerCase {
    // Becomes the suffix of the test's name, so it may hold only characters GoogleTest accepts
    // there: letters, digits and underscores.
    const char* name;
    bool rewarded;
    // The analytics event that a click on this format must produce.
    const char* click;
};
struct AdPointerTest : IronSourceTest, ::testing::WithParamInterface<AdPointerCase> {
    // The base fixture is constructed first, so the engine is ready when this initializer adds the
    // input system to it.
    eng::Input* input = &engine.AddSystem<eng::Input>();
    std::string below;  // what reached the listeners: d(own), u(p)
    AdOverlay::Layout at =
        AdOverlay::Layout::For(static_cast<float>(eng::Application::identity().width),
                               static_cast<float>(eng::Application::identity().height));

    AdPointerTest() {
        // Moves are left out, so one press that gets through adds exactly "du".
        input->AddListener([this](const eng::PointerEvent& e) {
            if (e.type != eng::PointerEvent::Type::Move)
                below += e.type == eng::PointerEvent::Type::Down ? 'd' : 'u';
        });
    }
    // Down and up are queued together; the frames that follow deliver them and let the resulting
    // ad events be handled.
    void Press(float x, float y) {
        input->Push({eng::PointerEvent::Type::Down, x, y});
        input->Push({eng::PointerEvent::Type::Up, x, y});
        Frames(2);
    }
    void PressMark() { Press(at.markX, at.markY); }
    // Asks the SDK rather than the adapter, so it tells what is on screen independently of the
    // adapter's flags.
    bool Showing() { return sdk->Snapshot().format != SimulatedMediation::Format::None; }
};

TEST_P(AdPointerTest, TheCloseMarkClosesOnceTheCountdownEndsAndTheCardClicks) {
    MediationBehaviour b = Behaviour();
    // Without this the advertisement would close by itself after 5 s and the mark would never be
    // needed.
    b.autoClose = false;
    Make(b);
    if (GetParam().rewarded)
        ShowRewarded();
    else
        ShowInterstitial();
    Frames(2);
    ASSERT_TRUE(Showing());

    PressMark();
    EXPECT_TRUE(Showing()) << "no close mark while the countdown runs";
    Press(at.x + at.width / 2, at.y + at.height / 2);
    EXPECT_EQ(Count(Analytics(), GetParam().click), 1);
    // Halfway between the window's corner and the card's corner, hence outside the card; the click
    // count must stay at one.
    Press(at.x / 2, at.y / 2);  // the dark field around the card: nothing
    EXPECT_EQ(Count(Analytics(), GetParam().click), 1);

    // Together with the few frames of the presses this passes the 5 s countdown.
    Seconds(5.5);
    EXPECT_TRUE(Showing()) << "in a window it waits for the player";
    EXPECT_EQ(timeScale(), 0);
    // Looks for the close alone, because at this point an interstitial has already reported
    // success and the full lists differ between formats.
    EXPECT_EQ(Count(calls, "close true"), 0);
    PressMark();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Count(calls, "close true"), 1);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(below, "") << "no press on the advertisement reaches what lies below it";

    // The same spot that closed the advertisement: the overlay may hold back presses only while
    // something is showing.
    PressMark();
    EXPECT_EQ(below, "du") << "with the advertisement gone, presses go below again";
}

INSTANTIATE_TEST_SUITE_P(Formats, AdPointerTest,
                         ::testing::Values(AdPointerCase{"Rewarded", true, "RewardVideo_Click"},
                                           AdPointerCase{"Interstitial", false, "GameInst_Click"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close mark stays a fingertip across on a small, dense screen (a phone's page at ratio
// 3 draws 390x693 CSS pixels with 1170x2079 pixels), and keeps its proportional size where
// that is larger or no window tells the points.
TEST(AdOverlayLayout, TheCloseMarkIsAFingertipAcross) {
    struct Case {
        float width, height, pointPixels, radius;
    };
    // The expected radius is the larger of a proportional one, 24 at a width of 540, and 22 points
    // turned into pixels. At 1170 wide the proportional radius is about 52, but 22 * 3 = 66 wins.
    // In the last row 22 * 960 / 693 is about 30.48, again above 24.
    const Case cases[] = {
        {540, 960, 0, 24},                // no window (offscreen): proportional
        {540, 960, 1, 24},                // the desktop's window: 48 points, above the floor
        {1170, 2079, 3, 66},              // the phone's page: 44 CSS pixels, not 35
        {540, 960, 960.f / 693, 30.48f},  // the input's space over the same page
    };
    for (const Case& c : cases) {
        const AdOverlay::Layout at = AdOverlay::Layout::For(c.width, c.height, c.pointPixels);
        EXPECT_NEAR(at.markRadius, c.radius, 0.01f) << c.width << "x" << c.height;
        // The area that takes the press may not be smaller than the mark drawn.
        EXPECT_GE(at.markHitRadius, at.markRadius) << c.width << "x" << c.height;
    }
}

TEST_F(IronSourceTest, PauseAndResumeAreForwarded) {
    Make();
    // No frame runs before the check, so the pause has to reach the SDK within this call.
    engine.SetApplicationPause(true);
    EXPECT_TRUE(sdk->Paused());
    engine.SetApplicationPause(false);
    EXPECT_FALSE(sdk->Paused());
}

TEST_F(IronSourceTest, TheAccessorInstallsIronSourceUnlessTheEditorAdapterIsAsked) {
    BaseAdSdk* first = AdSdkManager::instance();
    EXPECT_NE(dynamic_cast<IronSourceSDKManager*>(first), nullptr);
    EXPECT_EQ(first->gameObject()->name(), "adSDK");
    // The accessor can install the other adapter only once this one is gone, hence the destroy and
    // a frame before the configuration changes.
    eng::GameObject::Destroy(first->gameObject());
    Frames(1);
    Configure(Behaviour(), true);
    EXPECT_NE(dynamic_cast<EditorAdSDK*>(AdSdkManager::instance()), nullptr);
    Configure(Behaviour());
    eng::GameObject::Destroy(AdSdkManager::instance()->gameObject());
    Frames(1);
}

// The SDK on its own thread: every handler still runs on the main thread, in order.
TEST_F(IronSourceTest, ThreadedSdkEventsReachTheCallbacksOnTheMainThread) {
    MediationBehaviour b = Behaviour();
    b.loadLatency = 0.01;
    b.watchSeconds = 0.05;
    // Make cannot be used here, as it forces test mode on. Latency and watch time are kept to
    // fractions of a second because this SDK does not advance in step with frames.
    b.testMode = false;
    Configure(b);
    ads = eng::GameObject::Create("adSDK")->AddComponent<IronSourceSDKManager>();
    ads->Init();
    // The test's own thread counts as the main one, since it is the thread that runs the engine's
    // frames.
    const auto main = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    // Runs a frame, then sleeps 2 ms, for up to 2000 rounds, so it gives up after at least 4 s
    // instead of hanging. The condition is checked once more at the end and decides the result.
    auto until = [&](auto done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    ASSERT_TRUE(until([&] { return ads->IsRewardedVideoAvailable(); }));
    ads->ShowRewardedVideo(
        {}, [&] { calls.push_back("success"), threads.push_back(std::this_thread::get_id()); }, {},
        [&](bool ok) {
            calls.push_back(ok ? "close true" : "close false");
            threads.push_back(std::this_thread::get_id());
        });
    // Both callbacks must have arrived before the lists are compared. The lists have no lock,
    // which is sound only while the callbacks stay on the thread that reads them.
    ASSERT_TRUE(until([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (Calls{"success", "close true"}));
    for (auto id : threads) EXPECT_EQ(id, main);
    EXPECT_EQ(timeScale(), 1);
    eng::GameObject::Destroy(ads->gameObject());
    Frames(1);
}

}  // namespace
