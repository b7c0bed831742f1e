/*
 * Turns each frame's timestamps into a start-to-start interval and a working time, then formats
 * both as one line.
 */
#include "app/clock/FrameReport.h"

#include <fmt/format.h>

#include <algorithm>

namespace QVBaseCore {

void FrameReport::Add(double startMs, double endMs, double waitedMs) {
    // The first frame has no predecessor, so N frames give N-1 intervals.
    if (lastStart_) intervals_.Add(std::max(0.0, startMs - *lastStart_));
    lastStart_ = startMs;
    work_.Add(std::max(0.0, endMs - startMs - waitedMs));
}

std::string FrameReport::Line() const {
    if (frames() == 0) return "frames: 0";
    return fmt::format("frames: {}, interval {}; work {}", frames(),
                       intervals_.count() > 0 ? intervals_.Summary() : "none", work_.Summary());
}

}  // namespace QVBaseCore
