#include "screens/SettingUI.h"

#include "audio/SoundsManger.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIHandlers.h"

namespace QVBaseCore {

void SettingUI::RegisterHandlers() {
    eng::UIHandlers::Register("SoundButtonEvent", &SettingUI::SoundButtonEvent);
    eng::UIHandlers::Register("ShakeButtonEvent", &SettingUI::ShakeButtonEvent);
}

void SettingUI::Reflect(eng::FieldVisitor& v) {
    v.Field("mCloseBtn", mCloseBtn);
    v.Field("mSound", mSound);
    v.Field("mShake", mShake);
    v.Field("mOpen", mOpen);
    v.Field("mClose", mClose);
}

void SettingUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    RefreshUI();
}

void SettingUI::Close() {
    UIBase::Close();
}

void SettingUI::Show(eng::Button* toggle, bool on) {
    auto* image = toggle ? toggle->gameObject()->GetComponent<eng::Image>() : nullptr;
    if (image) image->sprite = on ? mOpen : mClose;
}

void SettingUI::RefreshUI() {
    SoundsManger* sounds = SoundsManger::Instance();
    if (!sounds) return;
    Show(mSound.Get(), sounds->EnableSound());
    Show(mShake.Get(), sounds->EnableShake());
}

void SettingUI::SoundButtonEvent() {
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->SetEnableSound(!sounds->EnableSound());
    RefreshUI();
}

void SettingUI::ShakeButtonEvent() {
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->SetEnableShake(!sounds->EnableShake());
    RefreshUI();
}

}  // namespace QVBaseCore
