#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

// A convex polygon through `points` (local units, plus `offset`). The shape is the convex hull
// of the points: concave input is filled in to its hull (split a concave outline into several
// PolygonColliders, or use a SegmentChainCollider for walls). Fewer than three distinct points
// make no shape, and the problem is logged.
class PolygonCollider : public Collider {
  public:
    std::vector<Vec3> points;

    BC_COMPONENT(PolygonCollider)
    void Reflect(FieldVisitor& v) override;

    // Moment of inertia of a polygon shape about its body's centre.
    static double MomentOf(const cpShape* shape, double mass);

  protected:
    void BuildShapes(cpBody* body, const Frame& frame, std::vector<cpShape*>& out) override;
    double ShapeMoment(double mass) const override;
};

}  // namespace eng
