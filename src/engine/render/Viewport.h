#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// A rectangle of output pixels: its top left corner (x right, y down) and its size.
struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;

    // The shape of the game's portrait field, width over height (9:16).
    static constexpr float kFieldAspect = 9.0f / 16.0f;

    // The largest 9:16 rectangle centred in an output of `width` x `height` pixels (sizes
    // below 1 count as 1): where the portrait field is drawn, with black bars beside or above
    // and below it when the output has another shape. Never empty.
    static Viewport Letterbox(int width, int height) {
        width = std::max(width, 1);
        height = std::max(height, 1);
        if (width > height * kFieldAspect) {
            const int w = std::max(1, static_cast<int>(std::lround(height * kFieldAspect)));
            return {(width - w) / 2, 0, w, height};
        }
        const int h = std::max(1, static_cast<int>(std::lround(width / kFieldAspect)));
        return {0, (height - h) / 2, width, h};
    }

    bool operator==(const Viewport&) const = default;
};

}  // namespace eng
