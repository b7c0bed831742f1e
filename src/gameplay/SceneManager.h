#pragma once

#include <any>

#include "core/SingleBehaviour.h"
#include "engine/core/Object.h"
#include "gameplay/LevelFlow.h"

namespace eng {
class Camera;
class GameObject;
class Transform;
}  // namespace eng

namespace QVBaseCore {

class CupControl;
class LevelBottomCheck;

// Runs the life of a level: chooses and loads its two views, places them, moves the camera
// between the top, bottom and star-show heights, starts drops, and ends the level.
class SceneManager : public SingleBehaviour<SceneManager> {
  public:
    static constexpr int kTopViews = 15;
    static constexpr int kBottomViews = 11;
    // Child ids of the two view requests, added to the view's number; the loader's keys are
    // then 2100 + CurrentTop and 2200 + CurrentBottom (ResourceManager::Key).
    static constexpr int kTopViewChildId = 100;
    static constexpr int kBottomViewChildId = 200;

    eng::Ref<eng::Transform> mTopCameraPos;
    eng::Ref<eng::Transform> mBottomCameraPos;
    eng::Ref<eng::Transform> mStarShowCameraPos;
    eng::Ref<eng::Camera> mMainCamera;
    float mCameraMoveTime = 0.5f;
    eng::Ref<CupControl> mCup;
    // Where the level stands, read-only (LevelFlow owns the state and its transitions).
    const LevelFlow::Flag isBegin{_flow, &LevelFlow::isBegin};
    const LevelFlow::Flag isOnDrop{_flow, &LevelFlow::isOnDrop};
    const LevelFlow::Flag isOnMoveAnimation{_flow, &LevelFlow::isOnMoveAnimation};
    const LevelFlow::Flag CurrentIsTop{_flow, &LevelFlow::CurrentIsTop};
    const LevelFlow::Flag isTopLoadSuccess{_flow, &LevelFlow::isTopLoadSuccess};
    const LevelFlow::Flag isBottomLoadSuccess{_flow, &LevelFlow::isBottomLoadSuccess};
    int CurrentTop = 0;
    int CurrentBottom = 0;
    // Views chosen from outside (the --views option of the program): when both are set (1 or
    // more), every level shows this pair instead of the fixed or random one.
    int fixedTop = 0;
    int fixedBottom = 0;

    bool isLevelReady() const { return _flow.isLevelReady(); }
    // The level's flow. SceneManager's operations drive it; tests drive it directly to put a
    // level into a state.
    LevelFlow& Flow() { return _flow; }
    const LevelFlow& Flow() const { return _flow; }

    BC_COMPONENT(SceneManager)
    void Reflect(eng::FieldVisitor& v) override;
    // Registers OnAllItemCollected under "OnTopAllBallCollected".
    void Start() override;
    void OnDestroy() override;

    // Loads the first level (called once at start-up).
    void Init();
    // Chooses the current level's views (levels 1 to 3 fixed, then random; a level below 1
    // in the record gets level 1's) and requests both.
    void LoadLevel();
    // The loader's callback for both views (key 2100 + CurrentTop or 2200 + CurrentBottom):
    // places the view; once both are placed, raises the camera and posts "OnTopViewShow",
    // "OnBallShootCountChange", "OnBallTopCountChange" and "OnBallThrowEvent". A view of an
    // earlier level is destroyed unplaced; a second copy of a placed view replaces it.
    void OnTopViewLoadSuccess(int type, eng::Object* obj, const std::any& data);
    void BeginGame();
    // Tips the current cup, once per view.
    void BeginDrop();
    void OnAllItemCollected();
    void MoveCamearToBotoom();
    void MoveCameraToTop();
    void MoveCameraToStarShow();
    // Destroys both views, takes every ball out of play and loads the next pair.
    void OnGameEnd();
    void OnNextLevel() { OnGameEnd(); }

    // The placed views' root objects (null when none).
    eng::GameObject* PlacedTopView() const { return _topView.Get(); }
    eng::GameObject* PlacedBottomView() const { return _bottomView.Get(); }
    // The placed bottom view's count line, or null.
    LevelBottomCheck* PlacedBottomCheck() const;

  private:
    void MoveCameraTo(const eng::Transform* marker, std::function<void()> done = {});

    LevelFlow _flow;
    eng::Ref<eng::GameObject> _topView;
    eng::Ref<eng::GameObject> _bottomView;
};

}  // namespace QVBaseCore
