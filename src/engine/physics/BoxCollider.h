#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A rectangle of `size` (width, height in local units) centred on the object's position plus
// `offset`, turned with the object's planar angle.
class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 0};

    BC_COMPONENT(BoxCollider)
    void Reflect(FieldVisitor& v) override;

  protected:
    void BuildShapes(const Frame& frame, Shapes& out) override;
    double ShapeMoment(double mass) const override;
};

}  // namespace eng
