#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
}

namespace QVBaseCore {

// The settings (modal, dimmed behind): a sound toggle and a vibration toggle, each showing
// its state with the "on" or "off" picture, and a close button. The states are the sound
// manager's, which applies and stores them.
class SettingUI : public UIBase {
  public:
    eng::Ref<eng::Button> mCloseBtn;
    eng::Ref<eng::Button> mSound;
    eng::Ref<eng::Button> mShake;
    // The pictures of a toggle that is on and off.
    std::shared_ptr<eng::ImageAsset> mOpen;
    std::shared_ptr<eng::ImageAsset> mClose;

    static void RegisterHandlers();

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;
    void SoundButtonEvent();
    void ShakeButtonEvent();
    // Shows each toggle's state.
    void RefreshUI();

    BC_COMPONENT(SettingUI)
    // Authored: "mCloseBtn", "mSound", "mShake", "mOpen" and "mClose" (resource paths).
    void Reflect(eng::FieldVisitor& v) override;

  private:
    void Show(eng::Button* toggle, bool on);
};

}  // namespace QVBaseCore
