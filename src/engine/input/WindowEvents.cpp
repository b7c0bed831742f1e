/*
 * Turns the SDL events waiting in the queue into engine input. Pump offers each event to Gamepads
 * first, then pushes pointer and key events into Input, where they wait for its next FrameStart.
 * Quit and focus changes go back to the caller in the Result instead. Mouse and touch positions
 * pass through one FieldMapping, computed once per call from the window size.
 */
#include "engine/input/WindowEvents.h"

#include <SDL.h>

#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Viewport.h"

namespace eng {

WindowEvents::FieldMapping WindowEvents::Mapping(int width, int height) {
    // The portrait field is letterboxed into the window; pointers map through that rectangle.
    const Viewport field = Viewport::Letterbox(width, height);
    FieldMapping m;
    // An empty field would divide by zero below, so the default mapping is returned, which leaves
    // coordinates unchanged.
    if (field.w <= 0 || field.h <= 0) return m;
    // With an identity 720 wide and a field 360 wide starting at x 100, sx is 2, and window x 280
    // becomes (280 - 100) * 2 = 360.
    m.sx = static_cast<float>(Application::identity().width) / static_cast<float>(field.w);
    m.sy = static_cast<float>(Application::identity().height) / static_cast<float>(field.h);
    m.fx = static_cast<float>(field.x);
    m.fy = static_cast<float>(field.y);
    return m;
}

WindowEvents::Result WindowEvents::Pump(Input& input, std::optional<Size> window) {
    Result r;
    const Size size =
        window.value_or(Size{Application::identity().width, Application::identity().height});
    const int w = size.width, h = size.height;
    const FieldMapping m = Mapping(w, h);
    auto focus = [&r](bool gained) {
        // Only the first eight changes of a call are kept; later ones are dropped so the array is
        // not overrun.
        if (r.focusChanges < 8) r.focus[r.focusChanges++] = gained;
    };
    Gamepads::Start();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (Gamepads::Handle(e, input)) continue;
        switch (e.type) {
            case SDL_QUIT:
                // Draining goes on after a quit, so events queued behind it still reach Input.
                r.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
                break;
            // Going to the background and coming back count as losing and gaining focus, so the
            // caller handles both alike.
            case SDL_APP_WILLENTERBACKGROUND:
                focus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                focus(true);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's mouse copies of them are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                input.Push({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                          : PointerEvent::Type::Up,
                            m.X(static_cast<float>(e.button.x)),
                            m.Y(static_cast<float>(e.button.y))});
                break;
            case SDL_MOUSEMOTION:
                // Motion without the left button is dropped, because Input treats a Move as a
                // pointer that is down.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                    break;
                input.Push({PointerEvent::Type::Move, m.X(static_cast<float>(e.motion.x)),
                            m.Y(static_cast<float>(e.motion.y))});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // SDL gives an empty name for a key it has no name for; such keys are skipped,
                // since listeners tell keys apart by name.
                if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name)
                    input.PushKey(KeyEvent{
                        name, e.type == SDL_KEYDOWN ? KeyEvent::Type::Down : KeyEvent::Type::Up,
                        e.type == SDL_KEYDOWN && e.key.repeat != 0});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                           : PointerEvent::Type::Move;
                // SDL reports fingers as a share of the window, so they are scaled to window units
                // before the mapping: 0.5 in a window 800 wide is x 400.
                input.Push({type, m.X(e.tfinger.x * static_cast<float>(w)),
                            m.Y(e.tfinger.y * static_cast<float>(h))});
                break;
            }
            default:
                break;
        }
    }
    return r;
}

}  // namespace eng
