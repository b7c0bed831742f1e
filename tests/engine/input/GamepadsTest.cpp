/*
 * Drives the engine's gamepad handling through a virtual SDL joystick, with no hardware or visible
 * window. A test sets buttons and axes on the joystick, then Pump carries them through SDL's queue
 * and the window events into the input system, and returns the pad events, which Text turns into a
 * string to compare. A newly plugged pad counts as connected only after a pump, so Plug is
 * followed by Pump before anything is expected of it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/WindowEvents.h"
#include "engine/scene/Engine.h"

namespace {

using Type = eng::PadEvent::Type;

// A pad on SDL's virtual joystick driver, under the dummy video driver: plugged in, pressed,
// leant on, rumbled and pulled out as a person's pad would be.
class GamepadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the video subsystem starts, because SDL picks its driver at that moment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(eng::Gamepads::Start());
        input = &engine.AddSystem<eng::Input>();
    }
    void TearDown() override {
        // Null when the test has already closed the handle itself, as the pulled-out pad does, so
        // it isn't closed twice.
        if (joystick) SDL_JoystickClose(joystick);
        eng::Gamepads::CloseAll();
        unsetenv("SDL_VIDEODRIVER");
    }
    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // SDL takes a plain function pointer for Rumble, so the lambda can't capture; the vector
        // reaches it through userdata and has to outlive the attached pad.
        desc.userdata = &rumbles;
        desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
            // Both motors go into one number: two at half strength, about 32767 each, add up to
            // nearly 0xFFFF.
            static_cast<std::vector<int>*>(userdata)->push_back(low + high);
            return 0;
        };
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        // The test's own handle, used to set the pad's state; it is closed apart from the pads the
        // engine opens.
        joystick = SDL_JoystickOpen(device);
        ASSERT_TRUE(joystick) << SDL_GetError();
    }
    // The pad events one pump of the window's queue pushes.
    std::vector<eng::PadEvent> Pump() {
        // Makes SDL read the values just set on the virtual pad, so that their events are there to
        // be pumped.
        SDL_JoystickUpdate();
        eng::WindowEvents::Pump(*input, std::nullopt);
        std::vector<eng::PadEvent> pads;
        for (const auto& e : input->pending())
            if (const auto* pad = std::get_if<eng::PadEvent>(&e)) pads.push_back(*pad);
        // Comes after the copying: starting the frame consumes what is pending, so the next pump
        // returns just what is new.
        input->FrameStart();
        return pads;
    }

    eng::Engine engine;
    eng::Input* input = nullptr;
    // The index SDL gave the attached pad, needed to detach it; -1 until one is plugged in.
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    std::vector<int> rumbles;
};

// One "kind name;" for each event, in order, with a value for axes. The value is cut to five
// characters, not rounded, so -0.380000 reads "-0.38" and 1.000000 reads "1.000".
std::string Text(const std::vector<eng::PadEvent>& events) {
    std::string text;
    for (const auto& e : events) {
        text += e.type == Type::Down ? "down " : e.type == Type::Up ? "up " : "axis ";
        text += e.name;
        if (e.type == Type::Axis) {
            text += ' ';
            text += std::to_string(e.value).substr(0, 5);
        }
        text += ";";
    }
    return text;
}

TEST_F(GamepadsTest, APluggedPadsButtonsAndStickBecomePadEventsNamedAsSdlNamesThem) {
    Plug();
    Pump();
    ASSERT_EQ(eng::Gamepads::Connected(), 1) << "opened when plugged in";

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(Text(Pump()), "down a;");
    EXPECT_TRUE(input->PadHeld("a"));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    // Two changes made between pumps arrive as two events in a single pump.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(Text(Pump()), "up a;down start;");

    // Half-way over: the dead zone taken off and rounded; a drift inside it reads as rest,
    // and a rest that doesn't change says nothing.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -16384);
    EXPECT_EQ(Text(Pump()), "axis leftx -0.38;");
    EXPECT_FLOAT_EQ(input->PadAxis("leftx"), -0.38f);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    EXPECT_EQ(Text(Pump()), "axis leftx 0.000;");
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -2000);
    EXPECT_EQ(Text(Pump()), "");
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(Text(Pump()), "axis leftx 1.000;");
}

TEST_F(GamepadsTest, APadPulledOutMidPressLetsGoOfWhatItHeld) {
    Plug();
    Pump();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pump();
    ASSERT_TRUE(input->PadHeld("dpleft"));
    // The test lets go of its handle first and clears it, so TearDown doesn't close it again.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    const std::string released = Text(Pump());
    // Searched for rather than compared whole, so the order in which the button and the axis are
    // released doesn't matter.
    EXPECT_NE(released.find("up dpleft;"), std::string::npos) << released;
    EXPECT_NE(released.find("axis leftx 0.000;"), std::string::npos) << released;
    EXPECT_EQ(eng::Gamepads::Connected(), 0);
    EXPECT_FALSE(input->PadHeld("dpleft"));
    EXPECT_EQ(input->PadAxis("leftx"), 0);
    // Plugged in again, it plays again.
    Plug();
    Pump();
    EXPECT_EQ(eng::Gamepads::Connected(), 1);
}

TEST_F(GamepadsTest, RumbleReachesEveryOpenPad) {
    EXPECT_EQ(eng::Gamepads::Rumble(1, 100), 0) << "no pad, nothing rumbled";
    Plug();
    Pump();
    // The result is the number of pads rumbled: 0 before one is plugged in, 1 now.
    EXPECT_EQ(eng::Gamepads::Rumble(0.5f, 100), 1);
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_NEAR(rumbles[0], 0xFFFF, 2) << "both motors at half strength";
}

// Names match in either case and come back in SDL's lower case. An unknown or empty name gives an
// empty string, and so does a button's name asked for as an axis.
TEST(GamepadNamesTest, SdlsOwnSpellingOrNothing) {
    EXPECT_EQ(eng::Gamepads::ButtonName("A"), "a");
    EXPECT_EQ(eng::Gamepads::ButtonName("dpleft"), "dpleft");
    EXPECT_EQ(eng::Gamepads::ButtonName("jump"), "");
    EXPECT_EQ(eng::Gamepads::ButtonName(""), "");
    EXPECT_EQ(eng::Gamepads::AxisName("LEFTX"), "leftx");
    EXPECT_EQ(eng::Gamepads::AxisName("a"), "");
}

}  // namespace
