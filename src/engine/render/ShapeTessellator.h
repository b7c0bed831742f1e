#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Vec2.h"
#include "engine/render/Vertex.h"

namespace eng {

// Triangles for the shapes the Renderer fills as geometry, in output pixels. Edges are
// anti-aliased by a fringe of vertices about a pixel wide that fades to transparent. A mesh
// lives in the tessellator's buffers: it stays valid until the next call that makes one.
class ShapeTessellator {
  public:
    struct Mesh {
        std::span<const Vertex> vertices;
        std::span<const int> indices;
    };

    // The two triangles of a quad whose corners are given top left, top right, bottom left,
    // bottom right: split along the top-left to bottom-right diagonal, the order in which
    // SDL's software path recognises an upright quad and copies it as a rectangle.
    static constexpr int kQuadIndices[6] = {0, 1, 3, 0, 3, 2};

    // Segments per full circle of a round shape of `radius` pixels: about one per 4 pixels
    // of rim (32 to 512) keeps the outline smooth without flooding the rasteriser.
    static int SegmentsFor(float radius);

    // A disc (`inner` <= 0) or the ring between `inner` and `outer`, as concentric rings of
    // vertices whose outermost (and, for a ring, innermost) carry alpha 0 half a pixel beyond
    // the edge, so the rim fades like a mask's.
    Mesh RadialBand(Vec2 center, float inner, float outer, Color32 color);
    // The corners of a square of side `2 * half` centred on `center`, turned by `angleDegrees`
    // clockwise on screen, with texture coordinates 0..1, in kQuadIndices order.
    static std::array<Vertex, 4> TurnedSquare(Vec2 center, float half, float angleDegrees,
                                              Color32 color);
    // The outline of the part of a circle within `halfWidth` of the diameter at `angleDegrees`
    // (clockwise on screen): the circle's points clamped into the band.
    static std::vector<Vec2> BandOutline(Vec2 center, float radius, float halfWidth,
                                         float angleDegrees);
    // The corners, in order, of a `size` rectangle centred on `center`, turned by
    // `angleDegrees` clockwise on screen.
    static std::array<Vec2, 4> Box(Vec2 center, Vec2 size, float angleDegrees);

    // Twice the signed area of a polygon (positive when it winds clockwise on screen).
    static double TwiceArea(std::span<const Vec2> points);
    // Four corners in order around a rectangle whose sides are parallel to the screen's.
    static bool IsUprightRect(std::span<const Vec2> points);
    // A convex polygon of at least 3 points whose TwiceArea is `twiceArea` (not 0), as a strip
    // with a fringe 1.5 pixels wide outside every edge (mitred, capped at sharp corners).
    Mesh ConvexPolygon(std::span<const Vec2> points, double twiceArea, Color32 color);

  private:
    Mesh Made() const { return {vertices_, indices_}; }

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> normals_;
};

}  // namespace eng
