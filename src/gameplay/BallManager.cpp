#include "gameplay/BallManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "audio/SoundsManger.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "core/UtilsLog.h"
#include "data/UserInfoManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Ball.h"
#include "gameplay/CupBase.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/SceneManager.h"
#include "gameplay/StratagemBase.h"
#include "services/AdSdkManager.h"
#include "ui/UIManager.h"

namespace QVBaseCore {
namespace {

bool CurrentIsTop() {
    SceneManager* scene = SceneManager::Instance();
    return !scene || scene->CurrentIsTop;
}

Ball* BallOf(eng::Collider& obj) {
    // The collider may sit on the ball's own object or on a child of it.
    for (eng::Transform* t = &obj.transform(); t; t = t->parent())
        if (Ball* ball = t->gameObject().GetComponent<Ball>()) return ball;
    return nullptr;
}

}  // namespace

void BallManager::Reflect(eng::FieldVisitor& v) {
    v.Field("mDefaultBall", mDefaultBall);
    v.Field("mShootVelocity", mShootVelocity);
    v.Field("mMultiMaxCount", mMultiMaxCount);
    v.Field("mMaxShootTime", mMaxShootTime);
    v.Field("mMaxShootCount", mMaxShootCount);
    v.Field("mSettleCounted", mSettleCounted);
}

void BallManager::init() {
    for (auto& ball : _freeBalls)
        if (ball) ball->_inFreeQueue = false;
    _freeBalls.clear();
    _onUseBalls.clear();
    _settling.clear();
    if (mDefaultBall) mDefaultBall->gameObject()->SetActive(false);
}

void BallManager::QueueFree(Ball& ball) {
    if (ball._inFreeQueue) return;
    ball._inFreeQueue = true;
    _freeBalls.emplace_back(&ball);
}

Ball* BallManager::GetFreeBall(bool isNeedAdd) {
    Ball* ball = nullptr;
    if (!_freeBalls.empty()) {
        ball = _freeBalls.front().Get();
        _freeBalls.pop_front();
        if (ball) ball->_inFreeQueue = false;
    }
    if (!ball) {
        if (!mDefaultBall) throw std::runtime_error("the ball manager has no template ball");
        eng::GameObject* copy =
            eng::TemplateLoader::Clone(*mDefaultBall->gameObject(), gameObject());
        ball = copy ? copy->GetComponent<Ball>() : nullptr;
        if (!ball) throw std::runtime_error("the template ball could not be copied");
    }
    _onUseBalls.Add(*ball);
    ball->_plays += 1;
    ball->gameObject()->SetActive(true);
    ball->SetVelocity({});
    ball->isCanCreatNew = true;
    ball->mCurrentMultiCount = 0;
    ball->transform().SetEulerAngles({});
    ball->transform().SetLocalScale({0.03f, 0.03f, 0.03f});
    ball->mCreatFrom.Reset();
    if (isNeedAdd) mCurrentTotalBall += 1;
    return ball;
}

void BallManager::BenginLevel(int count) {
    if (!isOnShoot) _shootRoutine = StartRoutine(BeginShoot(count));
}

void BallManager::BenginSecondShoot() {
    if (isOnShoot) return;
    UtilsLog::LogError(fmt::format("Top Get Ball Count {0}", mCurrentTotalBall));
    _shootRoutine = StartRoutine(BeginShoot(mCurrentTotalBall));
}

void BallManager::Post(int remaining) const {
    EventManager::instance().PostNotification(CurrentIsTop()
                                                  ? NotificationKey::OnBallShootCountChange
                                                  : NotificationKey::OnBallTopCountChange,
                                              remaining);
}

eng::Routine BallManager::BeginShoot(int count) {
    _hiddenCount = 0;
    mCurrentTotalBall = 0;
    isOnShoot = true;
    mShootDistance = mMaxShootTime / std::max(mMaxShootCount, static_cast<float>(count));
    Post(count);
    const bool fired = count > 0;
    while (count > 0) {
        Ball* ball = GetFreeBall(true);
        if (!CurrentIsTop()) ball->OnExplor();
        try {
            ball->gameObject()->SetParent(gameObject());
            SceneManager* scene = SceneManager::Instance();
            CupBase* cup = scene && scene->mCup ? scene->mCup->mCurrentCup.Get() : nullptr;
            if (!cup) throw std::runtime_error("no current cup");
            if (!cup->mBallCreatPos) throw std::runtime_error("the cup has no ball marker");
            ball->transform().SetPosition(cup->mBallCreatPos->position());
            ball->BenginShoot(mShootVelocity);
            count -= 1;
            Post(count);
        } catch (const std::exception&) {
            // A failed launch is skipped; the routine tries again after the interval.
        }
        co_await eng::WaitSeconds(mShootDistance);
    }
    isOnShoot = false;
    // Every ball fired may already have left play (a gate at the cup's mouth): nothing else
    // would end the phase then.
    if (fired && CurrentIsTop() && _onUseBalls.empty()) SettleEmptyTopPhase();
}

void BallManager::OnMultiBalls(int count, eng::Collider& obj, StratagemBase* CreatFrom) {
    Ball* ball = BallOf(obj);
    if (!ball || ball->mCreatFrom.Get() == CreatFrom || !ball->isCanCreatNew ||
        ball->mCurrentMultiCount > mMultiMaxCount)
        return;
    ball->mCurrentMultiCount += 1;
    mCurrentTotalBall += count;
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->PlaySound(AudioSourceType::split, true, 1.0f);
    ball->OnExplor();
    const eng::Vec3 at = ball->transform().position();
    eng::GameObject* parent = ball->gameObject()->parent();
    for (int i = 0; i < count; ++i) {
        Ball* made = GetFreeBall(false);
        made->gameObject()->SetParent(parent);
        made->transform().SetPosition(at);
        made->isCanCreatNew = false;
        made->mCreatFrom.Reset(CreatFrom);
        made->OnExplor();
        made->BeginMultiCreatShoot({0, -0.5f, 0});
    }
}

void BallManager::OnDecreaseBalls(eng::Collider& obj) {
    if (Ball* ball = BallOf(obj)) OnBallRecircle(RecircleType::TakenByGate, *ball);
}

void BallManager::OnBallRecircle(RecircleType type, Ball& ball) {
    ball.gameObject()->SetActive(false);
    _onUseBalls.Remove(ball);
    QueueFree(ball);

    // While firing runs, more balls are on their way: neither a failure nor the end of the
    // phase can be decided yet (the routine settles it when it ends).
    if (type == RecircleType::TakenByGate) {
        const bool top = CurrentIsTop();
        mCurrentTotalBall -= 1;
        LevelBottomCheck* check = BottomCheck();
        if (check && check->_throwCount == 0 && mCurrentTotalBall == 0 && !isOnShoot) {
            OnLevelFailed();
        } else if (top && _onUseBalls.empty() && !isOnShoot) {
            // The last ball in play was taken while others had been collected: the top phase
            // is over just as when the last one is collected, or the level would stand still.
            EndTopPhase();
        } else if (!top && check) {
            // Taking a ball may bring the total down to the count already reached.
            check->CheckTotals();
        }
    } else if (type == RecircleType::LeftPlay) {
        const bool top = CurrentIsTop();
        _hiddenCount += 1;
        if (top)
            EventManager::instance().PostNotification(NotificationKey::OnBallTopCountChange,
                                                      _hiddenCount);
        // Only the top phase ends here. In the bottom view the list empties when every poured
        // ball came to rest before the line; the count line ends that phase, and ending the
        // top phase again would carry the cup down anew and allow a second pour.
        if (top && _onUseBalls.empty() && !isOnShoot) EndTopPhase();
    }
}

void BallManager::OnCountedInPlay(Ball& ball) {
    if (!mSettleCounted) return;
    if (!ball.rigidbody || !ball.gameObject()->activeInHierarchy() || !_onUseBalls.Contains(ball))
        return;
    ball.StopRoutine(ball._restCheck);
    ball._settleTime = 0;
    ball._countedTime = 0;
    _settling.push_back({eng::Ref<Ball>(&ball), ball._plays});
}

void BallManager::FixedUpdate() {
    if (_settling.empty()) return;
    SceneManager* scene = SceneManager::Instance();
    LevelBottomBase* bottom = scene && scene->mCup ? scene->mCup->mLevelBottomItem.Get() : nullptr;
    LevelBottomCheck* check = BottomCheck();
    if (!bottom || !check) {
        _settling.clear();
        return;
    }
    const CupBottom* cup = bottom->mBottomCup.Get();
    const float ceiling = check->transform().position().y - kPileClearance;
    const float dt = eng::Engine::Current().time().deltaTime;
    // Oldest first; every ball that settles (or is pushed out by the bound) leaves the list,
    // which is compacted in the same pass.
    size_t excess = _settling.size() > kMaxMovingCounted ? _settling.size() - kMaxMovingCounted : 0;
    size_t kept = 0;
    for (size_t i = 0; i < _settling.size(); ++i) {
        Ball* ball = _settling[i].ball.Get();
        const bool forced = excess > 0;
        if (forced) --excess;
        // Gone from play meanwhile (left the world, the level ended; perhaps back in play by
        // now as another ball) or frozen some other way.
        if (!ball || ball->_plays != _settling[i].play || !_onUseBalls.Contains(*ball) ||
            !ball->gameObject()->activeInHierarchy() || !ball->rigidbody ||
            ball->rigidbody->frozen())
            continue;
        ball->_settleTime = ball->Speed() < kSettleSpeed ? ball->_settleTime + dt : 0;
        ball->_countedTime += dt;
        const eng::Vec3 at = ball->transform().position();
        const bool inCup = cup && cup->Holds(at) && at.y <= ceiling;
        if (inCup && (forced || ball->_settleTime >= kSettleSeconds)) {
            ball->rigidbody->SetFrozen(true);
            if (ball->rigidbody->frozen()) continue;
        }
        if (!inCup && (forced || ball->_settleTime >= kSettleSeconds ||
                       ball->_countedTime >= kLingerSeconds)) {
            OnBallRecircle(RecircleType::LeftPlay, *ball);
            continue;
        }
        if (kept != i) _settling[kept] = std::move(_settling[i]);
        ++kept;
    }
    _settling.resize(kept);
}

LevelBottomCheck* BallManager::BottomCheck() const {
    SceneManager* scene = SceneManager::Instance();
    return scene ? scene->PlacedBottomCheck() : nullptr;
}

void BallManager::SettleEmptyTopPhase() {
    LevelBottomCheck* check = BottomCheck();
    if (mCurrentTotalBall == 0 && check && check->_throwCount == 0) {
        OnLevelFailed();
    } else {
        EndTopPhase();
    }
}

void BallManager::OnLevelFailed() {
    failedInPlay = true;
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIType::FailureUI);
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->PlaySound(AudioSourceType::finish2, true, 1.0f);
}

void BallManager::EndTopPhase() {
    EventManager::instance().PostNotification(NotificationKey::OnTopAllBallCollected);
    if (SoundsManger* sounds = SoundsManger::Instance())
        sounds->PlaySound(AudioSourceType::finish1, true, 1.0f);
    BaseAdSdk* ads = AdSdkManager::instance();
    if (UserInfoManager::instance().CurrentLevel() > 1 && ads->isCanShowInterstital)
        ads->ShowInterstitial({}, {}, {}, {});
    mCurrentTotalBall = _hiddenCount;
}

void BallManager::OnLevelEndCheckIsAllBallRecircle() {
    StopRoutine(_shootRoutine);
    isOnShoot = false;
    // A copy, so nothing a deactivation sets off can change the list under the loop.
    const std::vector<eng::Ref<Ball>> inPlay = _onUseBalls;
    _onUseBalls.clear();
    _settling.clear();
    for (const auto& ball : inPlay) {
        if (!ball) continue;
        ball->gameObject()->SetActive(false);
        QueueFree(*ball);
    }
    mCurrentTotalBall = 0;
    failedInPlay = false;
}

}  // namespace QVBaseCore
