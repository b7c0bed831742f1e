#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace eng {
class GameObject;
}

namespace QVBaseCore {

class Ball;

// The bottom view's count line (its object's world height): counts the balls that reach it or
// come to rest below, and posts "OnBottomAllBallCollected" a second after the count has met
// the number of balls in play with pouring over.
class LevelBottomCheck : public eng::Component {
  public:
    int _throwCount = 0;
    eng::Ref<eng::GameObject> mCanHiddenView;
    float time = 1;

    BC_COMPONENT(LevelBottomCheck)
    void Reflect(eng::FieldVisitor& v) override;

    // Counts `ball` in the bottom phase: hides it up to the three-star score (beyond it hides
    // mCanHiddenView instead); the first count opens the star show; a count meeting the total with
    // pouring over (re)starts the final check; every count but the first posts "OnBallThrowEvent".
    // A ball of the top phase (the top view is current) is not counted: it leaves play as collected
    // (type 1).
    void OnUserRecircle(Ball& ball);
    // The end test: when at least one ball is counted, the count equals the ball manager's
    // total and pouring is over, (re)starts the final check. Also called when a gate takes a
    // ball, which can bring the total down to the count.
    void CheckTotals();
    // The final check: about one second, then "OnBottomAllBallCollected".
    eng::Routine CheckIsRealAllEnd();

    bool FinalCheckRunning() const { return _finalCheck.lock() != nullptr && !_ended; }

  private:
    eng::RoutineHandle _finalCheck;
    bool _ended = false;
};

}  // namespace QVBaseCore
