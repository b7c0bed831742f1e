/*
 * Builds triangles for discs, rings and polygons whose edges are smoothed by a thin fringe fading
 * to zero alpha, along with plain outlines and corner sets. RadialBand and ConvexPolygon both
 * clear and refill the shared vertices_ and indices_ before returning Made(), while the other
 * shape builders return their points by value. Coordinates are pixels with y down, so positive
 * angles turn clockwise on screen. ConvexPolygon takes the signed area, as TwiceArea computes it,
 * to tell which side of each edge is outside.
 */
#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

Vertex At(float x, float y, Color32 c, float u = 0, float v = 0) {
    return {{x, y}, c, {u, v}};
}

}  // namespace

// Aims at one segment per 4 pixels of circumference. A radius of 100 gives 158, a radius of 10
// would give 16 and is raised to 32, and very large circles stop at 512.
int ShapeTessellator::SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * radius / 4)), 32,
                      512);
}

ShapeTessellator::Mesh ShapeTessellator::RadialBand(Vec2 center, float inner, float outer,
                                                    Color32 solid) {
    // Same colour with zero alpha, so the fringe fades out without drifting towards another
    // colour.
    const Color32 clear{solid.r, solid.g, solid.b, 0};
    const int n = SegmentsFor(outer);
    std::vector<float> radii;
    std::vector<Color32> colors;
    if (inner > 0) {
        // Each edge fades over one pixel centred on it: inner 10 and outer 20 give radii 9.5,
        // 10.5, 19.5 and 20.5.
        radii = {std::max(0.0f, inner - 0.5f), inner + 0.5f, outer - 0.5f, outer + 0.5f};
        // In a band thinner than a pixel the two solid radii would cross and fold the mesh. Inner
        // 10 and outer 10.5 give 10.5 and 10, so both become 10.25.
        if (radii[2] < radii[1]) radii[1] = radii[2] = (inner + outer) / 2;
        colors = {clear, solid, solid, clear};
    } else {
        radii = {outer - 0.5f, outer + 0.5f};
        colors = {solid, clear};
    }
    auto& v = vertices_;
    auto& idx = indices_;
    v.clear();
    idx.clear();
    const int rings = static_cast<int>(radii.size());
    // Vertices are stored ring by ring, so point i of a ring is at ring * n + i. The index loops
    // rely on this order.
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < n; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * i / n;
            v.push_back(At(center.x + std::cos(a) * radii[ring],
                           center.y + std::sin(a) * radii[ring], colors[ring]));
        }
    }
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int i = 0; i < n; ++i) {
            // Wraps round, so the last quad joins the first point again.
            const int j = (i + 1) % n;
            const int a = ring * n + i, b = ring * n + j, c = (ring + 1) * n + j,
                      d = (ring + 1) * n + i;
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    }
    // A disc has no inner edge, so a fan from the centre fills it. Its rim is the first ring,
    // whose indices are simply 0 to n - 1.
    if (inner <= 0) {
        const int mid = static_cast<int>(v.size());
        v.push_back(At(center.x, center.y, solid));
        for (int i = 0; i < n; ++i) idx.insert(idx.end(), {mid, i, (i + 1) % n});
    }
    return Made();
}

// Corners come in rows, not around the square, so they can't serve as an outline as they stand.
// With half 10 and 90 degrees, the corner at (-10, -10) from the centre moves to (10, -10) and
// keeps its texture coordinate (0, 0).
std::array<Vertex, 4> ShapeTessellator::TurnedSquare(Vec2 center, float half, float angleDegrees,
                                                     Color32 c) {
    const float a = angleDegrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(a) * half, sn = std::sin(a) * half;
    // Corners (-1,-1), (1,-1), (-1,1), (1,1) turned clockwise on screen (y down).
    return {At(center.x - cs + sn, center.y - sn - cs, c, 0, 0),
            At(center.x + cs + sn, center.y + sn - cs, c, 1, 0),
            At(center.x - cs - sn, center.y - sn + cs, c, 0, 1),
            At(center.x + cs - sn, center.y + sn + cs, c, 1, 1)};
}

std::vector<Vec2> ShapeTessellator::BandOutline(Vec2 center, float radius, float halfWidth,
                                                float angleDegrees) {
    const int n = SegmentsFor(radius);
    const float turn = angleDegrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(turn), sn = std::sin(turn);
    std::vector<Vec2> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / n;
        const float x = std::cos(a) * radius;
        // Flattens the circle onto the band's straight sides before turning it. With radius 50 and
        // halfWidth 18, the point (0, 50) becomes (0, 18). halfWidth must not be negative, since
        // std::clamp needs its lower bound no greater than its upper.
        const float y = std::clamp(std::sin(a) * radius, -halfWidth, halfWidth);
        points.push_back({center.x + x * cs - y * sn, center.y + x * sn + y * cs});
    }
    return points;
}

