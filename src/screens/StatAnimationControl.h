#pragma once

#include <memory>
#include <vector>

#include "core/EventsObject.h"
#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace QVBaseCore {

// The star show's bar of three stars. Each score posted under "OnBallThrowEvent" fills the
// stars towards the thresholds T1 < T2 < T3 of LevelManager (star 0 towards T1, star 1 from T1
// to T2, star 2 from T2 to T3, in 0.1 s); a star lights (lit sprite, pulse, its particle
// effect above every screen) when a posted score equals its threshold exactly. Each enabling
// starts from three empty, unlit stars with their effects hidden, each star showing the score
// it stands for: beside the jar's "87/50" the bar says which star comes at 120.
class StatAnimationControl : public eng::Component {
  public:
    std::shared_ptr<eng::ImageAsset> mNormaSprite;
    std::shared_ptr<eng::ImageAsset> mMaxSprite;
    std::vector<eng::Ref<eng::Image>> mStars;
    std::vector<eng::Ref<eng::GameObject>> mEffects;
    // Our own addition: each star's threshold, in star order (optional).
    std::vector<eng::Ref<eng::Text>> mScoreTexts;

    static constexpr float kFillTime = 0.1f;
    static constexpr int kEffectOrder = 2000;

    void OnBallThrow(const EventPayload& payload);
    void OnStarMax(int idx);

    BC_COMPONENT(StatAnimationControl)
    // Authored: "mNormaSprite", "mMaxSprite", "mStars", "mEffects", "mScoreTexts".
    void Reflect(eng::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Fill(size_t idx, float target);
};

}  // namespace QVBaseCore
