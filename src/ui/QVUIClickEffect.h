#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {

// Plays the tap ripple "effect_tapwave_bowenanniu" from the effect pool under the node
// "SafeArea/Effects" of its object, at that node's origin, whenever the primary pointer goes
// down (also over buttons).
class QVUIClickEffect : public eng::Component {
  public:
    eng::Ref<eng::Transform> _effects;

    static constexpr const char* kEffectName = "effect_tapwave_bowenanniu";
    static constexpr int kEffectOrder = 200;

    BC_COMPONENT(QVUIClickEffect)
    void Awake() override;
    void Update() override;
};

}  // namespace QVBaseCore
