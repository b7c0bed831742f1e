#include "engine/input/WindowEvents.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasDrawer.h"

namespace eng {

WindowEvents::Result WindowEvents::Pump(Input& input, SDL_Window* window) {
    Result r;
    const float defaultWidth = static_cast<float>(Application::identity().width);
    const float defaultHeight = static_cast<float>(Application::identity().height);
    int w = Application::identity().width, h = Application::identity().height;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // The portrait field is letterboxed into the window; pointers map through that rectangle.
    const SDL_Rect field = CanvasDrawer::Viewport(w, h);
    const float sx = defaultWidth / static_cast<float>(field.w);
    const float sy = defaultHeight / static_cast<float>(field.h);
    const float fx = static_cast<float>(field.x), fy = static_cast<float>(field.y);
    auto focus = [&r](bool gained) {
        if (r.focusChanges < 8) r.focus[r.focusChanges++] = gained;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                r.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
                break;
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
                            (e.button.x - fx) * sx, (e.button.y - fy) * sy});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK))
                    break;
                input.Push(
                    {PointerEvent::Type::Move, (e.motion.x - fx) * sx, (e.motion.y - fy) * sy});
                break;
            case SDL_KEYDOWN:
                // Held keys repeat, so holding an arrow keeps steering.
                if (const char* name = SDL_GetKeyName(e.key.keysym.sym); name && *name)
                    input.PushKey(name);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                  : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                           : PointerEvent::Type::Move;
                input.Push({type, (e.tfinger.x * w - fx) * sx, (e.tfinger.y * h - fy) * sy});
                break;
            }
            default:
                break;
        }
    }
    return r;
}

}  // namespace eng
