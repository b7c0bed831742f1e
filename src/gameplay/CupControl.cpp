/*
 * Slides the current cup sideways and tips it to pour, keeping the point where its balls will come
 * out between two limits. Drags and tips both clamp through the same calculation of where the
 * tipped ball marker will lie, then share one slide tween. The end of the tip starts the cup's
 * shot and shows the drop guide on the main screen.
 */
#include "gameplay/CupControl.h"

#include <cmath>
#include <numbers>

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Tweens.h"
#include "gameplay/CupBase.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "ui/IDropGuide.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void CupControl::Reflect(eng::FieldVisitor& v) {
    v.Field("mLeftMaxPos", mLeftMaxPos);
    v.Field("mRightMaxPos", mRightMaxPos);
}

namespace {

// The ball marker of `cup` relative to its origin once tipped (world units).
eng::Vec3 TippedMarker(const CupBase& cup) {
    if (!cup.mBallCreatPos) return {};
    const eng::Transform& t = cup.transform();
    // Going through the cup's local space cancels its present rotation, so the result is the same
    // before, during and after the tip.
    const eng::Vec3 marker = t.InverseTransformPoint(cup.mBallCreatPos->position());
    const eng::Vec3 scale = t.lossyScale();
    const eng::Transform* parent = t.parent();
    const float degrees =
        (parent ? parent->planarAngle() : 0) + CupControl::kTipEuler.z + CupControl::kTipEuler.y;
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float mx = marker.x * scale.x, my = marker.y * scale.y;
    // With no parent rotation the angle is 90 degrees: a scaled marker at (0.5, 1) ends up at (-1,
    // 0.5), one unit left of the origin.
    return {std::cos(a) * mx - std::sin(a) * my, std::sin(a) * mx + std::cos(a) * my, 0};
}

}  // namespace

float CupControl::PourOffset(const CupBase& cup) {
    return TippedMarker(cup).x;
}

eng::Vec3 CupControl::PourPoint(const CupBase& cup, float x) {
    const eng::Vec3 origin = cup.transform().position();
    const eng::Vec3 offset = TippedMarker(cup);
    return {x + offset.x, origin.y + offset.y, origin.z};
}

float CupControl::ClampToLimits(const CupBase& cup, float x) const {
    const float pour = x + PourOffset(cup);
    // With an offset of -1 and the right limit at 2, x = 4 would pour at 3, so the origin is held
    // at 3. A missing limit leaves its side open.
    if (mRightMaxPos && pour >= mRightMaxPos->position().x)
        return mRightMaxPos->position().x - PourOffset(cup);
    if (mLeftMaxPos && pour <= mLeftMaxPos->position().x)
        return mLeftMaxPos->position().x - PourOffset(cup);
    return x;
}

void CupControl::BeginCupDropAnimation() {
    CupBase* cup = mCurrentCup.Get();
    if (!cup) return;
    // A view may place its cup where the pour would fall outside the limits: the cup slides
    // in while it tips.
    const float x = cup->transform().position().x;
    if (const float inside = ClampToLimits(*cup, x); inside != x)
        SlideTo(*cup, inside, kTipSeconds);
    // The callback uses the cup captured here, not mCurrentCup, which may have changed by the time
    // the tip ends.
    eng::Ref<CupBase> tipped(cup);
    eng::Tweens::LocalRotate(cup->transform(), kTipEuler, kTipSeconds)
        ->SetEase(eng::Ease::Linear)
        .OnComplete([tipped] {
            if (CupBase* c = tipped.Get()) c->BeginShoot();
            UIManager* ui = UIManager::Instance();
            UICache* main = ui ? ui->GetUI(UIType::MainUI) : nullptr;
            if (auto* screen = main ? dynamic_cast<IDropGuide*>(main->UI()) : nullptr)
                screen->ShowGuide();
        });
}

float CupControl::TargetX() const {
    const CupBase* cup = mCurrentCup.Get();
    if (!cup) return 0;
    // A target left by a finished slide or by another cup must not count, or a new cup would jump
    // towards it.
    if (_tweener && _tweener->IsActive() && _targetCup.Get() == cup) return _targetX;
    return cup->transform().position().x;
}

void CupControl::SlideTo(CupBase& cup, float x, float seconds) {
    // Two live slides would both write the cup's x.
    if (_tweener) _tweener->Kill();
    _targetX = x;
    _targetCup.Reset(&cup);
    _tweener = eng::Tweens::MoveX(cup.transform(), x, seconds);
}

void CupControl::CupMoveAniamtion(float Movepos) {
    CupBase* cup = mCurrentCup.Get();
    if (!cup) return;
    LevelManager* level = LevelManager::Instance();
    // Pixels per world unit: at 100, a 50-pixel drag shifts the target by 0.5.
    const float percent = level ? level->mMovePercent : LevelManager::kDefaultMovePercent;
    // From the running target: restarting from the cup's position mid-slide dropped the rest
    // of the previous movement, so fine-grained drags hardly moved the cup.
    SlideTo(*cup, ClampToLimits(*cup, TargetX() + Movepos / percent), kSlideSeconds);
}

}  // namespace QVBaseCore
