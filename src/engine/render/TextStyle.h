#pragma once

#include <string_view>

#include "engine/core/Vec3.h"

namespace eng {

// How Renderer::DrawText lays out and colours a text.
struct TextStyle {
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    float size = 32;  // em size in pixels (rounded to whole pixels, 1..512)
    Color color{};
    bool bold = false;
    // Where the anchor point sits on the text's box horizontally; also aligns the lines of a
    // multi-line text within that box.
    Align align = Align::Left;
    VAlign valign = VAlign::Top;
    // Lines are broken to fit this many pixels; 0 breaks them only at '\n'.
    int wrapWidth = 0;
    // A font family of Fonts ("display", "sans"); empty uses the renderer's fonts (SetFonts).
    std::string_view family;
    // An outline of this many pixels in `outlineColor` around the glyphs (0: none). Outlined
    // texts are rendered with both colours baked in, so a colour change renders anew.
    int outline = 0;
    Color outlineColor{0, 0, 0, 1};
};

}  // namespace eng
