#pragma once

#include <string>
#include <string_view>

namespace eng {

// The font family a text is drawn in, for the language in use (Language::current()): the
// display font covers Latin only, so Cyrillic draws in DejaVu Sans ("sans"), and Japanese and
// Chinese in the Noto CJK family of their script (a fontconfig pattern with the language, so a
// system without Noto draws them in a font that covers them). Latin languages and
// the texts as written keep the family the text names.
// The family returned is a view of static text or of `authored` itself, so it lives as long
// as `authored` does (a text style holds it as a view).
class ScriptFonts {
  public:
    static std::string_view Family(std::string_view authored);
    // The same for a given language code ("ru", "ja", "" for the texts as written).
    static std::string_view FamilyFor(std::string_view language, std::string_view authored);
};

}  // namespace eng
