/*
 * Turns SDL's controller events into named button and axis events for Input. Open pads sit in one
 * map by SDL instance id, each with the state last passed on, so that repeats are dropped and a
 * pad pulled out has its held buttons and axes let go. Start brings up the SDL subsystem; after
 * that Handle opens and closes pads as SDL announces them, and Rumble reaches those open at the
 * time.
 */
#include "engine/input/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// One open pad and what it last reported, so that pulling it out can let go of it.
struct Pad {
    // Owned by the map entry: Close releases it just before erasing the entry.
    SDL_GameController* controller = nullptr;
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> down{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axis{};
};

std::map<SDL_JoystickID, Pad>& Pads() {
    static std::map<SDL_JoystickID, Pad> pads;
    return pads;
}

// Cuts out the dead zone and stretches the rest back to the full range, so the value grows from 0
// at the zone's edge without a jump. With a dead zone of 0.2, for example, 0.6 would give 0.4 /
// 0.8 = 0.5. The clamp is for -32768, which would fall just below -1.
float Scaled(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float beyond = std::abs(v) - Gamepads::kDeadZone;
    if (beyond <= 0) return 0;
    const float scaled = std::copysign(beyond / (1 - Gamepads::kDeadZone), v);
    // Whole steps keep a trembling stick from sending an event for each tiny change.
    return std::round(scaled / Gamepads::kAxisStep) * Gamepads::kAxisStep;
}

void Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The index is only good for opening; later events name the pad by its instance id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    auto [it, added] = Pads().try_emplace(id);
    if (!added) {  // announced twice (plugged in before and after Start): already open
        // SDL counts the opens of a controller, so this gives back the extra one and leaves the
        // pad open.
        SDL_GameControllerClose(controller);
        return;
    }
    it->second.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

// With a null `input` the pad is closed without any release events.
void Close(SDL_JoystickID id, Input* input) {
    auto it = Pads().find(id);
    if (it == Pads().end()) return;
    Pad& pad = it->second;
    if (input) {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            if (pad.down[b])
                input->PushPad({PadEvent::Type::Up, SDL_GameControllerGetStringForButton(
                                                        static_cast<SDL_GameControllerButton>(b))});
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            if (pad.axis[a] != 0)
                input->PushPad(
                    {PadEvent::Type::Axis,
                     SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)),
                     0});
    }
    SDL_GameControllerClose(pad.controller);
    Pads().erase(it);
    Log::Info("game controller disconnected");
}

}  // namespace

bool Gamepads::Start() {
    // Runs once per process; a failure is remembered too and not tried again.
    static const bool started = [] {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
        Log::Warning(std::string("no game controllers: ") + SDL_GetError());
        return false;
    }();
    return started;
}

bool Gamepads::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which, &input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = Pads().find(e.cbutton.which);
            const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
            const char* name = SDL_GameControllerGetStringForButton(button);
            // Checked before `down` is indexed. The event still counts as handled, as it does when
            // it repeats the known state.
            if (it == Pads().end() || !name || button >= SDL_CONTROLLER_BUTTON_MAX) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (it->second.down[button] == down) return true;
            it->second.down[button] = down;
            input.PushPad({down ? PadEvent::Type::Down : PadEvent::Type::Up, name});
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = Pads().find(e.caxis.which);
            const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            const char* name = SDL_GameControllerGetStringForAxis(axis);
            if (it == Pads().end() || !name || axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            const float value = Scaled(e.caxis.value);
            // Exact comparison works because both values are rounded by Scaled in the same way.
            if (it->second.axis[axis] == value) return true;
            it->second.axis[axis] = value;
            input.PushPad({PadEvent::Type::Axis, name, value});
            return true;
        }
        default:
            return false;
    }
}

int Gamepads::Connected() {
    return static_cast<int>(Pads().size());
}

int Gamepads::Rumble(float strength, int milliseconds) {
    // Both motors get the same strength: 0.5 becomes 32767 of 65535.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    int rumbled = 0;
    for (auto& [id, pad] : Pads())
        if (SDL_GameControllerRumble(pad.controller, motor, motor,
                                     static_cast<Uint32>(std::max(0, milliseconds))) == 0)
            ++rumbled;
    return rumbled;
}

void Gamepads::CloseAll() {
    while (!Pads().empty()) Close(Pads().begin()->first, nullptr);
}

// Goes from name to button and back, which gives the spelling that Handle sends, or "" for a name
// SDL doesn't know.
std::string Gamepads::ButtonName(const std::string& name) {
    const char* own =
        SDL_GameControllerGetStringForButton(SDL_GameControllerGetButtonFromString(name.c_str()));
    return own ? own : "";
}

std::string Gamepads::AxisName(const std::string& name) {
    const char* own =
        SDL_GameControllerGetStringForAxis(SDL_GameControllerGetAxisFromString(name.c_str()));
    return own ? own : "";
}

}  // namespace eng
