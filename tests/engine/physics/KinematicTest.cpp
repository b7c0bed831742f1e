/*
 * Checks that colliders moved through their transforms push, carry and sweep balls as solid things
 * would, while a long jump counts as a teleport. The tests build paddles and platforms with the
 * shared fixture, let the balls settle for a few steps, start a linear tween and then run fixed
 * steps. The push test runs each way of building a moving paddle at several speeds, in a fresh
 * scene each time.
 */
#include <functional>

#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Tweens.h"

namespace physics_test {
namespace {

using eng::GameObject;
using eng::Vec3;

using KinematicTest = PhysicsFixture;

// A paddle 0.2 wide and 0.4 high just above the floor; `moved` is what the tween moves.
struct Mover {
    const char* name;
    // Returns the paddle that meets the ball and sets `moved` to the object to tween. They differ
    // only when a parent carries the paddle.
    std::function<GameObject*(KinematicTest&, GameObject*& moved)> make;
};

const Mover kMovers[] = {
    {"collider of its own",
     [](KinematicTest& t, GameObject*& moved) {
         return moved = t.Box({-1, 0.21f}, {0.2f, 0.4f});
     }},
    {"kinematic rigidbody",
     [](KinematicTest& t, GameObject*& moved) {
         moved = t.Box({-1, 0.21f}, {0.2f, 0.4f});
         moved->AddComponent<eng::Rigidbody>()->isKinematic = true;
         return moved;
     }},
    {"child of a moved parent",
     [](KinematicTest& t, GameObject*& moved) {
         moved = GameObject::Create("Carrier");
         moved->transform().SetPosition({-2, 0});
         GameObject* paddle = t.Box({0, 0}, {0.2f, 0.4f});
         // The world position isn't kept, and the local one is set next: the carrier at -2 plus 1
         // puts the paddle at -1, where the other movers start.
         paddle->SetParent(moved, false);
         paddle->transform().SetLocalPosition({1, 0.21f});
         return paddle;
     }},
};

TEST_F(KinematicTest, ATweenMovedPaddlePushesABallInsteadOfPassingThrough) {
    for (const Mover& m : kMovers) {
        for (float speed : {1.0f, 8.0f, 15.0f}) {
            SCOPED_TRACE(std::string(m.name) + " at " + std::to_string(speed));
            engine.LoadScene();
            Step();
            Floor();
            GameObject* moved = nullptr;
            GameObject* paddle = m.make(*this, moved);
            GameObject* ball = Ball({0, kBallRadius});
            Step(5);
            const float distance = 2;
            // At speed 8 the 2 units take 0.25 s. The tween is linear so that the paddle keeps
            // that speed all the way.
            eng::Tweens::MoveX(moved->transform(), Pos(moved).x + distance, distance / speed)
                ->SetEase(eng::Ease::Linear);
            Seconds(distance / speed + 0.1f);
            EXPECT_NEAR(Pos(paddle).x, 1, 1e-4);
            // The paddle ends at 1 and its front face at 1.1, so the ball's centre must be past
            // 1.154. A tenth of the radius is allowed for overlap.
            EXPECT_GT(Pos(ball).x, Pos(paddle).x + 0.1f + kBallRadius * 0.9f);
            EXPECT_NEAR(Pos(ball).y, kBallRadius, 0.02);
        }
    }
}

TEST_F(KinematicTest, APlatformCarriesABallUpAndDownWithoutLosingIt) {
    GameObject* platform = Box({0, 0}, {1, 0.2f});
    platform->AddComponent<eng::Rigidbody>()->isKinematic = true;
    GameObject* ball = Ball({0, 0.1f + kBallRadius});
    Step(10);
    // Checked while moving: when the platform stops, a ball carried up flies on.
    for (float speed : {2.0f, 10.0f, -1.0f}) {
        SCOPED_TRACE(speed);
        // Each tween lasts one second, so the speed is also the distance, and the negative one
        // goes down.
        eng::Tweens::MoveY(platform->transform(), Pos(platform).y + speed, 1.0f)
            ->SetEase(eng::Ease::Linear);
        Seconds(0.5f);
        // The body, not the transform: the tween moved that after this frame's step.
        EXPECT_NEAR(Pos(ball).y, Body(platform)->position().y + 0.1f + kBallRadius, 0.01);
        Seconds(0.5f);
        // Thrown up at 10, a ball is back at the same height after 2 * 10 / 9.81, about 2 s; this
        // waits about 11 s, so the next speed starts from rest.
        Seconds(speed * speed / 9.81f + 1);  // lands again
    }
    EXPECT_NEAR(Pos(ball).x, 0, 0.01);
}

TEST_F(KinematicTest, AJumpFartherThanTheTeleportDistanceFlingsNothing) {
    Floor();
    GameObject* paddle = Box({-5, 0.21f}, {0.2f, 0.4f});
    GameObject* ball = Ball({0, kBallRadius});
    Step(5);
    // A jump of 4.9 in one go. Taken as motion within a step, it would give the paddle a huge
    // speed to pass on; the overlap of 0.06 should just push the ball out to the right.
    paddle->transform().SetPosition({-0.1f, 0.21f});  // overlapping the ball a little
    Step(5);
    EXPECT_LT(Body(ball)->velocity().Length(), 3);
    EXPECT_GT(Pos(ball).x, 0);
}

TEST_F(KinematicTest, ATurningPaddleSweepsBallsAside) {
    Floor();
    GameObject* arm = Box({0, 0.3f}, {2, 0.1f});
    GameObject* ball = Ball({0.6f, 0.35f + kBallRadius});
    Step(3);
    // A quarter turn in 0.5 s is about 3.1 radians a second, so the arm under the ball, 0.6 from
    // the centre, rises at nearly 1.9 units a second.
    eng::Tweens::Rotate(arm->transform(), {0, 0, 90}, 0.5f)->SetEase(eng::Ease::Linear);
    Seconds(0.6f);
    // The ball was lifted and thrown off rather than left inside the arm.
    const Vec3 p = Pos(ball);
    // Upright, the arm reaches 0.05 to each side and up to 1.3. The ball must be clear of a side,
    // with a tenth of its radius allowed, or above the tip.
    EXPECT_TRUE(std::abs(p.x) > 0.05f + kBallRadius * 0.9f || p.y > 1.3f) << p.x << ", " << p.y;
}

}  // namespace
}  // namespace physics_test
