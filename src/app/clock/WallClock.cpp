/*
 * Steps by the steady clock, which changes to the system's time can't move.
 */
#include "app/clock/WallClock.h"

#include <algorithm>

namespace QVBaseCore {

double WallClock::NextFrame(eng::Engine&) {
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::min(std::chrono::duration<double>(now - last_).count(), kLongestFrame);
    // Time beyond the cap is dropped, not carried into later frames.
    last_ = now;
    return dt;
}

}  // namespace QVBaseCore
