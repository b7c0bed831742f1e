#pragma once

#include <chrono>

#include "app/clock/FrameClock.h"

namespace QVBaseCore {

// A window's run: each frame lasts the real time since the previous one, bounded so a stall
// (a dragged window) can't flood the loop with catching up.
class WallClock final : public FrameClock {
  public:
    static constexpr double kLongestFrame = 0.1;

    WallClock() : last_(std::chrono::steady_clock::now()) {}
    double NextFrame(eng::Engine& engine) override;

  private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace QVBaseCore
