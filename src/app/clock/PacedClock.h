#pragma once

#include <chrono>

#include "app/clock/FrameClock.h"

namespace QVBaseCore {

// A recorded run in a window: the virtual clock's fixed frame, each frame waiting for its
// time on the wall clock, so the replay (headless, on the virtual clock) steps through the
// very same frames.
class PacedClock final : public FrameClock {
  public:
    PacedClock() : start_(std::chrono::steady_clock::now()) {}
    double NextFrame(eng::Engine& engine) override;

  private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace QVBaseCore
