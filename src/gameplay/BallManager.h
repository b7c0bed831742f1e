#pragma once

#include <deque>
#include <vector>

#include "core/SingleBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Routine.h"
#include "gameplay/BallList.h"
#include "gameplay/RecircleType.h"

namespace eng {
class Collider;
}

namespace QVBaseCore {

class CupBottom;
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

    // Counted balls that stay in play (beyond three stars) are handed over here by the count
    // line. They are counted already; what they still do is show and get in the way, so they
    // leave the rest check and stop costing soon:
    //  - in the bottom cup (inside its trigger box and at least kPileClearance below the count
    //    line), a ball slower than kSettleSpeed for kSettleSeconds freezes where it lies: shown,
    //    in play, a fixed body that others rest on. The cup fills up.
    //  - anywhere else (on a full cup's pile, on its rim, falling past it) a ball leaves play
    //    (type 1, which in the bottom view changes no count and posts nothing) once it has been
    //    slow as long, or kLingerSeconds after it was counted: time to fall onto the pile, not
    //    to heap up on it. Balls landing on a full cup keep hitting the ones before them, so
    //    those never slow down, and a heap of them would rise over the line and carry uncounted
    //    balls up to the gates.
    //  - at most kMaxMovingCounted move at once: beyond that the oldest freezes in the cup, or
    //    leaves play.
    // So nothing frozen comes near the count line or a gate (a ball resting on the pile lies
    // below the line and has been counted), nothing counted heaps up above the cup, and the
    // counted balls still moving are bounded for a pour of any size.
    //
    // This is not free of consequence for the score. Left moving (mSettleCounted off), the
    // counted heap rises over the line and knocks later balls back up into the gates, where
    // they are multiplied or taken again; settled, they fall on. Measured both ways over 96
    // seeded pours of 131-898 counted: 6 scores differ, by 1 to 14 balls (at most 2.5%, either
    // way), one rank by 1, the stars never; the order of count and pour posts differs in 11
    // and the level ends up to 1.7 s apart. The pour benchmark's 2700 balls count 8074 settled
    // against 8254 moving (2.2%). Left moving, that pour's slowest frame takes 35 ms, twice the
    // frame budget, so settling stays; CountedSettlingBoundTest holds the bound (3%, same
    // stars).
    // With mSettleCounted off, counted balls are left as every ball in play is (moving, with
    // their rest check): the reference the settling is measured against.
    void OnCountedInPlay(Ball& ball);
    // Counted balls beyond three stars settle as described at OnCountedInPlay (authored; on by
    // default).
    bool mSettleCounted = true;
    // One pass over the counted balls still moving (see OnCountedInPlay).
    void FixedUpdate() override;
    size_t MovingCountedCount() const { return _settling.size(); }

    // Counted balls in the ball manager's care settle when slower than this: above the jitter
    // of a big pile (0.05-0.18 units/s), far below a rolling or falling ball (one dropped from
    // one radius up already moves at about 1 unit/s).
    static constexpr float kSettleSpeed = 0.3f;
    static constexpr float kSettleSeconds = 0.25f;
    // Long enough to fall from the line onto a full cup (half a unit at 3-8 units/s) and be
    // seen landing there.
    static constexpr float kLingerSeconds = 0.5f;
    // A frozen ball's centre stays this far below the count line: more than a ball's diameter
    // (0.12), so a ball resting on the pile lies below the line and has been counted.
    static constexpr float kPileClearance = 0.3f;
    // Counted balls moving at once at most; the biggest pour has about 200 in flight.
    static constexpr size_t kMaxMovingCounted = 400;

  private:
    eng::RoutineHandle _shootRoutine;
    // Counted balls in play that still move, oldest first (see OnCountedInPlay), each with the
    // stay in play it was counted in (Ball::_plays): a ball that left play and was taken into
    // play again before the next pass is not the counted ball any more.
    struct Settling {
        eng::Ref<Ball> ball;
        unsigned play;
    };
    std::vector<Settling> _settling;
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
