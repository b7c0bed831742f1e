// A text's one-line width is what the fonts measure for what it shows now: layouts read it
// every frame, so a width kept from before a change of text, size, style, family or language
// would place a counter or a label by a text no longer there.
#include <gtest/gtest.h>

#include <functional>

#include "UIFixture.h"
#include "engine/platform/Language.h"
#include "engine/render/Fonts.h"
#include "engine/ui/ScriptFonts.h"
#include "engine/ui/Text.h"

namespace {

struct TextTest : UIFixture {
    ~TextTest() override { eng::Language::Use({}); }
};

// What the fonts measure for the text as it stands, asked afresh.
float Measured(const eng::Text& t) {
    return static_cast<float>(eng::Fonts::Measure(t.text, eng::ScriptFonts::Family(t.font),
                                                  static_cast<int>(t.fontSize),
                                                  t.fontStyle == eng::Text::Style::Bold)
                                  .width);
}

TEST_F(TextTest, TheWidthFollowsEveryChangeOfWhatIsShown) {
    auto* text = Element(root, "t", {400, 100})->AddComponent<eng::Text>();
    text->text = "x3";
    text->fontSize = 48;
    const struct {
        const char* what;
        std::function<void(eng::Text&)> change;
    } cases[] = {
        {"a longer text", [](eng::Text& t) { t.text = "x30"; }},
        {"a larger size", [](eng::Text& t) { t.fontSize = 96; }},
        {"bold", [](eng::Text& t) { t.fontStyle = eng::Text::Style::Bold; }},
        {"another family", [](eng::Text& t) { t.font = "sans"; }},
        {"back to the display font", [](eng::Text& t) { t.font = "display"; }},
        // Cyrillic draws the display font's texts in DejaVu Sans.
        {"a language of another script", [](eng::Text&) { eng::Language::Use({"ru"}); }},
        {"no text", [](eng::Text& t) { t.text.clear(); }},
    };
    for (const auto& c : cases) {
        const float before = text->preferredWidth();
        c.change(*text);
        EXPECT_NE(text->preferredWidth(), before) << c.what;
        EXPECT_EQ(text->preferredWidth(), Measured(*text)) << c.what;
    }
    EXPECT_EQ(text->preferredWidth(), 0);
}

}  // namespace
