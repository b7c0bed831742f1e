#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace QVBaseCore {

// Sits on an effect's root and tells when the effect has ended: it picks the particle system
// that runs longest and listens for its stop. An effect with a looping system ends only when
// its object is deactivated.
class QVEffictAutoDestory : public eng::Component {
  public:
    using Handler = std::function<void(QVEffictAutoDestory&)>;
    // Called when the effect has ended or its object was deactivated.
    std::vector<Handler> OnStopped;
    // Called when its object is destroyed.
    std::vector<Handler> OnDestory;

    // The running time of the longest system (start delay plus its duration or lifetime), -1
    // when a counted system loops, 0 when none counts (inactive or emission off). Attaches
    // the stop listener to the chosen system.
    float ParticleSystemLength();
    void OnChildPlayEnd();

    BC_COMPONENT(QVEffictAutoDestory)
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace QVBaseCore
