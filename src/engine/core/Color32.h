#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Vec3.h"

namespace eng {

// An RGBA colour of 8-bit channels, as pixels and vertices store it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Color32&) const = default;

    // A 0..1 colour rounded to the nearest 8-bit channels, out-of-range values clamped.
    static Color32 From(Color c) {
        auto channel = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
};

}  // namespace eng
