/*
 * Opens the settings in the running start scene and presses each toggle twice, comparing the slash
 * over its icon with the sound manager's own state before, between and after the presses.
 */
#include "audio/SoundsManger.h"
#include "engine/ui/Image.h"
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
        // A pointer to the getter, not a value read once, so the state can be asked for again
        // after each press.
        bool (SoundsManger::*state)() const;
    };
    for (const Toggle t :
         {Toggle{"sound", settings->mSound.Get(), &SoundsManger::EnableSound},
          Toggle{"vibration", settings->mShake.Get(), &SoundsManger::EnableShake}}) {
        SCOPED_TRACE(t.what);
        eng::GameObject* slash = settings->Slash(t.button);
        ASSERT_TRUE(slash);
        auto* image = slash->GetComponent<eng::Image>();
        ASSERT_TRUE(image && image->sprite) << "the slash picture";
        // Two presses cover both directions: whichever state the toggle starts in, the slash is
        // seen shown and hidden, and the setting ends where it began.
        for (int press = 0; press < 2; ++press) {
            EXPECT_EQ(slash->activeInHierarchy(), !(sounds->*t.state)());
            Press(t.button);
            EXPECT_EQ(settings->Slash(t.button), slash) << "one slash, made once";
        }
        EXPECT_EQ(slash->activeInHierarchy(), !(sounds->*t.state)());
    }
}

}  // namespace
}  // namespace sctest
