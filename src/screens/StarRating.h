#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Vec3.h"

namespace eng {
class Image;
}

namespace QVBaseCore {

// The level's star thresholds (LevelManager's, the same for every level) and what the star
// bar and the rank screen share about stars.
struct StarRating {
    int one = 50, two = 120, three = 200;

    // The start scene's thresholds, or the defaults above without a LevelManager.
    static StarRating Current();
    // (score - lower) / (upper - lower) in single precision, the thresholds' difference taken
    // in integers: a star's fill towards its threshold. Not clamped.
    static float Progress(int score, int lower, int upper);
    // Lights a star: the lit sprite in its own colours and a pulse to 1.2 and back (0.3 s
    // each way).
    static void Light(eng::Image& star, std::shared_ptr<eng::ImageAsset> lit);
    // Puts a star out: the unlit sprite, cooled by kUnlitTint. The unlit sprite is silver-blue
    // (a gold one, even dimmed, read as a bronze star earned); the tint keeps a nearly full
    // unlit star (119 of 120) a shade away from white.
    static void Unlight(eng::Image& star, std::shared_ptr<eng::ImageAsset> unlit);
    static constexpr eng::Color kUnlitTint{0.86f, 0.9f, 1, 1};

    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseTime = 0.3f;
};

}  // namespace QVBaseCore
