#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

namespace {

using eng::PointerEvent;
using Type = PointerEvent::Type;

// What the listeners receive of a sequence of pointer events, with a capture that takes every
// event while `capturing` is set, switched on and off between events as the case says.
struct CaptureCase {
    const char* name;
    // Each step: 'c' capture on, 'r' capture off, 'd' down, 'm' move, 'u' up.
    const char* steps;
    const char* reachesListeners;
};

class InputCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(InputCaptureTest, ListenersSeeOnlyWhatNoCaptureTakesAndEveryPressTheySawEnds) {
    eng::Engine engine;
    auto& input = engine.AddSystem<eng::Input>();
    bool capturing = false;
    std::string seen;
    auto letter = [](const PointerEvent& e) {
        return e.type == Type::Down ? 'd' : e.type == Type::Move ? 'm' : 'u';
    };
    input.AddListener([&](const PointerEvent& e) { seen += letter(e); });
    const int id = input.AddCapture([&](const PointerEvent&) { return capturing; });
    for (const char* s = GetParam().steps; *s; ++s) {
        if (*s == 'c' || *s == 'r') {
            capturing = *s == 'c';
            continue;
        }
        const Type type = *s == 'd' ? Type::Down : *s == 'm' ? Type::Move : Type::Up;
        input.Push({type, 10, 20});
        engine.Frame(1.0 / 60);
    }
    EXPECT_EQ(seen, GetParam().reachesListeners);

    // Removed, the capture takes nothing more.
    input.RemoveListener(id);
    capturing = true;
    input.Push({Type::Down, 1, 1});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(seen.back(), 'd');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputCaptureTest,
    ::testing::Values(CaptureCase{"NoCapture", "dmu", "dmu"},
                      CaptureCase{"EverythingTaken", "cdmu", ""},
                      // A press that began below the layer ends there, its moves taken.
                      CaptureCase{"PressBeganBelow", "dcmu", "du"},
                      // A press that began on the layer does not end below it.
                      CaptureCase{"PressBeganOnTheLayer", "cdmrud", "d"},
                      CaptureCase{"LayerGone", "cdurdu", "du"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputKeysTest, AKeyIsHeldFromItsDownToItsUpAndAWholePressIsNeverHeld) {
    eng::Engine engine;
    auto& input = engine.AddSystem<eng::Input>();
    using K = eng::KeyEvent;
    int heard = 0;
    input.AddKeyListener([&heard](const K&) { ++heard; });
    struct Step {
        K event;
        bool held;
    };
    for (const Step& s :
         {Step{{"Left", K::Type::Down}, true}, Step{{"Left", K::Type::Down, true}, true},
          Step{{"Left", K::Type::Up}, false}, Step{{"Left", K::Type::Press}, false},
          Step{{"Left", K::Type::Up}, false}}) {
        input.PushKey(s.event);
        engine.Frame(1.0 / 60);
        EXPECT_EQ(input.KeyHeld("Left"), s.held);
        EXPECT_FALSE(input.KeyHeld("Right"));
    }
    EXPECT_EQ(heard, 5) << "every event reaches the listeners";
}

}  // namespace
