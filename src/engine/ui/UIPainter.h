#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Renderer;
class Texture;

// What a Graphic draws through: it maps the graphic's local space (canvas units, y up) to
// output pixels for one element at a time, applies the clip rectangle of the RectMask2Ds
// above it and the alpha of its CanvasGroups.
class UIPainter {
  public:
    // `viewport`: the output rectangle the root canvas (1080 x 1920) is letterboxed into.
    UIPainter(Renderer& renderer, SDL_Rect viewport);

    Renderer& renderer() { return renderer_; }
    // Output pixels per canvas unit.
    float scale() const { return scale_; }
    const SDL_Rect& viewport() const { return viewport_; }

    // Root canvas point to output pixels.
    SDL_FPoint CanvasToOutput(Vec3 canvas) const;
    Vec3 OutputToCanvas(SDL_FPoint output) const;

    // Sets the element being drawn: its local space maps through `rect`'s transforms to the
    // root canvas `root`.
    void Begin(RectTransform& rect, const GameObject* root, float alpha);
    // Local point of the current element to output pixels.
    SDL_FPoint ToOutput(Vec3 local) const;
    float alpha() const { return alpha_; }

    // Fills `local` (rounded by `cornerRadius` canvas units) in the current element's space.
    void FillRect(const UIRect& local, Color color, float cornerRadius = 0);
    // Draws `texture` (its `source` part, or all) over `local`.
    void DrawTexture(const Texture& texture, const UIRect& local, Color color,
                     const SDL_Rect* source = nullptr);
    // Draws textured or plain triangles given in local space with texture coordinates.
    void DrawTriangles(const Texture* texture, const std::vector<Vec3>& local,
                       const std::vector<SDL_FPoint>& uv, Color color);
    // Draws `text` with its anchor (per `style`) at local point `at`; the style's size is
    // in output pixels.
    void DrawText(std::string_view text, Vec3 at, const TextStyle& style);

    // The clip rectangles of RectMask2Ds (output pixels), innermost last.
    void PushClip(SDL_Rect rect);
    void PopClip();

  private:
    void ApplyClip();

    Renderer& renderer_;
    SDL_Rect viewport_;
    float scale_ = 1;
    float alpha_ = 1;
    // The current element's local-to-canvas mapping: origin and the images of the x and y
    // unit vectors.
    Vec3 origin_, axisX_{1, 0}, axisY_{0, 1};
    std::vector<SDL_Rect> clips_;
};

}  // namespace eng
