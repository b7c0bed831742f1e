#pragma once

#include <string>

union SDL_Event;

namespace eng {

class Input;

// The game controllers plugged into the machine, through SDL's game-controller API: pads are
// opened as they are plugged in and closed as they are pulled out, at any time of the run.
// Their buttons and sticks become PadEvents, named as SDL names them:
//   a button going down or up          PadEvent Down / Up, e.g. "a", "start", "dpleft"
//   a stick or trigger moving          PadEvent Axis, e.g. "leftx" -0.5
// Axis values are scaled to -1..1 (triggers 0..1) outside a dead zone (kDeadZone, where a
// resting stick drifts; read as 0) and rounded to kAxisStep, and only a change is reported,
// so a resting pad is silent and a recorded run stays short. A pad pulled out mid-press lets
// go of what it held (its buttons come up, its axes return to 0), so nothing steers on.
// Main thread only, like SDL's event queue.
class Gamepads {
  public:
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kAxisStep = 0.01f;

    // Starts SDL's game-controller subsystem (once; pads already plugged in are then
    // announced as if plugged in). False, logged once, when SDL can't start it.
    static bool Start();
    // Handles `e` when it is a controller's event (plugged in or out, button, axis) and pushes
    // what it means into `input`; false for any other event.
    static bool Handle(const SDL_Event& e, Input& input);
    // Pads open now.
    static int Connected();
    // Rumbles every open pad for `milliseconds` at `strength` (0..1, both motors); the number
    // of pads that took it (a pad without motors refuses).
    static int Rumble(float strength, int milliseconds);
    // Closes every pad (tests, and before SDL quits).
    static void CloseAll();

    // SDL's own spelling of a game-controller button or axis name (SDL reads them without
    // regard to case: "A" is "a"); empty when `name` is none.
    static std::string ButtonName(const std::string& name);
    static std::string AxisName(const std::string& name);
};

}  // namespace eng
