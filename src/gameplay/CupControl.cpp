#include "gameplay/CupControl.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "gameplay/CupBase.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "screens/MainUI.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void CupControl::Reflect(eng::FieldVisitor& v) {
    v.Field("mLeftMaxPos", mLeftMaxPos);
    v.Field("mRightMaxPos", mRightMaxPos);
}

void CupControl::BeginCupDropAnimation() {
    CupBase* cup = mCurrentCup.Get();
    if (!cup) return;
    eng::Ref<CupBase> tipped(cup);
    eng::Tweens::LocalRotate(cup->transform(), {10, 90, 0}, kTipSeconds)
        ->SetEase(eng::Ease::Linear)
        .OnComplete([tipped] {
            if (CupBase* c = tipped.Get()) c->BeginShoot();
            UIManager* ui = UIManager::Instance();
            UICache* main = ui ? ui->GetUI(UIType::MainUI) : nullptr;
            if (auto* screen = main ? dynamic_cast<MainUI*>(main->UI()) : nullptr)
                if (eng::Image* guide = screen->mGuideImg.Get())
                    guide->gameObject()->SetActive(true);
        });
}

void CupControl::CupMoveAniamtion(float Movepos) {
    CupBase* cup = mCurrentCup.Get();
    if (!cup) return;
    if (_tweener) _tweener->Kill();
    LevelManager* level = LevelManager::Instance();
    const float percent = level ? level->mMovePercent : 50.0f;
    float x = cup->transform().position().x + Movepos / percent;
    if (mRightMaxPos && x >= mRightMaxPos->position().x)
        x = mRightMaxPos->position().x;
    else if (mLeftMaxPos && x <= mLeftMaxPos->position().x)
        x = mLeftMaxPos->position().x;
    _tweener = eng::Tweens::MoveX(cup->transform(), x, kSlideSeconds);
}

}  // namespace QVBaseCore
