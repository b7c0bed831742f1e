/*
 * Measures one line and, when asked, cuts it into pieces with their x offsets, drawing figures
 * closer where the font leaves more blank beside them than is usual for its digits. TrimsOf works
 * out from the glyph metrics what to take off each digit, and Lay walks the text with those digits
 * as pieces of their own. A line without such digits stays one piece at SDL_ttf's own width.
 */
#include "engine/render/LineLayout.h"

#include <algorithm>
#include <array>
#include <string>

namespace eng {

namespace {

// How much closer to its neighbours each figure is drawn, on its left and right (pixels).
struct FigureTrims {
    std::array<int, 10> left{}, right{};
    bool any = false;
};

FigureTrims TrimsOf(TTF_Font* font) {
    FigureTrims trims;
    std::array<int, 10> lefts{}, rights{}, advances{};
    for (int d = 0; d < 10; ++d) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>('0' + d), &minx, &maxx, &miny, &maxy,
                               &advance) != 0)
            return trims;
        lefts[d] = minx;
        rights[d] = advance - maxx;
        advances[d] = advance;
    }
    // Figures sharing one advance line up in columns, so they keep their full width.
    if (std::all_of(advances.begin(), advances.end(), [&](int a) { return a == advances[0]; }))
        return trims;
    auto median = [](std::array<int, 10> v) {
        std::sort(v.begin(), v.end());
        return (v[4] + v[5]) / 2;
    };
    const int usualLeft = median(lefts), usualRight = median(rights);
    for (int d = 0; d < 10; ++d) {
        // Only blank beyond the median goes: a left side of 3 where 1 is usual is trimmed by 2, a
        // tighter one by 0.
        trims.left[d] = std::max(0, lefts[d] - usualLeft);
        trims.right[d] = std::max(0, rights[d] - usualRight);
        trims.any = trims.any || trims.left[d] > 0 || trims.right[d] > 0;
    }
    return trims;
}

bool IsFigure(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int LineLayout::Lay(TTF_Font* font, std::string_view text, std::vector<Piece>* pieces) {
    if (pieces) pieces->clear();
    if (!font || text.empty()) return 0;
    auto width = [font](std::string_view part) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, std::string(part).c_str(), &w, &h) == 0 ? w : 0;
    };
    const bool figures = std::any_of(text.begin(), text.end(), IsFigure);
    const FigureTrims trims = figures ? TrimsOf(font) : FigureTrims{};
    auto moved = [&](size_t i) {
        if (!IsFigure(text[i])) return false;
        const int d = text[i] - '0';
        return trims.left[d] > 0 || trims.right[d] > 0;
    };
    bool anyMoved = false;
    for (size_t i = 0; trims.any && i < text.size() && !anyMoved; ++i) anyMoved = moved(i);
    if (!anyMoved) {
        if (pieces) pieces->push_back({0, text.size(), 0});
        return width(text);
    }
    // Figures are ASCII, so cutting the UTF-8 text beside them never splits a character.
    int x = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at + 1;
        if (!moved(at))
            while (end < text.size() && !moved(end)) ++end;
        const bool figure = moved(at);
        const int d = figure ? text[at] - '0' : 0;
        // The line's outer edges keep their blank. With both digits 10 wide and only the 1
        // trimmed, by 2 on its left, "21" puts the 1 at 8 and returns 18, while "12" returns 20.
        if (figure && at > 0) x -= trims.left[d];
        if (pieces) pieces->push_back({at, end - at, x});
        x += width(text.substr(at, end - at));
        if (figure && end < text.size()) x -= trims.right[d];
        at = end;
    }
    return x;
}

}  // namespace eng
