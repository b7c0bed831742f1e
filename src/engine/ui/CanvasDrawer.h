#pragma once

#include "engine/render/Viewport.h"

namespace eng {

class Renderer;

// Draws every enabled canvas layer and every particle system under a canvas, in ascending
// sorting order, over the world (see Canvas). The render system calls it after the world
// and before its overlays.
class CanvasDrawer {
  public:
    // `viewport`: the portrait field's rectangle of the output (Viewport::Letterbox).
    static void DrawAll(Renderer& renderer, Viewport viewport);
};

}  // namespace eng
