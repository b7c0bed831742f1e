#pragma once

namespace eng {

// An axis-aligned rectangle of float pixels: its top left corner and its size.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
