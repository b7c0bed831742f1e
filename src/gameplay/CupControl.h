#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
}

namespace QVBaseCore {

class CupBase;
class LevelTopBase;
class LevelBottomBase;

// The cup carrier: holds the cup the player controls and the two placed views, moves the cup
// sideways under the finger and tips it for a drop.
class CupControl : public eng::Component {
  public:
    // Duration of the tip and its angles. The authored tip is Euler (10, 90, 0); the planar
    // rotation our transforms use is z + y, so on screen the cup turns 90 degrees
    // anticlockwise and pours out of its left rim.
    static constexpr float kTipSeconds = 0.3f;
    static constexpr eng::Vec3 kTipEuler{10, 90, 0};
    static constexpr float kSlideSeconds = 0.1f;

    eng::Ref<eng::Transform> mLeftMaxPos;
    eng::Ref<eng::Transform> mRightMaxPos;
    eng::Ref<CupBase> mCurrentCup;
    eng::Ref<LevelTopBase> mLevelTopItem;
    eng::Ref<LevelBottomBase> mLevelBottomItem;

    std::string TypeName() const override { return "CupControl"; }
    void Reflect(eng::FieldVisitor& v) override;

    // Tips the current cup to (10, 90, 0) in 0.3 s (linear); when done, the cup fires.
    // Nothing happens without a current cup.
    void BeginCupDropAnimation();
    // Moves the current cup sideways by a finger movement of `Movepos` screen pixels, clamped
    // to the limits, over 0.1 s; a running move is stopped where it is first.
    void CupMoveAniamtion(float Movepos);

  private:
    eng::TweenPtr _tweener;
};

}  // namespace QVBaseCore
