// Every language's texts draw in a font that holds their letters: a text in a font without
// them shows as boxes, which no check of strings or layout notices.
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/ScriptFonts.h"
#include "fixtures/FontConfigFixture.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::Fonts;
using eng::ScriptFonts;

const std::string kPo = std::string(BC_SOURCE_ASSETS) + "/../po/";

// The code points of every translation in a .po file (msgstr and its continuation lines).
std::set<char32_t> TranslatedLetters(const std::string& path) {
    std::ifstream in(path);
    std::set<char32_t> out;
    bool inMsgstr = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("msgstr", 0) == 0)
            inMsgstr = true;
        else if (line.rfind("msgid", 0) == 0 || line.empty() || line[0] == '#')
            inMsgstr = false;
        const size_t open = line.find('"');
        if (!inMsgstr || open == std::string::npos) continue;
        const std::string s = line.substr(open + 1, line.rfind('"') - open - 1);
        for (size_t i = 0; i < s.size();) {
            const auto [c, n] = eng::CodePointAt(s, i);
            if (n == 1 && c == '\\' && i + 1 < s.size())
                ++i;  // an escape: its letter is ASCII
            else if (c > 0x20)
                out.insert(c);
            i += n;
        }
    }
    return out;
}

std::vector<std::string> Shipped() {
    std::ifstream in(kPo + "LINGUAS");
    std::vector<std::string> codes;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') codes.push_back(line);
    return codes;
}

TEST(ScriptFonts, EveryTranslationDrawsInAFontThatHoldsItsLetters) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::vector<std::string> codes = Shipped();
    ASSERT_GE(codes.size(), 7u);
    for (const std::string& code : codes) {
        const std::set<char32_t> letters = TranslatedLetters(kPo + code + ".po");
        ASSERT_FALSE(letters.empty()) << code;
        for (const char* authored : {"display", "sans"}) {
            for (bool bold : {false, true}) {
                const std::string_view family = ScriptFonts::FamilyFor(code, authored);
                SCOPED_TRACE(code + " " + authored + (bold ? " bold" : "") + ": " +
                             std::string(family));
                const std::string& file = Fonts::File(family, bold);
                TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 24, Fonts::Index(family, bold));
                ASSERT_NE(font, nullptr) << file;
                std::string missing;
                for (char32_t c : letters)
                    if (!TTF_GlyphIsProvided32(font, c))
                        missing += fmt::format(" U+{:04X}", static_cast<uint32_t>(c));
                EXPECT_EQ(missing, "") << "not in " << file;
                TTF_CloseFont(font);
            }
        }
    }
    TTF_Quit();
}

// The same ideograph is drawn the way each script writes it: Japanese and Simplified Chinese
// share Noto's collection files, each in a face of its own.
TEST(ScriptFonts, CjkTextsDrawInkInTheirOwnScriptsFace) {
    auto renderer = eng::Renderer::CreateOffscreen(400, 160);
    auto draw = [&](const char* text, const std::string& language) {
        eng::TextStyle style;
        style.family = ScriptFonts::FamilyFor(language, "display");
        style.size = 96;
        style.color = {1, 1, 1, 1};
        renderer->Clear({0, 0, 0, 1});
        renderer->DrawText(text, {10, 10}, style);
        renderer->Flush();
        std::vector<uint8_t> ink;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 400; ++x) ink.push_back(renderer->ReadPixel(x, y).r > 96);
        return ink;
    };
    auto inked = [](const std::vector<uint8_t>& px) { return std::count(px.begin(), px.end(), 1); };
    struct Case {
        const char* what;
        const char *a, *languageA, *b, *languageB;
    };
    // Boxes for missing letters all look alike, so two different texts would draw alike.
    const Case differ[] = {
        {"Japanese words", "スタート", "ja", "設定を", "ja"},
        {"Chinese words", "开始", "zh_CN", "设置", "zh_CN"},
        // U+76F4 (straight): its inner strokes differ between the two scripts.
        {"one ideograph, two scripts", "直", "ja", "直", "zh_CN"},
    };
    for (const Case& c : differ) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> a = draw(c.a, c.languageA), b = draw(c.b, c.languageB);
        EXPECT_GT(inked(a), 200);
        EXPECT_GT(inked(b), 200);
        EXPECT_NE(a, b);
    }
}

// Without the Noto family a language's texts draw in what fontconfig ranks first among the
// fonts that cover the language; with no such font, nothing is found (and "sans" draws them).
TEST(ScriptFonts, AMissingCjkFamilyFallsBackToAFontCoveringTheLanguage) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        const char* pattern;
        const char* found;  // the file's name, "" for none
        bool stoodIn;
    };
    const Case cases[] = {
        {"Noto installed",
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
          "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "dejavu/DejaVuSans.ttf"},
         "Noto Sans CJK SC:lang=zh-cn",
         "NotoSansCJK-Regular.ttc",
         false},
        {"another font covers Japanese",
         {"droid/DroidSansFallbackFull.ttf", "dejavu/DejaVuSans.ttf"},
         "Noto Sans CJK JP:lang=ja",
         "DroidSansFallbackFull.ttf",
         true},
        {"nothing covers Japanese",
         {"dejavu/DejaVuSans.ttf"},
         "Noto Sans CJK JP:lang=ja",
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bctest::FontConfigFixture fonts(c.files);
        bool stoodIn = false;
        const Fonts::Faces faces = Fonts::FindPattern(c.pattern, &stoodIn);
        EXPECT_EQ(std::filesystem::path(faces.regular).filename().string(), c.found);
        EXPECT_EQ(stoodIn, c.stoodIn);
    }
    bctest::FontConfigFixture noto({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"});
    const Fonts::Faces jp = Fonts::FindPattern("Noto Sans CJK JP"),
                       sc = Fonts::FindPattern("Noto Sans CJK SC");
    EXPECT_EQ(jp.regular, sc.regular);
    EXPECT_NE(jp.regularIndex, sc.regularIndex);
    EXPECT_NE(jp.bold, jp.regular);
}

}  // namespace
