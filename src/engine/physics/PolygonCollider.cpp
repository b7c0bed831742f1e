/*
 * Turns the authored points into one convex Chipmunk polygon in body coordinates and derives the
 * moment of inertia from that built shape, not from the points.
 */
#include "engine/physics/PolygonCollider.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/scene/GameObject.h"

namespace eng {

void PolygonCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("points", points);
}

void PolygonCollider::BuildShapes(const Frame& frame, Shapes& out) {
    std::vector<cpVect> verts;
    verts.reserve(points.size());
    for (const Vec3& p : points) verts.push_back(frame.ToBody(p));
    // A hull has at most as many vertices as its input, so this size is enough for the result.
    std::vector<cpVect> hull(verts.size());
    const int n = verts.empty() ? 0
                                : cpConvexHull(static_cast<int>(verts.size()), verts.data(),
                                               hull.data(), nullptr, 0);
    // Points on one line, such as (0,0), (1,0), (2,0), enclose no area and leave `out` empty.
    if (n < 3 || std::fabs(cpAreaForPoly(n, hull.data(), 0)) < 1e-12) {
        Log::Error("PolygonCollider of " + gameObject()->name() +
                   ": needs three points that enclose an area");
        return;
    }
    // The raw constructor computes no hull itself: it relies on the convex, counterclockwise order
    // that cpConvexHull produces.
    out.push_back(cpPolyShapeNewRaw(frame.body, n, hull.data(), 0));
}

double PolygonMoment(const cpShape* shape, double mass) {
    const int n = cpPolyShapeGetCount(shape);
    std::vector<cpVect> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = cpPolyShapeGetVert(shape, i);
    return cpMomentForPoly(mass, n, v.data(), cpvzero, cpPolyShapeGetRadius(shape));
}

double PolygonCollider::ShapeMoment(double mass) const {
    // Needs a built shape, because front() of an empty list is undefined.
    return PolygonMoment(shapes().front(), mass);
}

}  // namespace eng
