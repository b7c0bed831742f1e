#pragma once

#include <optional>
#include <string>

#include "app/clock/FrameTimes.h"

namespace QVBaseCore {

// The closing report's frame line for a run that shows its frames (a window, a page): how
// evenly the frames come, start to start, and how much of each is the game's own work, its
// length less the time spent waiting for the display to take the frame.
class FrameReport {
  public:
    // One frame from `startMs` to `endMs` (any steady clock, in milliseconds), of which
    // `waitedMs` went to waiting for the display. Frames are added in order.
    void Add(double startMs, double endMs, double waitedMs);
    long long frames() const { return static_cast<long long>(work_.count()); }
    const FrameTimes& intervals() const { return intervals_; }
    const FrameTimes& work() const { return work_; }
    // "frames: N, interval median A ms, p99 B ms, max C ms; work median D ms, p99 E ms, max F
    // ms" (an interval needs two frames: with one, "interval none"; with none, "frames: 0").
    std::string Line() const;

  private:
    FrameTimes intervals_;
    FrameTimes work_;
    std::optional<double> lastStart_;
};

}  // namespace QVBaseCore
