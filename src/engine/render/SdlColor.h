#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Vec3.h"

namespace eng {

// A 0..1 colour as SDL's 8-bit channels, rounded and clamped.
inline SDL_Color ToSdl(Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace eng
