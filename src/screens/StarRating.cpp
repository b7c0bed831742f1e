/*
 * Supplies the star thresholds and the lit and unlit looks of a star, without keeping any state.
 */
#include "screens/StarRating.h"

#include "engine/scene/Transform.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "gameplay/LevelManager.h"

namespace QVBaseCore {

StarRating StarRating::Current() {
    StarRating r;
    if (LevelManager* level = LevelManager::Instance())
        r = {level->mOneStarScore, level->mTwoStarScore, level->mThreeStarScore};
    return r;
}

// A score of 85 between 50 and 120 gives 35 / 70 = 0.5. The two bounds must differ, as their
// difference is the divisor.
float StarRating::Progress(int score, int lower, int upper) {
    return (static_cast<float>(score) - static_cast<float>(lower)) /
           static_cast<float>(upper - lower);
}

void StarRating::Light(eng::Image& star, std::shared_ptr<eng::ImageAsset> lit) {
    star.sprite = std::move(lit);
    // Clears the tint a previous Unlight left on the image.
    star.color = eng::Color{};
    eng::Transform& t = star.transform();
    eng::Tweens::Scale(t, kPulseScale, kPulseTime)->OnComplete([&t] {
        eng::Tweens::Scale(t, 1.0f, kPulseTime);
    });
}

void StarRating::Unlight(eng::Image& star, std::shared_ptr<eng::ImageAsset> unlit) {
    star.sprite = std::move(unlit);
    star.color = kUnlitTint;
}

}  // namespace QVBaseCore
