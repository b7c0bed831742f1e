#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace QVBaseCore {

// The settings (modal, dimmed behind): a sound toggle, the volume's -/+ steps with its bar
// and figure, a vibration toggle and the "pause when the window loses focus" toggle, each
// toggle showing its state with the "on" or "off" picture, its icon struck through while off
// (colour alone doesn't tell everyone), and a close button. Sound, volume and vibration are
// the sound manager's, which applies and stores them; the pause switch is kept here, beside
// them in the key-value store, and read by the desktop's pause. The language row steps through
// the shipped languages (LanguageSetting), each named in its own language; the texts switch
// at once.
class SettingUI : public UIBase {
  public:
    eng::Ref<eng::Button> mCloseBtn;
    eng::Ref<eng::Button> mSound;
    eng::Ref<eng::Button> mShake;
    eng::Ref<eng::Button> mVolumeDown;
    eng::Ref<eng::Button> mVolumeUp;
    // The volume's figure and its bar (an image filled to the volume's share).
    eng::Ref<eng::Text> mVolumeText;
    eng::Ref<eng::Image> mVolumeBar;
    eng::Ref<eng::Button> mFocusPause;
    // The language's previous and next steps and the chosen language's name.
    eng::Ref<eng::Button> mLanguagePrev;
    eng::Ref<eng::Button> mLanguageNext;
    eng::Ref<eng::Text> mLanguageName;
    // The pictures of a toggle that is on and off.
    std::shared_ptr<eng::ImageAsset> mOpen;
    std::shared_ptr<eng::ImageAsset> mClose;
    // The stroke drawn over an off toggle's icon ("Sprites/icon_slash" unless authored).
    std::shared_ptr<eng::ImageAsset> mOffSlash;
    static constexpr const char* kOffSlashPath = "Sprites/icon_slash";

    // The key of the "pause on focus loss" switch (1 on, the default; 0 off; any other value
    // reads as off, as the sound manager's switches do).
    static constexpr const char* Key_FocusPause = "Key_FocusPause";
    static bool PauseOnFocusLoss();
    static void SetPauseOnFocusLoss(bool on);

    // Slides in on real time: the game stands still while the settings are open.
    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;
    void SoundButtonEvent();
    void ShakeButtonEvent();
    // One step of the volume down or up.
    void VolumeDownEvent();
    void VolumeUpEvent();
    void FocusPauseButtonEvent();
    // The previous or next language of the list (wrapping round), stored and used at once.
    void LanguagePrevEvent();
    void LanguageNextEvent();
    // Shows each toggle's state.
    void RefreshUI();

    BC_COMPONENT(SettingUI)
    // Authored: "mCloseBtn", "mSound", "mShake", "mVolumeDown", "mVolumeUp", "mVolumeText",
    // "mVolumeBar", "mFocusPause", "mLanguagePrev", "mLanguageNext", "mLanguageName", "mOpen",
    // "mClose" and "mOffSlash" (resource paths).
    void Reflect(eng::FieldVisitor& v) override;

    // The stroke over `toggle`'s icon (made on first use; null without a toggle).
    eng::GameObject* Slash(eng::Button* toggle);

  private:
    void Show(eng::Button* toggle, bool on);
    void StepLanguage(int step);
};

}  // namespace QVBaseCore
