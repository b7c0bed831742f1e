/*
 * Builds a single Chipmunk circle for the base collider and derives its moment of inertia from it.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/PhysicsSpace.h"

namespace eng {

void CircleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("radius", radius);
}

void CircleCollider::BuildShapes(const Frame& frame, Shapes& out) {
    const double r = std::fabs(radius) * frame.radiusScale;
    out.push_back(cpCircleShapeNew(frame.body, r, frame.ToBody({})));
}

double CircleCollider::ShapeMoment(double mass) const {
    // The built shape already includes scale and offset. Collider::Moment rules out an empty list,
    // which front() needs.
    const cpShape* s = shapes().front();
    return cpMomentForCircle(mass, 0, cpCircleShapeGetRadius(s), cpCircleShapeGetOffset(s));
}

}  // namespace eng
