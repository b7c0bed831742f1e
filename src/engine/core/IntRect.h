#pragma once

#include <algorithm>

namespace eng {

// An axis-aligned rectangle of whole pixels: its top left corner and its size. Empty when
// either side is 0 or less.
struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;

    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const IntRect&) const = default;

    // The part both rectangles cover; empty (at this rectangle's corner) when they don't meet
    // or either is empty.
    constexpr IntRect Intersection(const IntRect& o) const {
        if (empty() || o.empty()) return {x, y, 0, 0};
        const int left = std::max(x, o.x), top = std::max(y, o.y);
        const IntRect r{left, top, std::min(x + w, o.x + o.w) - left,
                        std::min(y + h, o.y + o.h) - top};
        return r.empty() ? IntRect{x, y, 0, 0} : r;
    }
};

}  // namespace eng
