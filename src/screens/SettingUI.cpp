/*
 * Turns presses on the settings screen into writes to the sound manager, the key-value store or
 * the language setting, then redraws from what those now hold. The class keeps no copy of any
 * setting: a handler reads the current value, writes the changed one and ends in RefreshUI, which
 * reads everything back. A new setting therefore needs both a handler and a line in RefreshUI.
 * Toggles are drawn by Show, which gets their strike-through from Slash.
 */
#include "screens/SettingUI.h"

#include <string>

#include "audio/SoundsManger.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Language.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptFonts.h"
#include "engine/ui/Text.h"
#include "screens/LanguageSetting.h"
#include "screens/ScreenRegistration.h"

namespace QVBaseCore {

BC_SCREEN(SettingUI, SoundButtonEvent, ShakeButtonEvent, VolumeDownEvent, VolumeUpEvent,
          FocusPauseButtonEvent, LanguagePrevEvent, LanguageNextEvent)

void SettingUI::Reflect(eng::FieldVisitor& v) {
    // The strings are the keys of the authored data, so a member can be renamed here only if its
    // string stays as it is.
    v.Field("mCloseBtn", mCloseBtn);
    v.Field("mSound", mSound);
    v.Field("mShake", mShake);
    v.Field("mVolumeDown", mVolumeDown);
    v.Field("mVolumeUp", mVolumeUp);
    v.Field("mVolumeText", mVolumeText);
    v.Field("mVolumeBar", mVolumeBar);
    v.Field("mFocusPause", mFocusPause);
    v.Field("mLanguagePrev", mLanguagePrev);
    v.Field("mLanguageNext", mLanguageNext);
    v.Field("mLanguageName", mLanguageName);
    v.Field("mOpen", mOpen);
    v.Field("mClose", mClose);
    v.Field("mOffSlash", mOffSlash);
}

bool SettingUI::PauseOnFocusLoss() {
    return eng::PlayerPrefs::GetInt(Key_FocusPause, 1) == 1;
}

void SettingUI::SetPauseOnFocusLoss(bool on) {
    eng::PlayerPrefs::SetInt(Key_FocusPause, on ? 1 : 0);
}

void SettingUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    // Game time is held once the screen is open, so its slide can't wait for it.
    if (tweener) tweener->SetUpdate(true);
    // Redrawn on each opening, because a setting may have changed while the screen was closed.
    RefreshUI();
}

void SettingUI::Close() {
    UIBase::Close();
}

// Finds the stroke by its name before making one, so an authored "Slash" child is used as it is,
// and one made here is found again on the next refresh instead of being stacked.
eng::GameObject* SettingUI::Slash(eng::Button* toggle) {
    if (!toggle) return nullptr;
    eng::GameObject* button = toggle->gameObject();
    eng::GameObject* icon = button->Find("Icon");
    // A toggle without an "Icon" child carries the stroke on the button itself.
    eng::GameObject* over = icon ? icon : button;
    if (eng::GameObject* slash = over->Find("Slash")) return slash;
    // Loaded once at most when it succeeds: the picture is kept in the member and shared by the
    // strokes of the other toggles.
    if (!mOffSlash) mOffSlash = eng::Resources::Load<eng::ImageAsset>(kOffSlashPath);
    eng::GameObject* slash = eng::GameObject::Create("Slash", over);
    auto* rect = slash->AddComponent<eng::RectTransform>();
    // Anchors on opposite corners with no extra size stretch the stroke over its whole parent,
    // whatever the icon's size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    slash->transform().SetLocalPosition({});
    auto* image = slash->AddComponent<eng::Image>();
    image->sprite = mOffSlash;
    // The stroke lies over the button, so it must not catch the pointer, or an off toggle could
    // not be pressed on again.
    image->raycastTarget = false;
    return slash;
}

// The picture and the stroke are handled apart: a toggle without an Image still gets its stroke,
// and a null toggle does nothing, since Slash then returns null.
void SettingUI::Show(eng::Button* toggle, bool on) {
    auto* image = toggle ? toggle->gameObject()->GetComponent<eng::Image>() : nullptr;
    if (image) image->sprite = on ? mOpen : mClose;
    if (eng::GameObject* slash = Slash(toggle)) slash->SetActive(!on);
}

void SettingUI::RefreshUI() {
    // The language row is filled before the sound manager is looked up, so it doesn't depend on
    // one.
    if (eng::Text* name = mLanguageName.Get()) {
        const int chosen = LanguageSetting::Get();
        for (const LanguageSetting::Choice& c : LanguageSetting::Choices())
            if (c.value == chosen) {
                // Reached only for the choice whose value matches; without a match the label keeps
                // its text and font.
                name->text = LanguageSetting::Name(c);
                // Each language's name in its own script's font (日本語 has no letters in the
                // display font); the system's choice reads in the language in use.
                name->font = c.value == 0
                                 ? std::string("display")
                                 : std::string(eng::ScriptFonts::FamilyFor(c.code, "display"));
            }
    }
    SoundsManger* sounds = SoundsManger::Instance();
    if (!sounds) return;
    Show(mSound.Get(), sounds->EnableSound());
    Show(mShake.Get(), sounds->EnableShake());
    Show(mFocusPause.Get(), PauseOnFocusLoss());
    const int volume = sounds->Volume();
    if (eng::Text* text = mVolumeText.Get()) text->text = std::to_string(volume);
    // The cast comes before the division to keep the fraction: half of kMaxVolume fills the bar to
    // 0.5, not 0.
    if (eng::Image* bar = mVolumeBar.Get())
        bar->fillAmount = static_cast<float>(volume) / SoundsManger::kMaxVolume;
    // A step that can't be taken shows so.
    if (eng::Button* down = mVolumeDown.Get()) down->interactable = volume > 0;
    if (eng::Button* up = mVolumeUp.Get()) up->interactable = volume < SoundsManger::kMaxVolume;
}

void SettingUI::SoundButtonEvent() {
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->SetEnableSound(!sounds->EnableSound());
    RefreshUI();
}

void SettingUI::VolumeDownEvent() {
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->SetVolume(sounds->Volume() - SoundsManger::kVolumeStep);
    RefreshUI();
}

void SettingUI::VolumeUpEvent() {
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->SetVolume(sounds->Volume() + SoundsManger::kVolumeStep);
    RefreshUI();
}

void SettingUI::FocusPauseButtonEvent() {
    SetPauseOnFocusLoss(!PauseOnFocusLoss());
    RefreshUI();
}

// Finds the current choice's index, moves by `step` and stores the value found there. An unknown
// current value counts as index 0. The list must not be empty, as its size is the divisor.
void SettingUI::StepLanguage(int step) {
    const auto& choices = LanguageSetting::Choices();
    const int count = static_cast<int>(choices.size());
    int at = 0;
    for (int i = 0; i < count; ++i)
        if (choices[static_cast<size_t>(i)].value == LanguageSetting::Get()) at = i;
    // Adding `count` keeps the remainder from going negative on a step back: with 5 choices, index
    // 0 and step -1 give (0 - 1 + 5) % 5 = 4, and index 4 with step 1 gives 10 % 5 = 0.
    LanguageSetting::Set(choices[static_cast<size_t>((at + step + count) % count)].value);
    RefreshUI();
}

void SettingUI::LanguagePrevEvent() {
    StepLanguage(-1);
}

void SettingUI::LanguageNextEvent() {
    StepLanguage(1);
}

void SettingUI::ShakeButtonEvent() {
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->SetEnableShake(!sounds->EnableShake());
    RefreshUI();
}

}  // namespace QVBaseCore
