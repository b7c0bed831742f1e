#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace QVBaseCore {

// A burst of sparks where a ball passes a gate: on each ball that enters the object's trigger
// volume, an instance of the effect template `effectName` from the effect pool (QVEffictManager)
// plays at the ball's position. Instances are pooled, so a pour makes only as many as play at
// once; at most one burst per `interval` seconds of game time per gate, so a dense stream
// sparkles without stacking hundreds of bursts. Drawing only: the ball and the gate are left
// as they are.
class GateBurst : public eng::Component {
  public:
    std::string effectName = "effect_gate_burst";
    float interval = 0.06f;

    BC_COMPONENT(GateBurst)
    void Reflect(eng::FieldVisitor& v) override;
    void OnTriggerEnter(eng::Collider& other) override;

    // Whether a ball entering at game time `now` gets a burst (and, if so, counts it).
    bool Take(double now);

  private:
    double last_ = -1e9;
};

}  // namespace QVBaseCore
