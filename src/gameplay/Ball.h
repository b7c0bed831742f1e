#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "gameplay/RecircleType.h"

namespace eng {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

namespace QVBaseCore {

class StratagemBase;

// One ball: a body with gravity, launched with a velocity. It notices when it falls out of the
// world, comes to rest, or passes the bottom count line, and shows its plain look or random
// alternative ones.
class Ball : public eng::Component {
  public:
    // Local height (under the ball manager's object) below which a ball has left the world.
    static constexpr float kFallOutHeight = -3.5f;
    // Speed under which a ball counts as resting, and how long it must rest.
    static constexpr float kRestSpeed = 0.1f;
    static constexpr float kRestSeconds = 1.5f;

    eng::Ref<eng::Rigidbody> rigidbody;
    bool isThrow = false;
    bool isCanCreatNew = false;
    int mCurrentMultiCount = 0;
    eng::Ref<StratagemBase> mCreatFrom;
    std::vector<eng::Ref<eng::GameObject>> mSkin;
    eng::Ref<eng::Transform> mYumi;
    float time = 0;

    BC_COMPONENT(Ball)
    void Reflect(eng::FieldVisitor& v) override;

    // Activation resets the looks: every alternative hidden, the plain one shown.
    void OnEnable() override;
    // Deactivation stops the rest check.
    void OnDisable() override;
    // The fall-out and count-line tests.
    void FixedUpdate() override;
    // Leaving a "Multi" volume lets gates multiply the ball again.
    void OnTriggerExit(eng::Collider& other) override;

    // Hands the ball to the ball manager's recycling with `type`.
    void BeginReCircle(RecircleType type);
    // Launch: sets the velocity, clears the multiply count, rest time and count-line flag, and
    // restarts the rest check. The two are the same.
    void BenginShoot(eng::Vec3 velocity);
    void BeginMultiCreatShoot(eng::Vec3 velocity);
    // Hides the plain look and shows one alternative, chosen uniformly at random.
    void OnExplor();
    // The rest check: 1.5 s of uninterrupted rest recycles the ball.
    eng::Routine ChecekOneSecondVelocityZero();

    // Whether the ball's body has gravity and how fast it moves (0 without a body).
    float Speed() const;
    void SetVelocity(eng::Vec3 velocity);

  private:
    friend class BallList;
    friend class BallManager;

    eng::RoutineHandle _restCheck;
    // Where the ball manager keeps the ball: its slot among the balls in play (-1: none) and
    // whether it waits in the queue of free balls. Not authored, so copies start outside both.
    int _inPlaySlot = -1;
    bool _inFreeQueue = false;
    // Times the ball has been taken into play: tells a stay in play from the next one.
    unsigned _plays = 0;
    // Time a counted ball in the ball manager's care has moved slower than the settle speed.
    float _settleTime = 0;
    // Time since the count line handed it to the ball manager.
    float _countedTime = 0;
};

}  // namespace QVBaseCore
