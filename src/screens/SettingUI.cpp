#include "screens/SettingUI.h"

#include "audio/SoundsManger.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreenRegistration.h"

namespace QVBaseCore {

BC_SCREEN(SettingUI, SoundButtonEvent, ShakeButtonEvent)

void SettingUI::Reflect(eng::FieldVisitor& v) {
    v.Field("mCloseBtn", mCloseBtn);
    v.Field("mSound", mSound);
    v.Field("mShake", mShake);
    v.Field("mOpen", mOpen);
    v.Field("mClose", mClose);
    v.Field("mOffSlash", mOffSlash);
}

void SettingUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    RefreshUI();
}

void SettingUI::Close() {
    UIBase::Close();
}

eng::GameObject* SettingUI::Slash(eng::Button* toggle) {
    if (!toggle) return nullptr;
    eng::GameObject* button = toggle->gameObject();
    eng::GameObject* icon = button->Find("Icon");
    eng::GameObject* over = icon ? icon : button;
    if (eng::GameObject* slash = over->Find("Slash")) return slash;
    if (!mOffSlash) mOffSlash = eng::Resources::Load<eng::ImageAsset>(kOffSlashPath);
    eng::GameObject* slash = eng::GameObject::Create("Slash", over);
    auto* rect = slash->AddComponent<eng::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    slash->transform().SetLocalPosition({});
    auto* image = slash->AddComponent<eng::Image>();
    image->sprite = mOffSlash;
    image->raycastTarget = false;
    return slash;
}

void SettingUI::Show(eng::Button* toggle, bool on) {
    auto* image = toggle ? toggle->gameObject()->GetComponent<eng::Image>() : nullptr;
    if (image) image->sprite = on ? mOpen : mClose;
    if (eng::GameObject* slash = Slash(toggle)) slash->SetActive(!on);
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
