#pragma once

namespace eng {

// One pointer (mouse or touch) event in window pixels of the default window (the application
// identity's size, y down), whatever the real window's size.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    float x = 0, y = 0;
};

}  // namespace eng
