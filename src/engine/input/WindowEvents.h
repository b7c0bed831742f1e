#pragma once

#include <SDL.h>

namespace eng {

class Input;

// Drains the SDL event queue of a window: mouse and touch become pointer events in default
// window pixels (the application identity's size, over the letterboxed portrait field,
// whatever the window's real size; outside the field they fall beyond that range), focus
// changes are reported.
class WindowEvents {
  public:
    struct Result {
        bool quit = false;
        int focusChanges = 0;  // number of entries used in `focus`
        bool focus[8] = {};    // gained (true) or lost (false), in order
    };
    static Result Pump(Input& input, SDL_Window* window);
};

}  // namespace eng
