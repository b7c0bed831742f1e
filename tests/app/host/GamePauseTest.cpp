// The desktop's pause in the real start scene: what holds the level, what takes the hold
// away, and what must not.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/host/GamePause.h"
#include "audio/SoundsManger.h"
#include "engine/audio/AudioSource.h"
#include "screens/SettingUI.h"
#include "screens/StartSceneFixture.h"
#include "services/AdSdkManager.h"
#include "services/IronSourceSDKManager.h"

namespace sctest {
namespace {

// Plays the real start scene frame by frame and judges a pause by three signs: the host's
// Paused(), the overlay object and whether game time moves. The helpers look up
// GamePause::Current() afresh on each call, so a test can ask about the overlay before, during and
// after a pause without keeping a pointer. Each test waits for the level first, then pauses by
// key, pad toggle, loss of focus or the settings screen and lets frames pass before it looks. The
// constructor takes a config so that a derived fixture can run the same helpers under other
// settings, as the advertisement one does.
struct GamePauseTest : StartSceneFixture {
    explicit GamePauseTest(HostConfig c = StartSceneConfig()) : StartSceneFixture(std::move(c)) {}
    GamePause* Pause() { return GamePause::Current(); }
    // Null when no GamePause is current; OverlayUp then answers false, so a missing pause reads as
    // no overlay.
    eng::GameObject* Overlay() {
        GamePause* pause = Pause();
        return pause ? pause->Overlay() : nullptr;
    }
    bool OverlayUp() {
        eng::GameObject* overlay = Overlay();
        return overlay && overlay->activeInHierarchy();
    }
    // Frames pass; true when game time stood still through them.
    bool StandsStill(int frames = 60) {
        const double before = engine->time().time;
        Frames(frames);
        // Compared exactly, with no tolerance: a held clock adds nothing at all, so one running
        // frame among them is enough to make this false.
        return engine->time().time == before;
    }
    void Focus(bool gained) {
        engine->Dispatch([this, gained] { engine->SetApplicationFocus(gained); });
    }
};

TEST_F(GamePauseTest, PAndALossOfFocusPauseUnderTheOverlayUntilThePlayerGoesOn) {
    ASSERT_TRUE(WaitForLevel());
    struct Case {
        const char* what;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    // The cases run one after another in the same level, so each resume must leave the level ready
    // and undropped for the next pause.
    const Case cases[] = {
        {"P, then P", [&] { Key("P"); }, [&] { Key("P"); }},
        {"a pad's Start, twice", [&] { host->TogglePause(); }, [&] { host->TogglePause(); }},
        {"focus lost, then Space", [&] { Focus(false); }, [&] { Key("Space"); }},
        {"focus lost, then a click on the overlay", [&] { Focus(false); }, [&] { TapPlayArea(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.pause();
        Frames(1);
        EXPECT_TRUE(host->Paused());
        EXPECT_TRUE(OverlayUp());
        EXPECT_TRUE(StandsStill());
        // Coming back to the window, or keys that play, don't resume; nor move the cup.
        Focus(true);
        Key("R");
        Key("Left");
        EXPECT_TRUE(StandsStill());
        EXPECT_TRUE(LevelReady()) << "R restarted the level under the overlay";
        EXPECT_FALSE(SceneManager::Instance()->isOnDrop) << "the click went to the overlay";
        c.resume();
        Frames(1);
        EXPECT_FALSE(host->Paused());
        EXPECT_FALSE(OverlayUp());
        // Two frames are enough to see the clock move, and they let little of the level pass
        // before the next case.
        EXPECT_FALSE(StandsStill(2));
        // Space and a click are also ways to drop in play, so the input that resumed must be used
        // up by the overlay and not reach the cup as well.
        EXPECT_FALSE(SceneManager::Instance()->isOnDrop);
    }
}

TEST_F(GamePauseTest, WithTheSwitchOffALossOfFocusOnlySaves) {
    ASSERT_TRUE(WaitForLevel());
    SettingUI::SetPauseOnFocusLoss(false);
    Focus(false);
    Frames(1);
    EXPECT_FALSE(host->Paused());
    EXPECT_FALSE(StandsStill(2));
    EXPECT_TRUE(std::filesystem::exists(data / "Userinfo.txt"));
    SettingUI::SetPauseOnFocusLoss(true);
    // No gain of focus comes between the two losses. The same event that passed without a pause
    // now brings one, so the switch alone makes the difference, and it ends the test switched on.
    Focus(false);
    Frames(1);
    EXPECT_TRUE(host->Paused());
}

TEST_F(GamePauseTest, TheSettingsHoldTheLevelWhileOpenAndSlideInMeanwhile) {
    ASSERT_TRUE(WaitForLevel());
    Key("Escape");
    ASSERT_TRUE(RunUntil([&] { return IsOpen(UIType::SettingUI); }, 1));
    Frames(1);
    EXPECT_TRUE(host->Paused());
    EXPECT_FALSE(OverlayUp()) << "the settings are the pause's screen";
    EXPECT_TRUE(StandsStill(30));
    auto* settings = OpenScreen<SettingUI>(UIType::SettingUI);
    ASSERT_TRUE(settings && settings->_contenView);
    // Time stood still for the 30 frames just checked, so a slide driven by game time could not
    // have reached its resting place at 0.
    EXPECT_EQ(settings->_contenView->anchoredPosition().y, 0) << "slid in on real time";
    Key("Escape");
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(UIType::SettingUI); }, 1));
    EXPECT_FALSE(host->Paused());
    EXPECT_FALSE(StandsStill(2));
}

TEST_F(GamePauseTest, SoundsStandStillWithTheLevel) {
    ASSERT_TRUE(WaitForLevel());
    SoundsManger* sounds = SoundsManger::Instance();
    sounds->PlaySound(AudioSourceType::finish2);
    // The player at the back of the list is taken to be the one that just began the clip; the
    // assertion below confirms that it plays.
    eng::AudioSource* player = sounds->Players().back().Get();
    ASSERT_TRUE(player->isPlaying());
    host->TogglePause();
    Frames(600);  // far longer than the clip
    EXPECT_TRUE(player->isPlaying());
    host->TogglePause();
    // The same 600 frames as under the pause: there the clip had to survive them, here it has to
    // run out, so the hold and the release are both proved by one length of time.
    Frames(600);
    EXPECT_FALSE(player->isPlaying());
}

// The simulated SDK's advertisements close by themselves after 3 s.
HostConfig WithAdvertisements() {
    HostConfig config = StartSceneConfig();
    // The load latency lies well within the wait of 2 in the test. A fill rate of 1 and a fail
    // rate of 0 take chance out, so an advertisement loads and shows on each run.
    config.settings.AD_SIM_LOAD_LATENCY = 0.5;
    config.settings.AD_SIM_FILL_RATE = 1;
    config.settings.AD_SIM_SHOW_FAIL_RATE = 0;
    config.settings.AD_SIM_WATCH_SECONDS = 3;
    return config;
}

struct PauseUnderAnAdvertisement : GamePauseTest {
    PauseUnderAnAdvertisement() : GamePauseTest(WithAdvertisements()) {}
};

// An advertisement and a pause both stop time, by separate means: the advertisement sets timeScale
// to 0 and puts 1 back on closing. The level must still stand while timeScale is 1, so the pause
// can't rest on that value alone.
TEST_F(PauseUnderAnAdvertisement, AnAdvertisementClosingDuringAPauseDoesNotResumeIt) {
    ASSERT_TRUE(WaitForLevel());
    auto* ads = dynamic_cast<IronSourceSDKManager*>(AdSdkManager::instance());
    ASSERT_TRUE(ads);
    ASSERT_TRUE(RunUntil([&] { return ads->IsRewardedVideoAvailable(); }, 2));
    bool closed = false;
    ads->ShowRewardedVideo({}, {}, {}, [&](bool) { closed = true; });
    Frames(1);
    ASSERT_EQ(engine->time().timeScale, 0);
    // The pause has to begin while the advertisement is up, or its closing would have no pause to
    // disturb.
    Focus(false);
    Frames(1);
    ASSERT_TRUE(host->Paused());
    ASSERT_TRUE(RunUntil([&] { return closed; }, 5));
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_TRUE(host->Paused());
    EXPECT_TRUE(StandsStill());
    Key("P");
    Frames(1);
    EXPECT_FALSE(StandsStill(2));
}

}  // namespace
}  // namespace sctest
