#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "app/clock/FrameClock.h"
#include "app/clock/FrameReport.h"

namespace QVBaseCore {

// Times the frames of another clock's run for the frame report: a frame runs from the end of
// one NextFrame() to the start of the next (what the clock itself waits is between frames),
// and its wait for the display is what `displayWaitSeconds`, a running total, grew by.
class ReportingClock final : public FrameClock {
  public:
    ReportingClock(std::unique_ptr<FrameClock> inner, std::function<double()> displayWaitSeconds);
    double NextFrame(eng::Engine& engine) override;
    // Ends the frame in progress (the run's last); later frames start a new one.
    void Close();
    const FrameReport& report() const { return report_; }

  private:
    static double NowMs();

    std::unique_ptr<FrameClock> inner_;
    std::function<double()> waited_;
    FrameReport report_;
    bool inFrame_ = false;
    double startMs_ = 0;
    double waitedAtStart_ = 0;
};

}  // namespace QVBaseCore
