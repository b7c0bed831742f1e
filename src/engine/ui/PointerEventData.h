#pragma once

#include "engine/core/Vec3.h"

namespace eng {

class GameObject;

// What the event system knows about the pointer when it delivers an event. Positions are in
// the input's screen pixels (the default window's 540 x 960, y down); see Input.
struct PointerEventData {
    Vec3 position;       // now
    Vec3 pressPosition;  // where the press began
    Vec3 delta;          // since the previous event of this press
    // The topmost UI element under the pointer now (null over no UI target).
    GameObject* pointerCurrentRaycast = nullptr;
    // The element that took the press (its pointer-down or click handler).
    GameObject* pointerPress = nullptr;
    // The element receiving drag events, from the press on.
    GameObject* pointerDrag = nullptr;
    // The element the pointer is over (enter/exit).
    GameObject* pointerEnter = nullptr;
    bool dragging = false;
    // A release on the pressed element still makes a click; a drag ends that.
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;  // real seconds of the last click
};

}  // namespace eng
