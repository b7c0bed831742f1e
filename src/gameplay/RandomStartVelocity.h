#pragma once

#include "engine/scene/Component.h"

namespace QVBaseCore {

// A developer tool for stress scenes: when its object starts, the object's Rigidbody gets a
// velocity drawn uniformly from [minX, maxX] x [minY, maxY] (units per second) by the
// engine's seeded generator. A range given the wrong way round, or an object without a
// Rigidbody, is logged as an error and the velocity is left alone.
class RandomStartVelocity : public eng::Component {
  public:
    BC_COMPONENT(RandomStartVelocity)

    float minX = -1;
    float maxX = 1;
    float minY = 0;
    float maxY = 0;

    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace QVBaseCore
