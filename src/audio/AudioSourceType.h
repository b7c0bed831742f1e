#pragma once

#include <string>

namespace QVBaseCore {

// The game's sound clips; each value's name is its clip's name under "Sounds/".
enum class AudioSourceType { drop = 0, finish1 = 1, finish2 = 2, split = 3 };

// The value's name ("drop", "finish1", "finish2", "split"); a value outside the enumeration
// gives its number in decimal, as an enumeration's text form does.
inline std::string ToString(AudioSourceType type) {
    switch (type) {
        case AudioSourceType::drop:
            return "drop";
        case AudioSourceType::finish1:
            return "finish1";
        case AudioSourceType::finish2:
            return "finish2";
        case AudioSourceType::split:
            return "split";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace QVBaseCore
