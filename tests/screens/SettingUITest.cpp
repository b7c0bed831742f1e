/*
 * Opens the settings screen in the running start scene, works it with taps and keys, and compares
 * what it shows with the state held by SoundsManger and, for the pause on focus loss, by
 * SettingUI. Each test waits for the level, asks UIManager for the screen and steps frames until
 * it is open, since OpenScreen gives null before that. The screen keeps no answer of its own here:
 * every press must change the shared state and the picture together.
 */
#include <functional>

#include "audio/SoundsManger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/SettingUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

struct SettingUITest : StartSceneFixture {};

TEST_F(SettingUITest, AnOffToggleHasItsIconStruckThrough) {
    ASSERT_TRUE(WaitForLevel());
    UIManager::Instance()->ShowUI(UIType::SettingUI);
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<SettingUI>(UIType::SettingUI) != nullptr; }, 2));
    SettingUI* settings = OpenScreen<SettingUI>(UIType::SettingUI);
    SoundsManger* sounds = SoundsManger::Instance();
    struct Toggle {
        const char* what;
        eng::Button* button;
        std::function<bool()> state;
    };
    for (const Toggle& t :
         {Toggle{"sound", settings->mSound.Get(), [&] { return sounds->EnableSound(); }},
          Toggle{"vibration", settings->mShake.Get(), [&] { return sounds->EnableShake(); }},
          Toggle{"pause on focus loss", settings->mFocusPause.Get(),
                 [] { return SettingUI::PauseOnFocusLoss(); }}}) {
        SCOPED_TRACE(t.what);
        eng::GameObject* slash = settings->Slash(t.button);
        ASSERT_TRUE(slash);
        auto* image = slash->GetComponent<eng::Image>();
        ASSERT_TRUE(image && image->sprite) << "the slash picture";
        // Two presses cover both directions whatever state the toggle starts in: on to off to on,
        // or the reverse.
        for (int press = 0; press < 2; ++press) {
            EXPECT_EQ(slash->activeInHierarchy(), !t.state());
            Press(t.button);
            EXPECT_EQ(settings->Slash(t.button), slash) << "one slash, made once";
        }
        EXPECT_EQ(slash->activeInHierarchy(), !t.state());
    }
}

TEST_F(SettingUITest, TheVolumeStepsShowOnTheBarAndStopAtTheEnds) {
    ASSERT_TRUE(WaitForLevel());
    UIManager::Instance()->ShowUI(UIType::SettingUI);
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<SettingUI>(UIType::SettingUI) != nullptr; }, 2));
    SettingUI* settings = OpenScreen<SettingUI>(UIType::SettingUI);
    SoundsManger* sounds = SoundsManger::Instance();
    // The numbers below count down from a full volume, so another start ends the test here.
    ASSERT_EQ(sounds->Volume(), 100);
    EXPECT_FALSE(settings->mVolumeUp->interactable) << "no step above 100";
    Press(settings->mVolumeDown.Get());
    Press(settings->mVolumeDown.Get());
    // Two steps of 10 from 100 give 80, which fills the bar to 80 / 100.
    EXPECT_EQ(sounds->Volume(), 80);
    EXPECT_EQ(settings->mVolumeText->text, "80");
    EXPECT_FLOAT_EQ(settings->mVolumeBar->fillAmount, 0.8f);
    EXPECT_TRUE(settings->mVolumeUp->interactable);
    // The keys step it too, and the open screen follows.
    Key("-");
    EXPECT_EQ(settings->mVolumeText->text, "70");
    // Seven steps of 10 from 70 land exactly on 0.
    for (int i = 0; i < 7; ++i) Press(settings->mVolumeDown.Get());
    EXPECT_EQ(sounds->Volume(), 0);
    EXPECT_FALSE(settings->mVolumeDown->interactable) << "no step below 0";
    EXPECT_TRUE(sounds->EnableSound()) << "the sound switch keeps its own state";
}

}  // namespace
}  // namespace sctest
