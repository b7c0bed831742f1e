/*
 * Builds one thick Chipmunk segment between each pair of successive points and sums the segments'
 * moments. ShapeMoment divides by the number of shapes, so it needs a chain that has been built.
 */
#include "engine/physics/SegmentChainCollider.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/PhysicsSpace.h"

namespace eng {

void SegmentChainCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("points", points);
    v.Field("radius", radius);
    v.Field("loop", loop);
}

void SegmentChainCollider::BuildShapes(const Frame& frame, Shapes& out) {
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<cpVect> v;
    v.reserve(n);
    for (const Vec3& p : points) v.push_back(frame.ToBody(p));
    const double r = std::fabs(radius) * frame.radiusScale;
    // Closing a chain of two points would only lay a second segment over the first.
    const bool closed = loop && n > 2;
    // Four points give three segments when open and four when closed, the last running from v[3]
    // back to v[0].
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const cpVect a = v[i], b = v[(i + 1) % n];
        cpShape* s = cpSegmentShapeNew(frame.body, a, b, r);
        // The points before and after, so contacts at the joints push along the chain.
        const cpVect prev = (i > 0 || closed) ? v[(i + n - 1) % n] : a;
        // At an open end the segment's own endpoint stands in for the missing neighbour. In a
        // closed chain of four, segment 3 gets v[2] before it and v[1] after it.
        const cpVect next = (i + 2 < n || closed) ? v[(i + 2) % n] : b;
        cpSegmentShapeSetNeighbors(s, prev, next);
        out.push_back(s);
    }
}

double SegmentChainCollider::ShapeMoment(double mass) const {
    // Each segment gets an equal share of the mass, whatever its length.
    const double share = mass / static_cast<double>(shapes().size());
    double sum = 0;
    for (const cpShape* s : shapes())
        sum += cpMomentForSegment(share, cpSegmentShapeGetA(s), cpSegmentShapeGetB(s),
                                  cpSegmentShapeGetRadius(s));
    return sum;
}

}  // namespace eng
