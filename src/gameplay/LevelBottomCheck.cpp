#include "gameplay/LevelBottomCheck.h"

#include <fmt/format.h>

#include "audio/SoundsManger.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "core/UtilsLog.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneManager.h"
#include "ui/IStarShow.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void LevelBottomCheck::Reflect(eng::FieldVisitor& v) {
    v.Field("mCanHiddenView", mCanHiddenView);
}

void LevelBottomCheck::OnUserRecircle(Ball& ball) {
    // A ball of the top phase this far down has left its view (over a wall): it leaves play as
    // collected there and scores nothing here, or the top phase could never end.
    SceneManager* scene = SceneManager::Instance();
    if (scene && scene->CurrentIsTop) {
        if (ball.gameObject()->activeSelf())
            ball.BeginReCircle(RecircleType::LeftPlay);  // not if already recycled
        return;
    }
    _throwCount += 1;
    LevelManager* level = LevelManager::Instance();
    const int threeStars = level ? level->mThreeStarScore : LevelManager::kDefaultThreeStarScore;
    bool first = false;
    if (_throwCount > threeStars) {
        if (mCanHiddenView) mCanHiddenView->SetActive(false);
        if (BallManager* balls = BallManager::Instance()) balls->OnCountedInPlay(ball);
    } else {
        ball.gameObject()->SetActive(false);
        if (_throwCount == 1) {
            first = true;
            if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIType::ShowStarUI);
            if (scene) scene->MoveCameraToStarShow();
        }
    }
    // The end test runs for the first ball too: when it is the only ball of the phase, no later
    // count would ever end the level.
    CheckTotals();
    if (!first)
        EventManager::instance().PostNotification(NotificationKey::OnBallThrowEvent, _throwCount);
}

void LevelBottomCheck::CheckTotals() {
    BallManager* balls = BallManager::Instance();
    if (!balls || _throwCount == 0 || _throwCount != balls->mCurrentTotalBall || balls->isOnShoot)
        return;
    StopRoutine(_finalCheck);
    _ended = false;
    _finalCheck = StartRoutine(CheckIsRealAllEnd());
    if (UIManager* ui = UIManager::Instance()) {
        UICache* starShow = ui->GetUI(UIType::ShowStarUI);
        if (auto* screen = starShow ? dynamic_cast<IStarShow*>(starShow->UI()) : nullptr)
            screen->PlayEffect();
    }
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->PlaySound(AudioSourceType::finish2, true, 1.0f);
}

eng::Routine LevelBottomCheck::CheckIsRealAllEnd() {
    time = 1.0f;
    while (time >= 0) {
        time -= eng::Engine::Current().time().deltaTime;
        co_await eng::NextFrame();
    }
    _ended = true;
    EventManager::instance().PostNotification(NotificationKey::OnBottomAllBallCollected);
    UtilsLog::LogError(fmt::format("全部收集完成， 过关了， 分数:{0}", _throwCount));
}

}  // namespace QVBaseCore
