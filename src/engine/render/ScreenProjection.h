#pragma once

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace eng {

// The world-to-pixel mapping of one camera for one frame: uniform scale, y flipped (world y
// up, pixel y down). Computed once per frame so drawing thousands of shapes costs a multiply
// and an add per point.
struct ScreenProjection {
    float pixelsPerUnit = 1;
    float originX = 0;  // pixel position of world (0, 0)
    float originY = 0;
    int width = 0;  // output size in pixels
    int height = 0;

    Vec2 operator()(Vec3 world) const {
        return {originX + world.x * pixelsPerUnit, originY - world.y * pixelsPerUnit};
    }
    // True when a circle of `radiusPixels` around pixel point `p` can touch the output.
    bool Visible(Vec2 p, float radiusPixels) const {
        return p.x + radiusPixels >= 0 && p.y + radiusPixels >= 0 && p.x - radiusPixels <= width &&
               p.y - radiusPixels <= height;
    }
};

}  // namespace eng
