#pragma once

namespace eng {

// A width and a height in whole pixels (or window units, where a call says so).
struct Size {
    int width = 0, height = 0;
    constexpr bool operator==(const Size&) const = default;
};

}  // namespace eng
