/*
 * Carries a level from the request of its views to its end and straight into the next one.
 * LoadLevel requests a top and a bottom view; OnTopViewLoadSuccess places each as it arrives and
 * opens play once both are there. The event that the top balls are collected then sends the camera
 * and the collecting cup down, and OnGameEnd clears the field and calls LoadLevel again. Stage
 * changes go through _flow, while mCup's references say which views and which cup are in use.
 * Start has to run before a top phase ends, because it registers the observer that triggers the
 * move down.
 */
#include "gameplay/SceneManager.h"

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "data/ResourceManager.h"
#include "data/UserInfoManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Tweens.h"
#include "gameplay/BallManager.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void SceneManager::Reflect(eng::FieldVisitor& v) {
    v.Field("mTopCameraPos", mTopCameraPos);
    v.Field("mBottomCameraPos", mBottomCameraPos);
    v.Field("mStarShowCameraPos", mStarShowCameraPos);
    v.Field("mMainCamera", mMainCamera);
    v.Field("mCameraMoveTime", mCameraMoveTime);
    v.Field("mCup", mCup);
}

void SceneManager::Start() {
    EventManager::instance().AddObserver(NotificationKey::OnTopAllBallCollected, this,
                                         [this](const EventPayload&) { OnAllItemCollected(); });
}

void SceneManager::OnDestroy() {
    // The observer's lambda holds a bare this, so it has to leave the bus before the object is
    // gone.
    EventManager::instance().RemoveAllObserver(this);
}

void SceneManager::Init() {
    LoadLevel();
}

void SceneManager::LoadLevel() {
    // Cleared before the requests go out: a view delivered during Load would otherwise lose its
    // placed flag again.
    _flow.OnLoadLevel();
    int level = UserInfoManager::instance().CurrentLevel();
    if (level < 1) {
        // There are no views numbered below 1: such a level would never finish loading.
        eng::Log::Warning(
            fmt::format("level {} in the progress record; showing level 1's views", level));
        level = 1;
    }
    // Both numbers are needed; one set alone is ignored.
    if (fixedTop > 0 && fixedBottom > 0) {
        CurrentTop = fixedTop;
        CurrentBottom = fixedBottom;
    } else if (level <= 3) {
        CurrentTop = level;
        CurrentBottom = level;
    } else {
        eng::Random& random = eng::Engine::Current().random();
        // Top and bottom are drawn separately, so their numbers can differ. Swapping the two draws
        // would change which pair a seed gives.
        CurrentTop = random.Range(1, kTopViews + 1);
        CurrentBottom = random.Range(1, kBottomViews + 1);
    }
    ResourceManager* loader = ResourceManager::Instance();
    if (!loader) throw std::runtime_error("no asset loader to load the level views");
    auto placed = [this](int key, eng::Object* obj, const std::any& data) {
        OnTopViewLoadSuccess(key, obj, data);
    };
    // The two child id offsets let one callback tell the views apart: view 7 is requested as 107
    // for the top and 207 for the bottom.
    loader->Load(fmt::format("Prefabs/Level/Level-U{0}", CurrentTop), ResType::Scene,
                 CurrentTop + kTopViewChildId, {}, placed);
    loader->Load(fmt::format("Prefabs/Level/Level-L{0}", CurrentBottom), ResType::Scene,
                 CurrentBottom + kBottomViewChildId, {}, placed);
}

void SceneManager::OnTopViewLoadSuccess(int type, eng::Object* obj, const std::any&) {
    auto* view = dynamic_cast<eng::GameObject*>(obj);
    if (!view) return;
    // The key is compared with the numbers current now, not those at the time of the request; that
    // is how a late view of an earlier level is recognised.
    const bool isTop = type == ResourceManager::Key(ResType::Scene, CurrentTop + kTopViewChildId);
    if (!isTop &&
        type != ResourceManager::Key(ResType::Scene, CurrentBottom + kBottomViewChildId)) {
        // Requested for an earlier level that was ended while it loaded: placing it would put
        // a stray view (cups, gates and all) into the new level.
        eng::GameObject::Destroy(view);
        return;
    }
    // The same view requested twice (a level ended and restarted while it loaded) arrives
    // twice; the later copy replaces the earlier one instead of piling up beside it.
    eng::Ref<eng::GameObject>& slot = isTop ? _topView : _bottomView;
    if (eng::GameObject* older = slot.Get(); older && older != view)
        eng::GameObject::Destroy(older);
    LevelManager* level = LevelManager::Instance();
    if (isTop) {
        _flow.OnViewPlaced(true);
        _topView.Reset(view);
        if (level && level->mTopView) view->SetParent(&level->mTopView->gameObject(), false);
        view->transform().SetLocalPosition({});
        LevelTopBase* top = view->GetComponent<LevelTopBase>();
        // Has to come before ShootCount is read for the notification below, since it may replace
        // the authored count.
        if (top) top->CheckPlayable(view->name());
        if (mCup) {
            mCup->mLevelTopItem.Reset(top);
            if (top && top->mTopCup) top->mTopCup->SetColletced(true);
            // The shooting cup is the one in use during the top phase; MoveCamearToBotoom hands
            // over to the collecting cup.
            mCup->mCurrentCup.Reset(top ? top->mShootCup.Get() : nullptr);
        }
    } else {
        _flow.OnViewPlaced(false);
        _bottomView.Reset(view);
        if (level && level->mBottmView) view->SetParent(&level->mBottmView->gameObject(), false);
        view->transform().SetLocalPosition({});
        if (mCup) mCup->mLevelBottomItem.Reset(view->GetComponent<LevelBottomBase>());
    }
    // The first view to arrive stops here. A replacement copy arriving when both are already
    // placed passes and runs the opening again.
    if (!isLevelReady()) return;
    _flow.OnLevelReady();
    MoveCameraToTop();
    LevelTopBase* top = mCup ? mCup->mLevelTopItem.Get() : nullptr;
    const int shootCount = top && top->mShootCup ? top->mShootCup->ShootCount : 0;
    EventManager& events = EventManager::instance();
    // Posted after placement and the flow change, so an observer that looks up the views or the
    // flags finds the new level's.
    events.PostNotification(NotificationKey::OnTopViewShow);
    events.PostNotification(NotificationKey::OnBallShootCountChange, shootCount);
    events.PostNotification(NotificationKey::OnBallTopCountChange, 0);
    events.PostNotification(NotificationKey::OnBallThrowEvent, 0);
}

