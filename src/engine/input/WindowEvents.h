#pragma once

#include <optional>

#include "engine/core/Size.h"

namespace eng {

class Input;

// Drains the SDL event queue of a window: mouse and touch become pointer events in default
// window pixels (the application identity's size over the letterboxed portrait field, whatever
// the window's real size; outside the field they fall beyond that range), keys going down and
// up become key events (the desktop's repeats of a held key marked as such), focus changes
// are reported.
class WindowEvents {
  public:
    struct Result {
        bool quit = false;
        int focusChanges = 0;  // number of entries used in `focus`
        bool focus[8] = {};    // gained (true) or lost (false), in order
    };
    // `window`: the window's size in window units (Renderer::windowSize()); without one,
    // pointers map as for a window of the application identity's size.
    static Result Pump(Input& input, std::optional<Size> window);

    // Maps window pixels of a `width` x `height` window to default window pixels: the same
    // share of the portrait field is the same distance at every window size and in full
    // screen (where the field is letterboxed).
    struct FieldMapping {
        float sx = 1, sy = 1;  // default pixels per window pixel
        float fx = 0, fy = 0;  // the field's top left corner in the window
        float X(float windowX) const { return (windowX - fx) * sx; }
        float Y(float windowY) const { return (windowY - fy) * sy; }
    };
    static FieldMapping Mapping(int width, int height);
};

}  // namespace eng
