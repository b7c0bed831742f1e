#pragma once

#include <string>
#include <string_view>

#include "engine/core/Size.h"

namespace eng {

// The font files behind text families, and text measuring that needs no renderer.
//
// Families: "display", the game's rounded display font (Quicksand or Comfortaa from their
// Debian packages, found through fontconfig or the packages' paths), falling back to "sans";
// "sans", DejaVu Sans. Unknown names are "sans".
class Fonts {
  public:
    // The font file of `family` (bold or regular); DejaVu's when nothing better is installed.
    static const std::string& File(std::string_view family, bool bold);
    // Width and height in pixels of one line of `text` at `pixels` em size; {0, 0} when the
    // font can't be opened (logged once).
    static Size Measure(std::string_view text, std::string_view family, int pixels, bool bold);
};

}  // namespace eng
