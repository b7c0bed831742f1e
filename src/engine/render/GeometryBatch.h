#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Vec2.h"
#include "engine/render/Vertex.h"

namespace eng {

// Triangles queued for one SDL renderer and handed to it in as few calls as possible:
// consecutive draws that share a texture (or share none) go out in one SDL_RenderGeometry.
// Draws keep their call order: a draw with another texture, or anything that draws past the
// batch, flushes it first. Private to the render folder, like every header that brings in SDL.
class GeometryBatch {
  public:
    // `software`: SDL's software rasteriser, where square copies go pixel for pixel.
    GeometryBatch(SDL_Renderer* renderer, bool software)
        : renderer_(renderer), software_(software) {}

    // Queues triangles sharing `texture` (null: plain colour); indices refer to `vertices`.
    void Queue(SDL_Texture* texture, std::span<const Vertex> vertices,
               std::span<const int> indices);
    // An upright copy of a square texture of `size` pixels centred on `center`: pixel for pixel
    // in software (whatever colour the texture has baked in), else a quad tinted by `tint`.
    void CopySquare(SDL_Texture* texture, int size, Vec2 center, Color32 tint);
    // Hands the queued triangles to SDL.
    void Flush();
    // Flushes when the queued triangles use `texture` (about to be destroyed).
    void FlushIfUsing(SDL_Texture* texture) {
        if (texture == texture_) Flush();
    }
    // Drops the queued triangles unseen (the frame is being cleared).
    void Discard();

  private:
    SDL_Renderer* renderer_;
    bool software_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
