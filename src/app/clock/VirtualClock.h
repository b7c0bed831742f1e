#pragma once

#include "app/clock/FrameClock.h"

namespace QVBaseCore {

// Headless runs: every frame is 1/60 s, as fast as the machine goes, so a seed always gives
// the same run.
class VirtualClock final : public FrameClock {
  public:
    double NextFrame(eng::Engine&) override { return kVirtualFrame; }
};

}  // namespace QVBaseCore
