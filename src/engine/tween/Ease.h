#pragma once

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,
    OutElastic  // overshoots and settles: a springy release
};

// Maps linear progress t (0..1) through the ease.
float Evaluate(Ease ease, float t);

}  // namespace eng
