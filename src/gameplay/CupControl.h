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
    static constexpr eng::Vec3 kTipEuler{10, 90, 0};
    static constexpr float kTipSeconds = 0.3f;
    static constexpr float kSlideSeconds = 0.1f;

    eng::Ref<eng::Transform> mLeftMaxPos;
    eng::Ref<eng::Transform> mRightMaxPos;
    eng::Ref<CupBase> mCurrentCup;
    eng::Ref<LevelTopBase> mLevelTopItem;
    eng::Ref<LevelBottomBase> mLevelBottomItem;

    BC_COMPONENT(CupControl)
    void Reflect(eng::FieldVisitor& v) override;

    // Tips the current cup to (10, 90, 0) in 0.3 s (linear); when done, the cup fires.
    // Nothing happens without a current cup.
    void BeginCupDropAnimation();
    // Moves the current cup sideways by a finger movement of `Movepos` pixels of the
    // 540-pixel-wide field, eased over 0.1 s. Movements add up: each one moves the target of
    // the running slide (not the cup's position halfway through it), so a drag moves the cup
    // by the sum of its movements however finely it is cut into events. The target is kept
    // within the limits, which bound where the cup's balls come out (its ball marker as it
    // stands once tipped), not the cup's own origin: the tip carries the marker to one side,
    // and bounding the origin let balls start outside the walls on that side and never reach
    // the other.
    void CupMoveAniamtion(float Movepos);
    // Where the current cup is heading: the running slide's target, else where it stands
    // (world x; 0 without a cup).
    float TargetX() const;

    // How far right of the cup's origin its balls come out once it is tipped (world units; 0
    // for a cup without a ball marker).
    static float PourOffset(const CupBase& cup);
    // Where the cup's balls come out once it is tipped with its origin at world x `x`: its
    // ball marker turned by the tip about the origin (the origin itself without a marker).
    static eng::Vec3 PourPoint(const CupBase& cup, float x);
    // The world x the cup's origin may take for its pour to stay within the limits, nearest
    // to `x`.
    float ClampToLimits(const CupBase& cup, float x) const;

  private:
    // Slides `cup` to world x `x` in `seconds`, replacing any running slide.
    void SlideTo(CupBase& cup, float x, float seconds);

    eng::TweenPtr _tweener;
    // The running slide's target and the cup it moves.
    float _targetX = 0;
    eng::Ref<CupBase> _targetCup;
};

}  // namespace QVBaseCore
