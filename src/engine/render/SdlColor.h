#pragma once

#include <SDL.h>

#include "engine/core/Color32.h"
#include "engine/core/Vec3.h"

namespace eng {

// Engine colours as SDL's, for the render folder's own code (private to it, like every header
// that brings in SDL).
inline SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}
// A 0..1 colour as SDL's 8-bit channels, rounded and clamped.
inline SDL_Color ToSdl(Color c) {
    return ToSdl(Color32::From(c));
}

}  // namespace eng
