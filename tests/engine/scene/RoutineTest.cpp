/*
 * Steps an engine by fixed 1/60 s frames and checks when coroutines started on a component resume
 * and when they end. The Runner's routines write the current frame number into marks, so a test
 * can read off the frame at which a point was reached, or just how often. RoutineTest supplies the
 * engine, one Runner and a Frames helper that advances time, not to be confused with the Runner's
 * coroutine of the same name.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using eng::Engine;
using eng::GameObject;

constexpr double kFrame = 1.0 / 60;

struct Runner : eng::Component {
    std::vector<long long> marks;  // frame numbers at which the routine passed a point
    eng::Routine Waits(float seconds, bool real) {
        marks.push_back(Engine::Current().time().frameCount);
        if (real) {
            co_await eng::WaitRealSeconds(seconds);
        } else {
            co_await eng::WaitSeconds(seconds);
        }
        marks.push_back(Engine::Current().time().frameCount);
    }
    eng::Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            marks.push_back(Engine::Current().time().frameCount);
            co_await eng::NextFrame();
        }
    }
    eng::Routine Until(const bool* flag) {
        // The routine keeps only the pointer, so the flag itself must outlive the wait.
        co_await eng::WaitUntil([flag] { return *flag; });
        marks.push_back(Engine::Current().time().frameCount);
    }
    eng::Routine Fails() {
        co_await eng::NextFrame();
        throw std::runtime_error("routine failure");
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Create is given no engine and relies on the current one, so the engine member has to be
    // declared first.
    Runner* runner = GameObject::Create("r")->AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    engine.Frame(kFrame);
    runner->StartRoutine(runner->Frames(3));
    EXPECT_EQ(runner->marks, (std::vector<long long>{1}));
    Frames(2);
    EXPECT_EQ(runner->marks, (std::vector<long long>{1, 2, 3}));
}

TEST_F(RoutineTest, GameSecondsWaitEndsOnTheExactFrameAndFreezesAtScaleZero) {
    engine.Frame(kFrame);
    runner->StartRoutine(runner->Waits(0.1f, false));
    Frames(5);
    EXPECT_EQ(runner->marks.size(), 1u);
    // 0.1 s is six frames, so a wait begun in frame 1 ends in frame 7; 0.1f lies slightly above
    // 0.1 and must not cost a seventh frame.
    Frames(1);
    EXPECT_EQ(runner->marks, (std::vector<long long>{1, 7}));

    runner->marks.clear();
    runner->StartRoutine(runner->Waits(0.1f, false));
    engine.time().timeScale = 0;
    Frames(20);
    EXPECT_EQ(runner->marks.size(), 1u);
    runner->StartRoutine(runner->Waits(0.1f, true));  // real time goes on
    Frames(6);
    // Three marks: the frozen game wait's start, then the real wait's start and end.
    EXPECT_EQ(runner->marks.size(), 3u);
}

TEST_F(RoutineTest, WaitUntilThatAlreadyHoldsDoesNotSuspend) {
    bool flag = true;
    runner->StartRoutine(runner->Until(&flag));
    EXPECT_EQ(runner->marks.size(), 1u);
    flag = false;
    runner->StartRoutine(runner->Until(&flag));
    Frames(3);
    EXPECT_EQ(runner->marks.size(), 1u);
    flag = true;
    Frames(1);
    EXPECT_EQ(runner->marks.size(), 2u);
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndByDestruction) {
    auto h = runner->StartRoutine(runner->Frames(100));
    Frames(2);
    runner->StopRoutine(h);
    Frames(2);
    EXPECT_EQ(runner->marks.size(), 3u);

    runner->StartRoutine(runner->Frames(100));
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    // Reactivating does not revive the routine: the fourth mark is from its start, and these
    // frames add none.
    Frames(2);
    EXPECT_EQ(runner->marks.size(), 4u);

    runner->StartRoutine(runner->Frames(100));
    GameObject::Destroy(runner->gameObject());
    Frames(2);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndDropped) {
    // The error count is not the test's own, so only its growth is checked.
    const int errors = eng::Log::ErrorCount();
    runner->StartRoutine(runner->Fails());
    Frames(2);
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, TimersRunOnTheRealClock) {
    int calls = 0;
    engine.After(0.05, [&] { ++calls; });
    engine.time().timeScale = 0;
    Frames(2);
    EXPECT_EQ(calls, 0);
    // Two frames are 0.033 s and four are 0.067 s, so the checks stay clear of rounding at exactly
    // 0.05 s.
    Frames(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
