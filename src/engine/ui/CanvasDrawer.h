#pragma once

#include "engine/render/Viewport.h"

namespace eng {

class Renderer;

// Draws every enabled canvas layer and every listed CanvasLayer (particle systems under a
// canvas), in ascending sorting order, over the world (see Canvas): it is the render system's
// screen pass, run after the world and before the overlays.
class CanvasDrawer {
  public:
    // `viewport`: the portrait field's rectangle of the output (Viewport::Letterbox).
    static void DrawAll(Renderer& renderer, Viewport viewport);
};

}  // namespace eng
