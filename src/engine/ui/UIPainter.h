#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/IntRect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Renderer;
class Texture;

// A planar affine map from an element's local space to root canvas space: the images of the
// local origin and of the local unit vectors.
struct UIAffine {
    Vec3 origin, axisX{1, 0}, axisY{0, 1};

    Vec3 Apply(Vec3 p) const {
        return {origin.x + axisX.x * p.x + axisY.x * p.y, origin.y + axisX.y * p.x + axisY.y * p.y};
    }
    // The map of a child whose local transform is `t` (position, planar angle, scale).
    UIAffine Child(const Transform& t) const;
    // Canvas point back to local; false when the map is degenerate (zero scale).
    bool Inverse(Vec3 canvas, Vec3& local) const;
};

// What a Graphic draws through: it maps the graphic's local space (canvas units, y up) to
// output pixels for one element at a time, applies the clip rectangle of the RectMask2Ds
// above it and the alpha of its CanvasGroups.
class UIPainter {
  public:
    // `viewport`: the output rectangle the root canvas (1080 x 1920) is letterboxed into.
    UIPainter(Renderer& renderer, Viewport viewport);

    Renderer& renderer() { return renderer_; }
    // Output pixels per canvas unit.
    float scale() const { return scale_; }
    const Viewport& viewport() const { return viewport_; }

    // Root canvas point to output pixels.
    Vec2 CanvasToOutput(Vec3 canvas) const;
    Vec3 OutputToCanvas(Vec2 output) const;

    // Sets the element being drawn: its local-to-canvas map and the alpha of its groups.
    void Begin(const UIAffine& toCanvas, float alpha);
    // Local point of the current element to output pixels.
    Vec2 ToOutput(Vec3 local) const;
    float alpha() const { return alpha_; }

    // Fills `local` (rounded by `cornerRadius` canvas units) in the current element's space.
    void FillRect(const UIRect& local, Color color, float cornerRadius = 0);
    // Draws `texture` (its `source` part, or all) over `local`.
    void DrawTexture(const Texture& texture, const UIRect& local, Color color,
                     const IntRect* source = nullptr);
    // Draws textured or plain triangles given in local space with texture coordinates.
    void DrawTriangles(const Texture* texture, const std::vector<Vec3>& local,
                       const std::vector<Vec2>& uv, Color color);
    // Draws `text` with its anchor (per `style`) at local point `at`; the style's size is
    // in output pixels.
    void DrawText(std::string_view text, Vec3 at, TextStyle style);

    // The clip rectangles of RectMask2Ds (output pixels), innermost last.
    void PushClip(IntRect rect);
    void PopClip();

  private:
    void ApplyClip();

    Renderer& renderer_;
    Viewport viewport_;
    float scale_ = 1;
    float alpha_ = 1;
    UIAffine toCanvas_;
    std::vector<IntRect> clips_;
};

}  // namespace eng