void SceneManager::BeginGame() {
    _flow.OnBeginGame();
}

void SceneManager::BeginDrop() {
    // The request is recorded even when there is no cup to tip; OnMoveDown clears it, which gives
    // the bottom view a drop of its own.
    if (!_flow.OnDropAsked()) return;
    if (mCup) mCup->BeginCupDropAnimation();
}

void SceneManager::OnAllItemCollected() {
    MoveCamearToBotoom();
}

void SceneManager::MoveCameraTo(const eng::Transform* marker, std::function<void()> done) {
    // Returns without calling done, so a caller that depends on it must handle a missing camera or
    // marker itself.
    if (!mMainCamera || !marker) return;
    // The marker's local y becomes the camera's local y, so the two parents must share the same
    // frame for the heights to agree.
    auto tween = eng::Tweens::LocalMoveY(mMainCamera->transform(), marker->localPosition().y,
                                         mCameraMoveTime);
    if (done) tween->OnComplete(std::move(done));
}

void SceneManager::MoveCameraToTop() {
    _flow.OnRiseToTop();
    MoveCameraTo(mTopCameraPos.Get());
}

void SceneManager::MoveCamearToBotoom() {
    // Changed before the notification, so observers already see the bottom side.
    _flow.OnMoveDown();
    EventManager::instance().PostNotification(NotificationKey::OnBottomViewShow);
    // The tween can outlive this object; the reference is checked when the move ends, where a
    // captured this could dangle.
    eng::Ref<SceneManager> self(this);
    MoveCameraTo(mBottomCameraPos.Get(), [self] {
        if (SceneManager* s = self.Get()) s->_flow.OnCameraDown();
    });
    // In these cases MoveCameraTo never runs the callback, and without this line the level would
    // stay in MovingDown.
    if (!mBottomCameraPos || !mMainCamera) _flow.OnCameraDown();
    if (!mCup) return;
    LevelTopBase* top = mCup->mLevelTopItem.Get();
    CupTop* cup = top ? top->mTopCup.Get() : nullptr;
    // Reset even when there is no collecting cup, so the shooting cup doesn't remain the current
    // one.
    mCup->mCurrentCup.Reset(cup);
    if (!cup) return;
    cup->SetColletced(false);
    LevelBottomBase* bottom = mCup->mLevelBottomItem.Get();
    // Uses the camera's move time, so cup and view arrive together; this move is in world y,
    // unlike the camera's.
    if (bottom && bottom->mCupPos)
        eng::Tweens::MoveY(cup->transform(), bottom->mCupPos->position().y, mCameraMoveTime);
}

// Goes through mCup's reference, so without a cup control the result is null even if a bottom view
// is placed.
LevelBottomCheck* SceneManager::PlacedBottomCheck() const {
    LevelBottomBase* bottom = mCup ? mCup->mLevelBottomItem.Get() : nullptr;
    return bottom ? bottom->mCheck.Get() : nullptr;
}

void SceneManager::MoveCameraToStarShow() {
    MoveCameraTo(mStarShowCameraPos.Get());
}

void SceneManager::OnGameEnd() {
    _flow.OnLevelEnd();
    if (UIManager* ui = UIManager::Instance())
        if (IFloatingLabels* labels = ui->TextUI()) labels->ClearAll();
    if (eng::GameObject* top = _topView.Get()) eng::GameObject::Destroy(top);
    if (eng::GameObject* bottom = _bottomView.Get()) eng::GameObject::Destroy(bottom);
    if (BallManager* balls = BallManager::Instance()) balls->OnLevelEndCheckIsAllBallRecircle();
    // Comes last, so the old views and balls are dealt with before new views can arrive. The
    // camera stays where it is until both are placed.
    LoadLevel();
}

}  // namespace QVBaseCore
