#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/clock/FrameReport.h"
#include "app/clock/ReportingClock.h"
#include "engine/scene/Engine.h"

namespace QVBaseCore {
namespace {

struct Frame {
    double start, end, waited;
};

// Intervals run start to start; work is a frame's length less its wait for the display,
// never below zero (a wait measured a little past the frame's end).
TEST(FrameReportTest, LineFromFrames) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        const char* line;
    } cases[] = {
        {"none", {}, "frames: 0"},
        {"one",
         {{0, 5, 1}},
         "frames: 1, interval none; work median 4.00 ms, p99 4.00 ms, max 4.00 ms"},
        {"three",
         {{0, 10, 6}, {16, 30, 2}, {50, 52, 3}},
         "frames: 3, interval median 16.00 ms, p99 34.00 ms, max 34.00 ms; work median 4.00 ms, "
         "p99 12.00 ms, max 12.00 ms"},
    };
    for (const Case& c : cases) {
        FrameReport report;
        for (const Frame& f : c.frames) report.Add(f.start, f.end, f.waited);
        EXPECT_EQ(report.Line(), c.line) << c.name;
    }
}

// A paced clock's wait before a frame and the display's wait inside it are both not work,
// and both are in the interval.
class SleepingClock final : public FrameClock {
  public:
    double NextFrame(eng::Engine&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return kVirtualFrame;
    }
};

TEST(ReportingClockTest, WaitsAreNotWork) {
    double displayWait = 0;
    ReportingClock clock(std::make_unique<SleepingClock>(), [&] { return displayWait; });
    eng::Engine engine;
    for (int i = 0; i < 4; ++i) {
        clock.NextFrame(engine);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        displayWait += 0.010;
    }
    clock.Close();
    clock.Close();  // a second close adds nothing
    const FrameReport& report = clock.report();
    EXPECT_EQ(report.frames(), 4);
    EXPECT_GE(report.intervals().Percentile(1), 20.0);
    EXPECT_LT(report.work().Percentile(100), 10.0);
}

}  // namespace
}  // namespace QVBaseCore
