#include <gtest/gtest.h>

#include "app/clock/FrameTimes.h"

namespace QVBaseCore {
namespace {

// The browser build's closing report quotes these: nearest rank, so a quoted time is one a
// frame really took, and one slow frame in a hundred shows at p99.
TEST(FrameTimesTest, PercentilesAreNearestRank) {
    FrameTimes times;
    for (int i = 1; i <= 100; ++i) times.Add(i == 100 ? 50.0 : 16.0 + i / 100.0);
    struct Case {
        double p;
        double ms;
    } cases[] = {{50, 16.50}, {99, 16.99}, {100, 50.0}, {1, 16.01}, {0, 16.01}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(times.Percentile(c.p), c.ms) << c.p;
    EXPECT_EQ(times.Summary(), "median 16.50 ms, p99 16.99 ms, max 50.00 ms");
}

TEST(FrameTimesTest, OneOrNoSample) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(50), 0);
    EXPECT_EQ(times.Summary(), "no frames");
    times.Add(20);
    EXPECT_EQ(times.Percentile(1), 20);
    EXPECT_EQ(times.Percentile(99), 20);
}

}  // namespace
}  // namespace QVBaseCore
