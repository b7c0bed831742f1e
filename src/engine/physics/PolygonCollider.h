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

  protected:
    void BuildShapes(const Frame& frame, Shapes& out) override;
    double ShapeMoment(double mass) const override;
};

}  // namespace eng
