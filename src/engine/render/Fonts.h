#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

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
    static SDL_Point Measure(std::string_view text, std::string_view family, int pixels, bool bold);

    // A part of a laid-out line: `length` bytes of the text from `begin`, drawn `x` pixels from
    // the line's left.
    struct Piece {
        size_t begin = 0;
        size_t length = 0;
        int x = 0;
    };
    // Lays out one line of `text` in `font` and returns its width in pixels. Fonts with
    // proportional figures may give one figure much wider side bearings than the others
    // (Quicksand's 4 has twice theirs and no kerning pairs, so "1984" read as "198 4"): such a
    // figure is drawn closer to its neighbours, by what its bearings exceed the figures'
    // usual (median) ones. The figure is then a piece of its own; `pieces` (if given) receives
    // the pieces in order, a single one when nothing moved. Fonts with tabular figures (one
    // advance for all ten) are left as they are: their figures are meant to line up.
    static int LayOutLine(TTF_Font* font, std::string_view text,
                          std::vector<Piece>* pieces = nullptr);
};

}  // namespace eng
