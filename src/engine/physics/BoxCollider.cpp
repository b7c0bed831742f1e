#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PolygonCollider.h"

namespace eng {

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("size", size);
}

void BoxCollider::BuildShapes(const Frame& frame, Shapes& out) {
    const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    const cpVect v[4] = {frame.ToBody({-hx, -hy}), frame.ToBody({hx, -hy}), frame.ToBody({hx, hy}),
                         frame.ToBody({-hx, hy})};
    // The hull puts the corners in the counter-clockwise order Chipmunk needs, whatever a
    // mirrored scale did to them.
    cpVect hull[4];
    const int n = cpConvexHull(4, v, hull, nullptr, 0);
    if (n < 3) return;  // a box of zero width or height: nothing to collide with
    out.push_back(cpPolyShapeNewRaw(frame.body, n, hull, 0));
}

double BoxCollider::ShapeMoment(double mass) const {
    return PolygonMoment(shapes().front(), mass);
}

}  // namespace eng
