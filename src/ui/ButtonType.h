#pragma once

#include <cstdint>

namespace QVBaseCore {

// The press animation of a ButtonExtension.
enum class ButtonType : int32_t {
    None = 0,                     // no animation
    Animated = 1,                 // shrinks and springs back by itself on a press
    TouchUpSideDownAnimated = 2,  // shrinks while held, springs back on release
};

}  // namespace QVBaseCore
