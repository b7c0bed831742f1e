#pragma once

#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A line or block of UTF-8 text laid out in the element's rectangle with SDL_ttf.
//
// `fontSize` is in canvas units (the reference resolution's pixels). `alignment` places the
// text in the rectangle (0 upper left .. 8 lower right, row by row, as a keypad read from the
// top). With `wrap` lines break at the rectangle's width; otherwise the text overflows it
// horizontally. An outline (`outlineWidth` > 0) or a drop shadow (`shadowColor` alpha > 0)
// keeps it legible over the play field. `font` picks the family: "display" (the game's
// rounded display font) or "sans" (DejaVu Sans).
class Text : public Graphic {
  public:
    enum class Anchor {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class Style { Normal = 0, Bold = 1 };

    std::string text;
    std::string font = "display";
    float fontSize = 48;
    Style fontStyle = Style::Normal;
    Anchor alignment = Anchor::MiddleCenter;
    bool wrap = false;
    Color outlineColor{0, 0, 0, 0.8f};
    float outlineWidth = 0;  // canvas units
    Color shadowColor{0, 0, 0, 0};
    Vec3 shadowOffset{3, -3};  // canvas units

    Text() { raycastTarget = false; }

    // Width the text takes on one line at its font size, in canvas units (what a text
    // generator reports as the preferred width). Kept until the text, its family (which follows
    // the language), size or style changes: layouts ask for it every frame.
    float preferredWidth() const;
    float preferredHeight() const;

    BC_COMPONENT(Text)
    // Authored: Graphic's fields, "text", "font", "fontSize", "fontStyle", "alignment",
    // "wrap", "outlineColor", "outlineWidth", "shadowColor", "shadowOffset".
    void Reflect(FieldVisitor& v) override;
    void Paint(UIPainter& painter) override;

    // The font part of the style a text with these fields is drawn in at `scale` output pixels
    // per canvas unit: size, weight, family and outline (colours, alignment and wrapping are
    // the caller's).
    static TextStyle FontStyle(const std::string& font, float fontSize, Style fontStyle,
                               float outlineWidth, float scale);

  private:
    // A template's text as written, and its translation as last shown: when the player
    // switches language, a text still showing that translation shows the new one (a text set
    // since keeps what was set).
    std::string _source;
    std::string _translated;
    unsigned _generation = 0;
    void Retranslate();

    // What preferredWidth measured last, and for what.
    struct Measured {
        std::string text, family;
        int pixels = -1;
        bool bold = false;
        float width = 0;
    };
    mutable Measured _measured;
};

}  // namespace eng
