/*
 * Checks one-shot timers whose delay is given in seconds and kept as whole milliseconds.
 * StartTimmer returns a handle carrying delayMs, done and exception, while the action itself runs
 * from a later engine.Frame. The fixture's Record() collects the payloads in calls, so the order
 * and number of runs can be compared after each frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TimerCore.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace {

using QVBaseCore::TimerCore;

struct TimerCoreTest : ::testing::Test {
    eng::Engine engine;
    std::vector<int> calls;
    std::function<void(std::any)> Record() {
        // The payload must be an int, because any_cast throws on any other type.
        return [this](std::any p) { calls.push_back(std::any_cast<int>(p)); };
    }
};

TEST_F(TimerCoreTest, DelayIsTruncatedToWholeMilliseconds) {
    struct Case {
        float delay;
        int ms;
    };
    // 0.0015 s is 1.5 ms and gives 1. 0.7f lies just below 0.7, so 700 needs the product rounded
    // to float before it is cut; the exact 699.99999 would give 699.
    for (const Case c : {Case{0.0015f, 1}, Case{0.0005f, 0}, Case{0.7f, 700}, Case{2.0f, 2000},
                         Case{0.0f, 0}, Case{-1.0f, 0}})
        EXPECT_EQ(TimerCore::StartTimmer(c.delay, nullptr)->delayMs, c.ms) << c.delay;
}

TEST_F(TimerCoreTest, CallsTheActionOnceWhenItsMillisecondsHavePassed) {
    auto oneMs = TimerCore::StartTimmer(0.0015f, Record(), 1);
    auto zeroMs = TimerCore::StartTimmer(0.0005f, Record(), 2);
    EXPECT_TRUE(calls.empty());  // never inside the call that started it
    engine.Frame(0.0009);
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_TRUE(zeroMs->done);
    EXPECT_FALSE(oneMs->done);
    engine.Frame(0.0002);  // 1.1 ms in: past the truncated 1 ms, short of 1.5 ms
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    EXPECT_TRUE(oneMs->done);
    for (int i = 0; i < 5; ++i) engine.Frame(0.01);
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));  // once only
}

TEST_F(TimerCoreTest, RunsOnRealTimeEvenWhenTheGameIsFrozen) {
    engine.time().timeScale = 0;
    auto t = TimerCore::StartTimmer(0.05f, Record(), 3);
    // Two frames make 40 ms, short of the 50 ms asked for; the third reaches 60 ms.
    for (int i = 0; i < 2; ++i) engine.Frame(0.02);
    EXPECT_FALSE(t->done);
    engine.Frame(0.02);
    EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST_F(TimerCoreTest, AFailingActionIsStoredInTheHandleOnly) {
    const int errorsBefore = eng::Log::ErrorCount();
    auto t = TimerCore::StartTimmer(0.0f, [](std::any) { throw std::runtime_error("late"); });
    // Started after the failing timer and due in the same frame, so it shows that the exception
    // does not stop later timers.
    auto after = TimerCore::StartTimmer(0.0f, Record(), 4);
    auto none = TimerCore::StartTimmer(0.0f, nullptr);
    engine.Frame(0.001);
    EXPECT_TRUE(t->done);
    ASSERT_TRUE(t->exception);
    EXPECT_THROW(std::rethrow_exception(t->exception), std::runtime_error);
    EXPECT_EQ(eng::Log::ErrorCount(), errorsBefore);
    EXPECT_EQ(calls, (std::vector<int>{4}));
    EXPECT_TRUE(none->done);
    EXPECT_FALSE(none->exception);
}

}  // namespace
