#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace QVBaseCore {

class CupBase;

// Plays by itself for headless runs: drops once per view as soon as the view is ready (both
// views placed and the camera settled on the current one), the way a tap would. When it
// steers, it first moves the current cup so that its pour falls on the view's best multiplier
// (the largest one that no take-away gate covers from above), the way a drag would.
class AutoPlayer : public eng::Component {
  public:
    bool steer = false;

    void Update() override;

    int drops() const { return _drops; }

    // The world x the cup should be at for its pour to fall on the best multiplier of `view`,
    // or the cup's own x when there is none worth aiming at.
    static float AimFor(const CupBase& cup, const eng::GameObject& view);

  private:
    int _drops = 0;
    eng::Ref<CupBase> _ready;  // the cup whose reaction time is drawn
    float _dropAt = 0;         // game time from which that cup may be moved and dropped
    eng::Ref<CupBase> _aimed;  // the cup already moved for its drop
    float _aimedAt = 0;        // game time of that move
};

}  // namespace QVBaseCore
