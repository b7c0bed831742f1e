#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace QVBaseCore {

// The settings (modal, dimmed behind): a sound toggle and a vibration toggle, each showing
// its state with the "on" or "off" picture, its icon struck through while off (colour alone
// doesn't tell everyone), and a close button. The states are the sound
// manager's, which applies and stores them.
class SettingUI : public UIBase {
  public:
    eng::Ref<eng::Button> mCloseBtn;
    eng::Ref<eng::Button> mSound;
    eng::Ref<eng::Button> mShake;
    // The pictures of a toggle that is on and off.
    std::shared_ptr<eng::ImageAsset> mOpen;
    std::shared_ptr<eng::ImageAsset> mClose;
    // The stroke drawn over an off toggle's icon ("Sprites/icon_slash" unless authored).
    std::shared_ptr<eng::ImageAsset> mOffSlash;
    static constexpr const char* kOffSlashPath = "Sprites/icon_slash";

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;
    void SoundButtonEvent();
    void ShakeButtonEvent();
    // Shows each toggle's state.
    void RefreshUI();

    BC_COMPONENT(SettingUI)
    // Authored: "mCloseBtn", "mSound", "mShake", "mOpen", "mClose" and "mOffSlash" (resource
    // paths).
    void Reflect(eng::FieldVisitor& v) override;

    // The stroke over `toggle`'s icon (made on first use; null without a toggle).
    eng::GameObject* Slash(eng::Button* toggle);

  private:
    void Show(eng::Button* toggle, bool on);
};

}  // namespace QVBaseCore
