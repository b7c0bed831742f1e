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
        return Clamp(
            // The bounds converted explicitly: 2^63 - 1 has no double, clang says so otherwise.
            static_cast<int64_t>(std::clamp<double>(
                v, static_cast<double>(std::numeric_limits<int64_t>::min()) / 2.0,
                static_cast<double>(std::numeric_limits<int64_t>::max()) / 2.0)));
    }
};

}  // namespace QVBaseCore
