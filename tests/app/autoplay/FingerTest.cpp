#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/autoplay/Finger.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace {

using QVBaseCore::Finger;
using Type = eng::PointerEvent::Type;

constexpr float kFrame = 1.0f / 60;

// The events of each frame while the finger plays its gesture to the end.
std::vector<std::vector<eng::PointerEvent>> Play(Finger& finger, eng::Input& input,
                                                 float frame = kFrame) {
    std::vector<std::vector<eng::PointerEvent>> frames;
    for (int i = 0; i < 1000 && !finger.idle(); ++i) {
        finger.Advance(frame, input);
        frames.emplace_back();
        for (const auto& e : input.pending())
            frames.back().push_back(std::get<eng::PointerEvent>(e));
        input.FrameStart();  // hands the frame's events out, empties the queue
    }
    EXPECT_TRUE(finger.idle()) << "the gesture ends";
    return frames;
}

struct DragCase {
    const char* name;
    std::vector<float> slides;  // one Slide each, with a rest between
    float speed;
    float frame;
    bool eased;  // slow enough for the path's own steps, not the longest one, to set the pace
};

class FingerDragTest : public ::testing::TestWithParam<DragCase> {};

// What a drag moves the cup by is the pointer's movement after the event that started the drag
// (the first one past the threshold): each slide must add exactly its length to it, in steps
// no longer than a finger's, one position a frame, easing in and out.
TEST_P(FingerDragTest, EachSlideMovesTheDragByItsLengthInFingerSteps) {
    const DragCase& c = GetParam();
    eng::Engine engine;
    auto& input = engine.AddSystem<eng::Input>();
    Finger finger;
    finger.Touch({270, 480, 0});
    finger.Hold(0.05f);
    for (float dx : c.slides) {
        finger.Slide(dx, c.speed);
        finger.Hold(0.1f);
    }
    finger.Lift();
    const auto frames = Play(finger, input, c.frame);

    ASSERT_FALSE(frames.empty());
    ASSERT_EQ(frames.front().size(), 1u);
    EXPECT_EQ(frames.front()[0].type, Type::Down);
    ASSERT_EQ(frames.back().size(), 1u);
    EXPECT_EQ(frames.back()[0].type, Type::Up);
    const float pressX = frames.front()[0].x;
    float last = pressX, dragFrom = NAN, biggest = 0, firstStep = NAN;
    int moves = 0;
    for (const auto& events : frames) {
        int movesThisFrame = 0;
        for (const eng::PointerEvent& e : events) {
            if (e.type != Type::Move) continue;
            ++moves;
            ++movesThisFrame;
            const float step = std::abs(e.x - last);
            EXPECT_LE(step, Finger::kMaxStep);
            EXPECT_EQ(e.y, 480);
            if (std::isnan(firstStep)) firstStep = step;
            biggest = std::max(biggest, step);
            last = e.x;
            if (std::isnan(dragFrom) && std::abs(e.x - pressX) >= finger.dragThreshold)
                dragFrom = e.x;
        }
        EXPECT_LE(movesThisFrame, 1);
    }
    float total = 0;
    for (float dx : c.slides) total += dx;
    ASSERT_FALSE(std::isnan(dragFrom)) << "the press became a drag";
    EXPECT_NEAR(last - dragFrom, total, 1e-3);
    EXPECT_EQ(frames.back()[0].x, last) << "it lifts where it stopped";
    EXPECT_GT(moves, 3) << "a hand's drag, not a jump";
    if (c.eased) {
        EXPECT_LT(firstStep, biggest / 2) << "it sets out slowly";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FingerDragTest,
    ::testing::Values(DragCase{"Right", {100}, 800, kFrame, true},
                      DragCase{"Left", {-150}, 1200, kFrame, true},
                      DragCase{"AShortOne", {12}, 300, kFrame, true},
                      DragCase{"AFastFlickIsHeldToTheLongestStep", {300}, 9000, kFrame, false},
                      DragCase{"ALongFrame", {200}, 900, 0.1f, false},
                      DragCase{"ASecondSlideCorrects", {120, -30}, 600, kFrame, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The eased path's last point is computed: however fast and far it goes, from a start that
// made a drag stall once, a slide must reach its end exactly and the finger lift (a drag that
// never lifts holds the automatic player up for the rest of the run).
TEST(FingerTest, EverySlideEndsWhateverItsSpeedAndLength) {
    eng::Engine engine;
    auto& input = engine.AddSystem<eng::Input>();
    int stuck = 0;
    for (float speed = 400.0f; speed <= 1200.0f; speed += 10.0f)
        for (float dx = -240.0f; dx < -230.0f; dx += 0.0713f) {
            Finger finger;
            finger.Touch({397.36978f, 480, 0});
            finger.Hold(0.05f);
            finger.Slide(dx, speed);
            finger.Lift();
            for (int i = 0; i < 600 && !finger.idle(); ++i) {
                finger.Advance(kFrame, input);
                input.FrameStart();
            }
            stuck += !finger.idle();
        }
    EXPECT_EQ(stuck, 0) << "slides that never reached their end";
}

TEST(FingerTest, ATapTouchesHoldsAndLiftsInPlace) {
    eng::Engine engine;
    auto& input = engine.AddSystem<eng::Input>();
    Finger finger;
    finger.Touch({100, 200, 0});
    finger.Hold(0.1f);
    finger.Lift();
    const auto frames = Play(finger, input);
    // Down in the first frame, up six frames (0.1 s) later, nothing between.
    ASSERT_EQ(frames.size(), 7u);
    ASSERT_EQ(frames.front().size(), 1u);
    EXPECT_EQ(frames.front()[0].type, Type::Down);
    for (size_t i = 1; i + 1 < frames.size(); ++i) EXPECT_TRUE(frames[i].empty()) << i;
    ASSERT_EQ(frames.back().size(), 1u);
    EXPECT_EQ(frames.back()[0].type, Type::Up);
    EXPECT_EQ(frames.back()[0].x, 100);
    EXPECT_EQ(frames.back()[0].y, 200);
}

}  // namespace
