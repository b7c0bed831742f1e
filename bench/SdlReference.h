#pragma once

// The raw SDL reference the drawing benchmarks measure the renderer against. It reaches past
// the engine's own types to SDL, so only those benchmarks include it.

#include <SDL.h>

#include <vector>

#include "engine/render/Camera.h"

namespace benchsupport {

// The reference of the drawing benchmarks: `count` plain squares the size of a ball on screen
// through the main camera (radius 0.06), spread over a `width` x `height` frame.
inline std::vector<SDL_Rect> BallSizedRects(int count, int width, int height) {
    const eng::Camera* camera = eng::Camera::main();
    const float pixelsPerUnit = camera ? height / (2 * camera->orthographicSize) : 80;
    const int side = static_cast<int>(2 * 0.06f * pixelsPerUnit + 0.5f);
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back({(i * 53) % (width - side), (i * 29) % (height - side), side, side});
    return rects;
}

// Clears the frame and fills `rects` in one call: the cheapest way SDL shows that many balls.
inline void DrawPlainRects(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects) {
    SDL_SetRenderDrawColor(renderer, 29, 39, 64, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 244, 241, 232, 255);
    SDL_RenderFillRects(renderer, rects.data(), static_cast<int>(rects.size()));
    SDL_RenderFlush(renderer);
}

}  // namespace benchsupport
