#pragma once

#include <string>
#include <string_view>

#include "engine/core/Size.h"

namespace eng {

// The font files behind text families, and text measuring that needs no renderer.
//
// Families: "display", the game's rounded display font (Quicksand, else Comfortaa), falling
// back to "sans"; "sans", DejaVu Sans, falling back to "display". Each is looked for at its
// Debian package's paths first, then through fontconfig by family name (other distributions, a
// sandbox, a font in the player's own folder).
//
// Any other name is a fontconfig pattern ("Noto Sans CJK JP:lang=ja"): the family it names, or,
// when that family isn't installed and the pattern names a language, the font fontconfig ranks
// first among those that cover the language (logged once); with neither, "sans" draws it and
// the error is logged once (its texts would show as boxes). Each lookup runs once per process.
class Fonts {
  public:
    // Set to anything but empty, the Debian paths are not tried: fontconfig alone finds the
    // fonts (the tests' way to stand for a system that keeps its fonts elsewhere).
    static constexpr const char* kSkipDebianPaths = "BALLCASCADE_FONTS_FONTCONFIG_ONLY";

    struct Faces {
        std::string regular, bold;  // both empty when the family isn't installed
        // The face's index inside its file (a font collection, .ttc, holds several).
        long regularIndex = 0, boldIndex = 0;
    };
    struct Found {
        Faces display, sans;
        std::string stoodIn;  // the family the other one stands in for, if any
    };
    // A fresh lookup of both families (Installed keeps the first).
    static Found Locate();
    static const Found& Installed();
    // Empty when some font was found; otherwise the error to stop the start with, naming the
    // families looked for.
    static std::string Missing();
    // fontconfig's file of `family` nearest `weight` (its scale: 80 regular, 100 medium, 200
    // bold), upright, in a format SDL_ttf reads; empty when no face of that family is
    // installed (fontconfig's stand-ins of other families don't count) or in the browser,
    // which has no fontconfig. `index`, when given, receives the face's index in the file.
    static std::string FindByFamily(const std::string& family, int weight, long* index = nullptr);
    // The faces for a pattern family (see above), looked up afresh; `stoodIn` tells whether they
    // are another family's that covers the pattern's language. Empty when nothing covers it.
    static Faces FindPattern(const std::string& pattern, bool* stoodIn = nullptr);

    // The font file of `family` (bold or regular); empty when no font is installed at all.
    static const std::string& File(std::string_view family, bool bold);
    // The index of that face inside File's file.
    static long Index(std::string_view family, bool bold);
    // Width and height in pixels of one line of `text` at `pixels` em size; {0, 0} when the
    // font can't be opened (logged once).
    static Size Measure(std::string_view text, std::string_view family, int pixels, bool bold);
};

}  // namespace eng
