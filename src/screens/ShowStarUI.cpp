/*
 * Follows the score through the bottom phase and turns its end into the next screen. Score events
 * overwrite _currentScore, and the "all collected" event compares it with the one-star threshold
 * and lets HandOver open the rank or failure screen after a delay. The last score must therefore
 * be posted before that event. Apart from this, LateUpdate only moves the star bar.
 */
#include "screens/ShowStarUI.h"

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "effects/QVEffictManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/SceneManager.h"
#include "screens/Hud3DTextUI.h"
#include "screens/ScreenRegistration.h"
#include "screens/StarRating.h"
#include "ui/UIManager.h"
#include "ui/Vector3Ext.h"

namespace QVBaseCore {

BC_SCREEN(ShowStarUI)

void ShowStarUI::Reflect(eng::FieldVisitor& v) {
    v.Field("mStars", mStars);
    v.Field("mFillImags", mFillImags);
    v.Field("mSuccessEffect", mSuccessEffect);
}

// Both observers are registered under `this`, the key OnDestroy removes them by. Their lambdas
// hold the raw pointer, so that removal must stay.
void ShowStarUI::Start() {
    EventManager& events = EventManager::instance();
    events.AddObserver(NotificationKey::OnBallThrowEvent, this,
                       [this](const EventPayload& p) { OnBallThrows(p); });
    events.AddObserver(NotificationKey::OnBottomAllBallCollected, this,
                       [this](const EventPayload& p) { OnBallThrowsEnd(p); });
}

void ShowStarUI::OnDestroy() {
    EventManager::instance().RemoveAllObserver(this);
    UIBase::OnDestroy();
}

void ShowStarUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    if (mSuccessEffect) mSuccessEffect->SetActive(false);
}

void ShowStarUI::Close() {
    UIBase::Close();
    // Reset on closing, not on opening, so a score posted before the screen opens again isn't
    // lost.
    _currentScore = 0;
}

int ShowStarUI::CountedScore() const {
    SceneManager* scene = SceneManager::Instance();
    const LevelBottomBase* bottom =
        scene && scene->mCup ? scene->mCup->mLevelBottomItem.Get() : nullptr;
    // With a threshold of 50, the 50th ball makes _throwCount 50 while _currentScore is still 49;
    // reading the latter would hold back the effect of a level just won.
    const LevelBottomCheck* check = bottom ? bottom->mCheck.Get() : nullptr;
    return check ? check->_throwCount : _currentScore;
}

void ShowStarUI::PlayEffect() {
    if (!mSuccessEffect || CountedScore() < StarRating::Current().one) return;
    mSuccessEffect->SetActive(true);
    // Order 3000 lies above the 2000 that StatAnimationControl gives the stars' own effects.
    QVEffictManager::SetEffectOrder(mSuccessEffect.Get(), kSuccessEffectOrder);
    QVEffictManager::PlayEff(mSuccessEffect.Get());
}

void ShowStarUI::OnBallThrows(const EventPayload& payload) {
    // The payload is the running total, not an increment; an event without a value sets the score
    // to 0.
    _currentScore = payload.value_or(0);
}

void ShowStarUI::LateUpdate() {
    SceneManager* scene = SceneManager::Instance();
    UIManager* ui = UIManager::Instance();
    // While a link is missing, the bar stays where it was last put.
    if (!scene || !ui || !mStars || !scene->mCup || !scene->mMainCamera || !ui->mCanvas) return;
    LevelBottomBase* bottom = scene->mCup->mLevelBottomItem.Get();
    CupBottom* cup = bottom ? bottom->mBottomCup.Get() : nullptr;
    if (!cup || !cup->mStarPos) return;
    mStars->SetLocalPosition(
        Vector3Ext::ToCanvasPos(cup->mStarPos->position(), *scene->mMainCamera, *ui->mCanvas));
}

void ShowStarUI::OnBallThrowsEnd(const EventPayload&) {
    // With the default threshold, 49 leads to the failure screen and 50 to the rank screen.
    if (_currentScore < StarRating::Current().one) {
        HandOver(UIType::FailureUI, {});
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        UICache* labels = ui->GetUI(UIType::Hud3DTextUI);
        if (auto* hud = labels ? dynamic_cast<Hud3DTextUI*>(labels->UI()) : nullptr)
            hud->ClearAll();
    }
    // The score travels as an int inside the std::any, so the receiver has to cast to exactly that
    // type.
    HandOver(UIType::RankUI, _currentScore);
}

void ShowStarUI::HandOver(UIType next, std::any userdata) {
    // A plain wait on game time: a throw-away number tweened over the delay.
    eng::Tweens::Value(this, 0, 1, kHandOverDelay, [](float) {
    })->OnComplete([next, data = std::move(userdata)] {
        // Looked up again, since the manager may be gone by the end of the delay.
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        // The next screen is opened before this one closes. Close zeroes _currentScore, but `data`
        // already holds its own copy.
        ui->ShowUI(next, data);
        ui->CloseUI(UIType::ShowStarUI);
    });
}

}  // namespace QVBaseCore
