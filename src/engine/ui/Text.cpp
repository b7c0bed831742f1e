/*
 * Measures, translates and paints a text element. Reflect translates a template's text as it is
 * read and remembers the source, and Paint calls Retranslate first so that a language switch shows
 * on the next frame drawn. FontStyle turns the fields into output pixels for Paint, while the two
 * preferred sizes measure in canvas units. The family goes through ScriptFonts in all of these, so
 * it follows the language too.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/platform/Language.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Material.h"
#include "engine/ui/ScriptFonts.h"
#include "engine/ui/UIPainter.h"

namespace eng {

float Text::preferredWidth() const {
    const std::string_view family = ScriptFonts::Family(font);
    const int pixels = static_cast<int>(std::lround(fontSize));
    const bool bold = fontStyle == Style::Bold;
    Measured& m = _measured;
    // The family is compared after ScriptFonts has resolved it, so a language switch that changes
    // the font measures again even if the text is the same. Sizes that round to the same pixel
    // count share a result.
    if (m.pixels != pixels || m.bold != bold || m.text != text || m.family != family) {
        m.width = static_cast<float>(Fonts::Measure(text, family, pixels, bold).width);
        m.text = text;
        m.family = family;
        m.pixels = pixels;
        m.bold = bold;
    }
    return m.width;
}

float Text::preferredHeight() const {
    // An empty text is measured as "Ag", so it still has the height of a line.
    return static_cast<float>(
        Fonts::Measure(text.empty() ? std::string("Ag") : text, ScriptFonts::Family(font),
                       static_cast<int>(std::lround(fontSize)), fontStyle == Style::Bold)
            .height);
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    // A template's text is written in English; the player reads it in their language. A copy
    // of a live object already holds the translation.
    if (v.FromTemplate() && !text.empty()) {
        _source = text;
        text = Tr(_source.c_str());
        _translated = text;
        _generation = Language::generation();
    }
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("fontStyle", fontStyle);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("outlineColor", outlineColor);
    v.Field("outlineWidth", outlineWidth);
    v.Field("shadowColor", shadowColor);
    v.Field("shadowOffset", shadowOffset);
}

void Text::Retranslate() {
    if (_source.empty() || _generation == Language::generation()) return;
    // The generation is noted before the comparison, so a text set by code is compared once per
    // language switch, not on every paint.
    _generation = Language::generation();
    if (text != _translated) return;
    text = Tr(_source.c_str());
    _translated = text;
}

TextStyle Text::FontStyle(const std::string& font, float fontSize, Style fontStyle,
                          float outlineWidth, float scale) {
    TextStyle style;
    style.size = fontSize * scale;
    style.bold = fontStyle == Style::Bold;
    // The family may be a view into `font`, so that string must outlive the returned style.
    style.family = ScriptFonts::Family(font);
    // A thin outline is kept at one pixel or more: 0.3 units at scale 1 would round to 0.
    if (outlineWidth > 0)
        style.outline = std::max(1, static_cast<int>(std::lround(outlineWidth * scale)));
    return style;
}

void Text::Paint(UIPainter& painter) {
    Retranslate();
    if (text.empty()) return;
    const UIRect r = rectTransform().rect();
    // The anchor value splits into a column and a row: MiddleRight is 5, so col is 2 and row is 1.
    const int a = static_cast<int>(alignment);
    const int col = a % 3, row = a / 3;
    TextStyle style = FontStyle(font, fontSize, fontStyle, outlineColor.a > 0 ? outlineWidth : 0,
                                painter.scale());
    style.align = col == 0   ? TextStyle::Align::Left
                  : col == 1 ? TextStyle::Align::Center
                             : TextStyle::Align::Right;
    style.valign = row == 0   ? TextStyle::VAlign::Top
                   : row == 1 ? TextStyle::VAlign::Middle
                              : TextStyle::VAlign::Bottom;
    if (wrap) style.wrapWidth = std::max(1, static_cast<int>(r.width * painter.scale()));
    // The point matches the align and valign set above, and the top row uses the high y because
    // local y points up.
    const Vec3 at{col == 0   ? r.x
                  : col == 1 ? r.x + r.width / 2
                             : r.x + r.width,
                  row == 0   ? r.y + r.height
                  : row == 1 ? r.y + r.height / 2
                             : r.y};
    auto shade = [this](Color c) { return Shade(c); };

    // The shadow goes first so the text covers it. Its alpha is multiplied by the text's own, so
    // both fade together.
    if (shadowColor.a > 0) {
        TextStyle shadow = style;
        shadow.outline = 0;
        shadow.color = shade(shadowColor);
        shadow.color.a *= color.a;
        painter.DrawText(text, at + Vec3{shadowOffset.x, shadowOffset.y}, shadow);
    }
    if (style.outline > 0) style.outlineColor = shade(outlineColor);
    style.color = ShadedColor();
    painter.DrawText(text, at, style);
}

}  // namespace eng
