#include "engine/render/GeometryBatch.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ShapeTessellator.h"

namespace eng {

void GeometryBatch::Queue(SDL_Texture* texture, std::span<const Vertex> vertices,
                          std::span<const int> indices) {
    if (texture != texture_ && !indices_.empty()) Flush();
    texture_ = texture;
    const int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : vertices)
        vertices_.push_back({{v.position.x, v.position.y},
                             {v.color.r, v.color.g, v.color.b, v.color.a},
                             {v.uv.x, v.uv.y}});
    for (int i : indices) indices_.push_back(base + i);
}

void GeometryBatch::CopySquare(SDL_Texture* texture, int size, Vec2 center, Color32 tint) {
    const float x0 = center.x - size / 2.0f, y0 = center.y - size / 2.0f;
    if (software_) {
        // A plain copy, pixel for pixel (it keeps the texture's own edge smoothing).
        Flush();
        const SDL_Rect dst{static_cast<int>(std::round(x0)), static_cast<int>(std::round(y0)), size,
                           size};
        if (SDL_RenderCopy(renderer_, texture, nullptr, &dst) != 0)
            Log::Error(std::string("renderer: drawing a shape failed: ") + SDL_GetError());
        return;
    }
    const float x1 = x0 + size, y1 = y0 + size;
    const Vertex v[4] = {{{x0, y0}, tint, {0, 0}},
                         {{x1, y0}, tint, {1, 0}},
                         {{x0, y1}, tint, {0, 1}},
                         {{x1, y1}, tint, {1, 1}}};
    Queue(texture, v, ShapeTessellator::kQuadIndices);
}

void GeometryBatch::Flush() {
    if (!indices_.empty()) {
        // Plain triangles blend by the renderer's draw mode, which an opaque rectangle fill
        // leaves unblended: a translucent shape would then come out opaque or not depending on
        // what was filled before it.
        if (!texture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size())) != 0)
            Log::Error(std::string("renderer: drawing shapes failed: ") + SDL_GetError());
    }
    vertices_.clear();
    indices_.clear();
}

void GeometryBatch::Discard() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
