#pragma once

#include "core/SingleBehaviour.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

namespace QVBaseCore {

// What every level shares: the parents of the two views, the finger-to-cup divisor and the
// star thresholds.
class LevelManager : public SingleBehaviour<LevelManager> {
  public:
    int CurrentLevel = 0;
    eng::Ref<eng::Transform> mTopView;
    eng::Ref<eng::Transform> mBottmView;
    // The defaults of the fields below, also what callers assume when no level manager exists.
    static constexpr float kDefaultMovePercent = 50;
    static constexpr int kDefaultThreeStarScore = 200;

    // Screen pixels of finger movement per world unit of cup movement.
    float mMovePercent = kDefaultMovePercent;
    int mOneStarScore = 50;
    int mTwoStarScore = 120;
    int mThreeStarScore = kDefaultThreeStarScore;

    BC_COMPONENT(LevelManager)
    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
    void OnTopAllBallCollected() {}
};

}  // namespace QVBaseCore
