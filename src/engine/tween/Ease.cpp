/*
 * Turns linear progress into eased progress with one formula per curve; each runs from 0 to 1, up
 * to rounding, but OutBack and OutElastic go past 1 on the way.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
        case Ease::OutBack: {
            // The overshoot peaks at about 1.10, near t = 0.58.
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::OutElastic: {
            // The ends are pinned because the formula still gives about 1.0005 at t = 1, which
            // would leave the value off its target.
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

}  // namespace eng
