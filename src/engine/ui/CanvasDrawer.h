#pragma once

#include <SDL.h>

namespace eng {

class Renderer;

// Draws every enabled canvas layer and every particle system under a canvas, in ascending
// sorting order, over the world (see Canvas). The render system calls it after the world
// and before its overlays.
class CanvasDrawer {
  public:
    // The largest 9:16 rectangle centred in an output of `width` x `height` pixels: where the
    // game's portrait field is drawn.
    static SDL_Rect Viewport(int width, int height);

    static void DrawAll(Renderer& renderer, SDL_Rect viewport);
};

}  // namespace eng
