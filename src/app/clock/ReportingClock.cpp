/*
 * Wraps another clock and measures the time between its calls: each NextFrame closes the previous
 * frame, lets the inner clock wait, then opens the next.
 */
#include "app/clock/ReportingClock.h"

namespace QVBaseCore {

ReportingClock::ReportingClock(std::unique_ptr<FrameClock> inner,
                               std::function<double()> displayWaitSeconds)
    : inner_(std::move(inner)), waited_(std::move(displayWaitSeconds)) {}

double ReportingClock::NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ReportingClock::NextFrame(eng::Engine& engine) {
    Close();
    const double dt = inner_->NextFrame(engine);
    startMs_ = NowMs();
    waitedAtStart_ = waited_ ? waited_() : 0;
    inFrame_ = true;
    return dt;
}

void ReportingClock::Close() {
    // With no frame open nothing is added, so the first NextFrame and a repeated Close leave the
    // report unchanged.
    if (!inFrame_) return;
    inFrame_ = false;
    const double waitedMs = ((waited_ ? waited_() : 0) - waitedAtStart_) * 1000;
    report_.Add(startMs_, NowMs(), waitedMs);
}

}  // namespace QVBaseCore
