#pragma once

#include <deque>
#include <vector>

#include "core/SingleBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/loop/Routine.h"
#include "gameplay/BallList.h"
#include "gameplay/RecircleType.h"

namespace eng {
class Collider;
}

namespace QVBaseCore {

class LevelBottomCheck;

class Ball;
class StratagemBase;

// Owns every ball: the pool of balls out of play (never destroyed, reused oldest first), the
// firing routine, multiplying and removing balls for the gates, and the end of the top phase.
class BallManager : public SingleBehaviour<BallManager> {
  public:
    eng::Ref<Ball> mDefaultBall;
    float mShootDistance = 0.2f;
    eng::Vec3 mShootVelocity;
    int mMultiMaxCount = 3;
    float mMaxShootTime = 30;
    float mMaxShootCount = 300;
    std::deque<eng::Ref<Ball>> _freeBalls;
    BallList _onUseBalls;
    int mCurrentTotalBall = 0;
    bool isOnShoot = false;
    int _hiddenCount = 0;
    // The level failed in play: a gate took the phase's last ball before any was counted.
    // Cleared when the level's balls are taken out of play.
    bool failedInPlay = false;

    BC_COMPONENT(BallManager)
    void Reflect(eng::FieldVisitor& v) override;

    // Empties both lists and hides the template ball.
    void init();
    // A ball taken into play (reused, or a new copy of the template), reset and active;
    // `isNeedAdd` counts it in the phase's total.
    Ball* GetFreeBall(bool isNeedAdd);
    // Starts the firing routine with `count` unless it is running.
    void BenginLevel(int count);
    // Pours the balls collected in the top phase (mCurrentTotalBall) unless firing runs.
    void BenginSecondShoot();
    // Fires `count` balls one by one from the current cup, mShootDistance apart.
    eng::Routine BeginShoot(int count);
    // Adds `count` balls beside the ball owning `obj`, made by `CreatFrom`, when that ball may
    // be multiplied (not made by this gate, free to multiply, under its limit).
    void OnMultiBalls(int count, eng::Collider& obj, StratagemBase* CreatFrom);
    // Takes the ball owning `obj` out of play as taken by a gate.
    void OnDecreaseBalls(eng::Collider& obj);
    // Takes a ball out of play, for the reason `type`. In the top view the phase ends when no
    // ball is left in play and some were collected; a gate taking the last ball before any was
    // counted fails the level.
    void OnBallRecircle(RecircleType type, Ball& ball);
    // End of a level: stops firing and takes every ball out of play.
    void OnLevelEndCheckIsAllBallRecircle();

    // Number of balls in play (counted bottom balls included).
    size_t InPlayCount() const { return _onUseBalls.size(); }

  private:
    eng::RoutineHandle _shootRoutine;
    // Appends `ball` to the free queue unless it waits there already.
    void QueueFree(Ball& ball);
    void Post(int remaining) const;
    // Posts "OnTopAllBallCollected" and makes the collected balls the ones to pour.
    void EndTopPhase();
    // The top view has no ball in play and firing is over: the phase ends, or the level has
    // failed when a gate took every ball and none was counted.
    void SettleEmptyTopPhase();
    // A gate took the last ball before any was counted: the failure screen and its sound.
    void OnLevelFailed();
    // The placed bottom view's count line, if any.
    LevelBottomCheck* BottomCheck() const;
};

}  // namespace QVBaseCore
