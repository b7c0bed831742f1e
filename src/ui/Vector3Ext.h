#pragma once

#include "engine/core/Vec3.h"

namespace eng {
class Camera;
class Canvas;
}  // namespace eng

namespace QVBaseCore {

class Vector3Ext {
  public:
    // The world point's position relative to the centre of `canvas`'s rectangle: its
    // viewport position (x, y in 0..1 across `camera`'s view) times the canvas's width and
    // height, less half of each; z is 0. Set it as the local position of an element whose
    // parent covers the canvas with its pivot at the centre.
    static eng::Vec3 ToCanvasPos(eng::Vec3 world, const eng::Camera& camera, eng::Canvas& canvas);
};

}  // namespace QVBaseCore
