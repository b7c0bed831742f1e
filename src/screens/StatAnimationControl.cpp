/*
 * Animates the three-star bar from posted scores. OnEnable resets the bar, then each score goes to
 * OnBallThrow, which picks the stars to fill and calls OnStarMax for one that is exactly full.
 * Thresholds are read afresh each time through StarRating::Current.
 */
#include "screens/StatAnimationControl.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/SoundsManger.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "effects/QVEffictManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "screens/StarRating.h"

namespace QVBaseCore {

void StatAnimationControl::Reflect(eng::FieldVisitor& v) {
    v.Field("mNormaSprite", mNormaSprite);
    v.Field("mMaxSprite", mMaxSprite);
    v.Field("mStars", mStars);
    v.Field("mEffects", mEffects);
    v.Field("mScoreTexts", mScoreTexts);
}

void StatAnimationControl::OnEnable() {
    for (auto& star : mStars) {
        if (!star) continue;
        star->fillAmount = 0;
        StarRating::Unlight(*star, mNormaSprite);
    }
    // OnStarMax leaves an effect active, so a reused bar has to hide it here.
    for (auto& effect : mEffects)
        if (effect) effect->SetActive(false);
    const StarRating rating = StarRating::Current();
    const int thresholds[] = {rating.one, rating.two, rating.three};
    for (size_t i = 0; i < mScoreTexts.size() && i < 3; ++i)
        if (eng::Text* t = mScoreTexts[i].Get()) t->text = fmt::format("{0}", thresholds[i]);
}

void StatAnimationControl::Start() {
    // Registered once and kept while the component is disabled; only OnDestroy removes it.
    EventManager::instance().AddObserver(NotificationKey::OnBallThrowEvent, this,
                                         [this](const EventPayload& p) { OnBallThrow(p); });
}

void StatAnimationControl::OnDestroy() {
    EventManager::instance().RemoveAllObserver(this);
}

// The clamp matters past the last threshold: with the defaults, 220 gives (220 - 120) / 80 = 1.25,
// which is filled as 1. A missing star is skipped.
void StatAnimationControl::Fill(size_t idx, float target) {
    if (idx >= mStars.size() || !mStars[idx]) return;
    eng::UITweens::FillAmount(*mStars[idx], std::clamp(target, 0.0f, 1.0f), kFillTime);
}

// The ranges share their end points on purpose. With thresholds 50, 120 and 200, a score of 50
// fills and lights star 0 and sets star 1 to 0; 85 puts star 1 at 0.5; 120 fills and lights star 1
// and sets star 2 to 0; 160 puts star 2 at 0.5.
void StatAnimationControl::OnBallThrow(const EventPayload& payload) {
    const int s = payload.value_or(0);
    const StarRating rating = StarRating::Current();
    const int t1 = rating.one, t2 = rating.two, t3 = rating.three;
    auto ratio = [s](int lower, int upper) { return StarRating::Progress(s, lower, upper); };
    if (s <= t1) {
        Fill(0, static_cast<float>(s) / static_cast<float>(t1));
        // Equality, not >=, keeps later, higher scores from starting the pulse and the effect
        // again.
        if (s == t1) OnStarMax(0);
    }
    if (t1 <= s && s <= t2) {
        Fill(1, ratio(t1, t2));
        if (s == t2) OnStarMax(1);
    }
    if (s >= t2) {
        Fill(2, ratio(t2, t3));
        if (s == t3) OnStarMax(2);
    }
}

void StatAnimationControl::OnStarMax(int idx) {
    if (idx < 0 || idx >= static_cast<int>(mStars.size()) || !mStars[idx]) return;
    StarRating::Light(*mStars[idx], mMaxSprite);
    // A filled star is felt as well as seen: Shake() does nothing while vibration is off.
    if (SoundsManger* sounds = SoundsManger::Instance()) sounds->Shake();
    // Effects are optional: a star without one has already been lit and felt by now.
    if (idx >= static_cast<int>(mEffects.size()) || !mEffects[idx]) return;
    eng::GameObject* effect = mEffects[idx].Get();
    effect->SetActive(true);
    QVEffictManager::SetEffectOrder(effect, kEffectOrder);
    QVEffictManager::PlayEff(effect);
}

}  // namespace QVBaseCore
