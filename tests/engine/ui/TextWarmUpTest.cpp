// Texts made ahead from a screen's template are the ones its first frame draws: that frame
// then finds every one of them made, in the player's language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "engine/platform/Language.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWarmUp.h"

namespace {

struct TextWarmUpTest : UIFixture {
    // A screen template: a caption, a nested label in the sans family, an outlined badge, and
    // what holds no text to make (an empty text, another component).
    const nlohmann::json screen = nlohmann::json::parse(R"({
      "name": "Screen",
      "components": [{"type": "RectTransform"}],
      "children": [
        {"name": "Caption", "components": [
          {"type": "RectTransform", "sizeDelta": [800, 120]},
          {"type": "Text", "text": "Level 1", "fontSize": 60, "fontStyle": 1}]},
        {"name": "Panel", "components": [{"type": "Image"}], "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "sizeDelta": [800, 120]},
            {"type": "Text", "text": "Settings", "font": "sans", "fontSize": 40}]},
          {"name": "Empty", "components": [{"type": "Text", "text": ""}]}]},
        {"name": "Badge", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 120]},
          {"type": "Text", "text": "20", "fontSize": 70, "outlineWidth": 4,
           "outlineColor": "#00000000"}]}
      ]})");

    // The template's texts as live objects, drawn once.
    void DrawTheScreen() {
        struct Shown {
            const char *name, *text, *font;
            float size;
            eng::Text::Style style;
        };
        const Shown shown[] = {{"Caption", "Level 1", "display", 60, eng::Text::Style::Bold},
                               {"Label", "Settings", "sans", 40, eng::Text::Style::Normal},
                               {"Badge", "20", "display", 70, eng::Text::Style::Normal}};
        for (const Shown& s : shown) {
            auto* t = Element(root, s.name, {800, 120})->AddComponent<eng::Text>();
            t->text = eng::Tr(s.text);
            t->font = s.font;
            t->fontSize = s.size;
            t->fontStyle = s.style;
        }
        Draw();
    }
    ~TextWarmUpTest() override { eng::Language::Use({}); }
};

TEST_F(TextWarmUpTest, TheFirstFrameFindsTheTemplatesTextsMade) {
    eng::Renderer& r = *render->renderer();
    eng::TextWarmUp warm;
    warm.Add(screen);
    EXPECT_EQ(warm.queued(), 3u);
    EXPECT_EQ(warm.Step(r, 0), 3u) << "no time, nothing made";
    EXPECT_EQ(r.textsKept(), 0u);
    EXPECT_EQ(warm.Step(r, 10), 0u);
    const size_t made = r.textsKept();
    EXPECT_EQ(made, 3u);
    DrawTheScreen();
    EXPECT_EQ(r.textsKept(), made) << "the frame made texts of its own";
}

TEST_F(TextWarmUpTest, TextsAreMadeInThePlayersLanguage) {
    eng::Language::Use({"de"});
    eng::TextWarmUp warm;
    warm.Add(screen);
    warm.Step(*render->renderer(), 10);
    const size_t made = render->renderer()->textsKept();
    DrawTheScreen();  // "Einstellungen", "Level 1", "20"
    EXPECT_EQ(render->renderer()->textsKept(), made);
}

}  // namespace
