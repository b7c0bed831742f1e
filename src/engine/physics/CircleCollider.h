#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A disc of `radius` (local units) around the object's position plus `offset`.
class CircleCollider : public Collider {
  public:
    float radius = 0.5f;

    BC_COMPONENT(CircleCollider)
    void Reflect(FieldVisitor& v) override;

  protected:
    void BuildShapes(const Frame& frame, Shapes& out) override;
    double ShapeMoment(double mass) const override;
};

}  // namespace eng
