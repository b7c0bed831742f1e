#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace QVBaseCore {

// Arithmetic on the progress record's 32-bit values that stops at the limits instead of
// wrapping: a record can hold any 32-bit value, and what is shown or stored from it must not
// overflow.
struct Saturating {
    static int32_t Clamp(int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
    static int32_t Add(int64_t a, int64_t b) { return Clamp(a + b); }
    // A float that stands for a record value (a tweened rank), rounded toward zero; NaN is 0.
    static int32_t FromFloat(float v) {
        if (std::isnan(v)) return 0;
        // Every 32-bit value is exact as a double, so the clamp itself can't overflow.
        constexpr double lo = std::numeric_limits<int32_t>::min();
        constexpr double hi = std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(std::clamp<double>(v, lo, hi));
    }
};

}  // namespace QVBaseCore
