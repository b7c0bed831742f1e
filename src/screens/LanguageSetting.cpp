/*
 * Stores the player's language choice and switches the texts to it. Set checks the value against
 * the Choices table, stores it and calls Apply, which reads it back through Get.
 */
#include "screens/LanguageSetting.h"

#include "engine/platform/Language.h"
#include "engine/platform/PlayerPrefs.h"

namespace QVBaseCore {

const std::vector<LanguageSetting::Choice>& LanguageSetting::Choices() {
    static const std::vector<Choice> kChoices = {
        {0, "", eng::TrNoop("System default")},
        {1, "en", "English"},
        {2, "de", "Deutsch"},
        {3, "fr", "Français"},
        {4, "es", "Español"},
        {5, "pt_BR", "Português (Brasil)"},
        {6, "ru", "Русский"},
        {7, "ja", "日本語"},
        {8, "zh_CN", "简体中文"},
    };
    return kChoices;
}

namespace {
const LanguageSetting::Choice* Find(int value) {
    for (const auto& c : LanguageSetting::Choices())
        if (c.value == value) return &c;
    // Null marks a value outside the table: Set refuses it and Get turns it into 0.
    return nullptr;
}
}  // namespace

const char* LanguageSetting::Name(const Choice& choice) {
    // Only the system entry is translated, at each call, so it follows a language switch.
    return choice.value == 0 ? eng::Tr(choice.name) : choice.name;
}

int LanguageSetting::Get() {
    const int value = eng::PlayerPrefs::GetInt(kKey, 0);
    return Find(value) ? value : 0;
}

bool LanguageSetting::Set(int value) {
    if (!Find(value)) return false;
    eng::PlayerPrefs::SetInt(kKey, value);
    Apply();
    return true;
}

std::string LanguageSetting::Apply() {
    const Choice* c = Find(Get());
    if (!c || c->value == 0) return eng::Language::UseEnvironment();
    return eng::Language::Use({c->code});
}

}  // namespace QVBaseCore
