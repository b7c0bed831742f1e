/*
 * Returns a constant step, sleeping until each frame is due.
 */
#include "app/clock/PacedClock.h"

#include <thread>

#include "engine/scene/Engine.h"

namespace QVBaseCore {

double PacedClock::NextFrame(eng::Engine& engine) {
    const long long next = engine.time().frameCount + 1;
    // Counted from the start, not the previous frame, so oversleeping doesn't accumulate.
    const auto due = start_ + std::chrono::duration<double>(next * kVirtualFrame);
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
    return kVirtualFrame;
}

}  // namespace QVBaseCore
