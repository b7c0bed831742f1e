#pragma once

#include "engine/scene/Component.h"

namespace QVBaseCore {

// Plays by itself for headless runs: drops once per view as soon as the view is ready (both
// views placed and the camera settled on the current one), the way a tap would.
class AutoPlayer : public eng::Component {
  public:
    void Update() override;

    int drops() const { return _drops; }

  private:
    int _drops = 0;
};

}  // namespace QVBaseCore