// Unlike TurnedSquare, the corners run around the box, so they form an outline directly.
std::array<Vec2, 4> ShapeTessellator::Box(Vec2 center, Vec2 size, float angleDegrees) {
    const float a = angleDegrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(a), sn = std::sin(a);
    const float hx = size.x / 2, hy = size.y / 2;
    std::array<Vec2, 4> p;
    const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        p[i] = {center.x + x * cs - y * sn, center.y + x * sn + y * cs};
    }
    return p;
}

// The shoelace sum, positive when the points run clockwise on screen: the unit square (0,0),
// (1,0), (1,1), (0,1) gives 2. Doubles limit the rounding when large products cancel.
double ShapeTessellator::TwiceArea(std::span<const Vec2> points) {
    const size_t n = points.size();
    double area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % n];
        area2 += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return area2;
}

// Accepts outlines starting with either a vertical or a horizontal edge. The comparisons are
// exact, so the slightest tilt fails.
bool ShapeTessellator::IsUprightRect(std::span<const Vec2> p) {
    if (p.size() != 4) return false;
    return (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y) ||
           (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x);
}

// The first n vertices are the solid outline and the next n its clear fringe, so point i's partner
// is n + i. Either winding works as long as `twiceArea` carries the matching sign.
ShapeTessellator::Mesh ShapeTessellator::ConvexPolygon(std::span<const Vec2> points,
                                                       double twiceArea, Color32 solid) {
    const int n = static_cast<int>(points.size());
    const float side = twiceArea > 0 ? 1.0f : -1.0f;
    // Outward unit normal of edge i (from point i to point i + 1).
    normals_.resize(n);
    for (int i = 0; i < n; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % n];
        float nx = (q.y - p.y) * side, ny = -(q.x - p.x) * side;
        const float len = std::sqrt(nx * nx + ny * ny);
        // Repeated points make an edge of no length. Its normal stays zero instead of being
        // divided by zero.
        if (len > 0) nx /= len, ny /= len;
        normals_[i] = {nx, ny};
    }
    const Color32 clear{solid.r, solid.g, solid.b, 0};
    auto& v = vertices_;
    auto& idx = indices_;
    v.clear();
    idx.clear();
    for (int i = 0; i < n; ++i) v.push_back(At(points[i].x, points[i].y, solid));
    for (int i = 0; i < n; ++i) {
        const Vec2 a = normals_[(i + n - 1) % n], b = normals_[i];
        float mx = a.x + b.x, my = a.y + b.y;
        const float len = std::sqrt(mx * mx + my * my);
        // The normals cancel where the outline doubles straight back, leaving no direction to
        // normalise, so the next edge's normal is used.
        if (len < 1e-4f) {
            mx = b.x, my = b.y;
        } else {
            mx /= len, my /= len;
        }
        // Mitre so the fringe keeps its width along both edges; capped at sharp corners.
        const float cosHalf = mx * b.x + my * b.y;
        // A right angle has cosHalf 0.707 and scale 1.41, moving the vertex 2.12 pixels
        // diagonally, which is 1.5 from each edge. The cap of 4 makes 6 pixels the furthest reach,
        // and ShapeRenderer::FootprintIn counts on that 6.
        const float scale = cosHalf > 0.25f ? 1 / cosHalf : 4.0f;
        // 1.5 px rather than 1: the software rasteriser snaps vertices, and a thinner fringe
        // drops out of whole rows.
        v.push_back(At(points[i].x + mx * scale * 1.5f, points[i].y + my * scale * 1.5f, clear));
    }
    // A convex inside as a strip zigzagging between the two chains from point 0, not a fan
    // from it: the same pixels (the triangles still part the polygon along shared edges), but
    // the software rasteriser walks each triangle's bounding box, and a fan's thin triangles
    // each span most of the polygon (a rounded panel's 60 of them, 60 times its area). A
    // concave outline keeps its fan, which is what it is drawn as.
    bool convex = true;
    for (int i = 0; i < n && convex; ++i) {
        const Vec2 &a = points[i], &b = points[(i + 1) % n], &c = points[(i + 2) % n];
        const double turn = static_cast<double>(b.x - a.x) * (c.y - b.y) -
                            static_cast<double>(b.y - a.y) * (c.x - b.x);
        // Multiplying by `side` makes the test work for both windings. Points in a straight line
        // turn by zero and still count as convex, as along the flat sides BandOutline produces.
        convex = turn * side >= 0;
    }
    if (!convex)
        for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
    // Five points give (0, 1, 4), (1, 3, 4) and (1, 2, 3): the ends close in by turns until they
    // are neighbours, after n - 2 triangles. A concave outline skips this loop, having its fan
    // already.
    for (int front = 0, back = n - 1, turn = 0; convex && back - front > 1; turn ^= 1) {
        if (turn == 0) {
            idx.insert(idx.end(), {front, front + 1, back});
            ++front;
        } else {
            idx.insert(idx.end(), {front, back - 1, back});
            --back;
        }
    }
    // Two triangles per edge join the solid outline to the fringe, and the alpha falls to zero
    // across them.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        idx.insert(idx.end(), {i, j, n + j, i, n + j, n + i});
    }
    return Made();
}

}  // namespace eng
