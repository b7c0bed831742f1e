#include "engine/ui/ScriptFonts.h"

#include "engine/platform/Language.h"

namespace eng {

std::string_view ScriptFonts::FamilyFor(std::string_view language, std::string_view authored) {
    struct Entry {
        std::string_view language;  // the catalogue's code, or its language part
        std::string_view family;    // every text's family in it; empty: only "display" changes
        std::string_view display;   // what stands in for "display"
    };
    static constexpr Entry kTable[] = {
        {"ru", "", "sans"},
        // Patterns of fontconfig (Fonts): where the Noto family is missing, the font it ranks
        // first for the language draws it.
        {"ja", "Noto Sans CJK JP:lang=ja", ""},
        {"zh_CN", "Noto Sans CJK SC:lang=zh-cn", ""},
        {"zh", "Noto Sans CJK SC:lang=zh-cn", ""},
    };
    const std::string_view base = language.substr(0, language.find('_'));
    for (const Entry& e : kTable) {
        if (e.language != language && e.language != base) continue;
        if (!e.family.empty()) return e.family;
        if (authored == "display") return e.display;
        break;
    }
    return authored;
}

std::string_view ScriptFonts::Family(std::string_view authored) {
    return FamilyFor(Language::current(), authored);
}

}  // namespace eng
