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

    // A counted ball that stays visible and in play: it joins the balls that settle into the
    // pile. Called by the count line.
    void OnCountedInPlay(Ball& ball);
    // Freezes the settling balls that have come to rest (see Settle).
    void FixedUpdate() override;
    // Counted balls still moving, waiting to settle.
    size_t SettlingCount() const { return _settling.size(); }

    // Counted balls kept moving at most: only balls older than the newest kMaxSettling freeze
    // (at rest, or as soon as they are slower than kForcedSettleSpeed), so a level that counts
    // a few hundred balls beyond three stars plays as it always did. A pour piles thousands of
    // counted balls, and every one left dynamic costs solver work on every step while it can no
    // longer change the count; the newest ones, landing on top, are the ones the player watches
    // move.
    static constexpr size_t kMaxSettling = 300;
    static constexpr float kForcedSettleSpeed = 1.0f;
    // Only balls this far below the count line settle: above it the pile must stay free to
    // give way to gates that slide through it (frozen balls don't move for kinematic bodies,
    // so a ball caught between a sliding gate and frozen ones would never come to rest nor
    // reach the line, and the level would never end). Below the line every ball is counted,
    // so nothing there can keep the level from ending. About eight ball diameters: at two, a
    // level of seed 11 (view L3) ran for 2000 s with a ball caught near the line.
    static constexpr float kSettleDepth = 1.0f;

    // Number of balls in play (counted bottom balls included).
    size_t InPlayCount() const { return _onUseBalls.size(); }

  private:
    eng::RoutineHandle _shootRoutine;
    // Counted balls in play that are not frozen yet, oldest first.
    std::vector<eng::Ref<Ball>> _settling;
    // One pass over the settling balls: frozen ones leave the list. A frozen ball stays
    // visible and in play but leaves the rest check: it has been counted, so recycling it
    // would only take it out of the pile.
    void Settle(float dt);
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
