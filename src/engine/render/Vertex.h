#pragma once

#include "engine/core/Color32.h"
#include "engine/core/Vec2.h"

namespace eng {

// One corner of a triangle that Renderer::DrawGeometry draws: its output position in pixels,
// its colour (multiplied with the texture's, or the fill), and its texture coordinates (0..1
// across the texture; ignored without one).
struct Vertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;
};

}  // namespace eng
