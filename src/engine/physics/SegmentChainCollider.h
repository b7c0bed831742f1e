#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

// A chain of thick line segments through `points` (local units, plus `offset`): walls, cup
// outlines, slopes. `radius` is half the thickness (scaled like a circle's); `loop` also joins
// the last point to the first. Neighbouring segments are linked so balls roll over the joints
// without catching. Fewer than two points make no shape.
class SegmentChainCollider : public Collider {
  public:
    std::vector<Vec3> points;
    float radius = 0.01f;
    bool loop = false;

    BC_COMPONENT(SegmentChainCollider)
    void Reflect(FieldVisitor& v) override;

  protected:
    void BuildShapes(const Frame& frame, Shapes& out) override;
    double ShapeMoment(double mass) const override;
};

}  // namespace eng
