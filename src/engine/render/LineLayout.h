#pragma once

#include <SDL_ttf.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace eng {

// How one line of text is laid out, shared by drawing (TextCache) and measuring (Fonts) so
// both agree. Private to the render folder, like every header that brings in SDL.
class LineLayout {
  public:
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
    static int Lay(TTF_Font* font, std::string_view text, std::vector<Piece>* pieces = nullptr);
};

}  // namespace eng
