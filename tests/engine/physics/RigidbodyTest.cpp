/*
 * Checks that a Rigidbody and its object's transform follow each other: the simulation moves the
 * transform, and a script that moves the transform moves the body. The tests set velocity,
 * gravity, drag or activity on a ball, run a known number of steps and compare the result with
 * motion worked out by hand.
 */
#include <cmath>

#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using eng::Vec3;

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, GravityAcceleratesABodyAndTheTransformFollows) {
    eng::GameObject* ball = Ball({1, 10});
    Seconds(0.5f);
    // Chipmunk moves by the velocity before adding gravity: after n steps the drop is
    // g dt^2 n (n - 1) / 2.
    const float dt = eng::Time::fixedDeltaTime;
    // Half a second is 25 steps of 0.02 s, so the drop is 9.81 * 0.0004 * 300 = 1.177 and the ball
    // ends near 8.823. The continuous g t^2 / 2 gives 1.226 and would miss the tolerance.
    EXPECT_NEAR(Pos(ball).y, 10 - 9.81f * dt * dt * 25 * 24 / 2, 1e-3);
    EXPECT_NEAR(Pos(ball).x, 1, 1e-6);
    EXPECT_NEAR(Body(ball)->velocity().y, -9.81f * 0.5f, 1e-3);
    EXPECT_NEAR(Body(ball)->position().y, Pos(ball).y, 1e-6);
}

TEST_F(RigidbodyTest, VelocitySetBeforeTheFirstStepCountsAndReadsBack) {
    eng::GameObject* ball = Ball({0, 0});
    Body(ball)->useGravity = false;
    Body(ball)->SetVelocity({2, -1, 5});  // z is dropped: the world is planar
    Body(ball)->SetAngularVelocity(90);
    EXPECT_EQ(Body(ball)->velocity(), Vec3(2, -1, 0));
    EXPECT_NEAR(Body(ball)->angularVelocity(), 90, 1e-4);
    Seconds(1);
    EXPECT_NEAR(Pos(ball).x, 2, 1e-4);
    EXPECT_NEAR(Pos(ball).y, -1, 1e-4);
    EXPECT_NEAR(ball->transform().planarAngle(), 90, 1e-3);
    EXPECT_EQ(Body(ball)->velocity(), Vec3(2, -1, 0));
}

TEST_F(RigidbodyTest, DragSlowsByTheDocumentedFactor) {
    eng::GameObject* ball = Ball({0, 0});
    Body(ball)->useGravity = false;
    Body(ball)->drag = 2;
    Body(ball)->SetVelocity({1, 0});
    Seconds(1);
    EXPECT_NEAR(Body(ball)->velocity().x, std::exp(-2.0f), 1e-3);
}

TEST_F(RigidbodyTest, KinematicSetAfterAddComponentIsNotMovedByGravity) {
    eng::GameObject* go = Ball({0, 3});
    Body(go)->isKinematic = true;
    Seconds(0.5f);
    EXPECT_EQ(Pos(go), Vec3(0, 3));
    Body(go)->SetKinematic(false);
    Seconds(0.2f);
    // Ten steps from rest drop the ball by 9.81 * 0.0004 * 45 = 0.177, to about 2.823.
    EXPECT_LT(Pos(go).y, 2.9f);
}

TEST_F(RigidbodyTest, AScriptMoveTeleportsTheBodyAndKeepsItsVelocity) {
    eng::GameObject* ball = Ball({0, 0});
    Body(ball)->useGravity = false;
    Body(ball)->SetVelocity({1, 0});
    Step(10);
    ball->transform().SetPosition({-5, 2});
    Step();
    // The one step after the jump adds 1 * 0.02 to x, giving -4.98: the new position replaces the
    // old one and the velocity carries on from there.
    EXPECT_NEAR(Pos(ball).x, -5 + eng::Time::fixedDeltaTime, 1e-4);
    EXPECT_NEAR(Pos(ball).y, 2, 1e-5);
    EXPECT_NEAR(Body(ball)->velocity().x, 1, 1e-5);
}

TEST_F(RigidbodyTest, ABodyUnderAMovedParentWritesBackItsWorldPosition) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    holder->transform().SetPosition({3, 0});
    holder->transform().SetLocalScale({2, 2, 1});
    eng::GameObject* ball = Ball({4, 5}, holder);
    Body(ball)->useGravity = false;
    Body(ball)->SetVelocity({0, -1});
    Seconds(1);
    EXPECT_NEAR(Pos(ball).x, 4, 1e-4);
    EXPECT_NEAR(Pos(ball).y, 4, 1e-4);
    // The holder is at y = 0 with scale 2, so world height 4 is 2 in its space. Writing the world
    // position straight into the local one would give 4 here.
    EXPECT_NEAR(ball->transform().localPosition().y, 2, 1e-4);
}

TEST_F(RigidbodyTest, DeactivatingTakesTheBodyOutAndActivatingReturnsItWhereItWasPut) {
    eng::GameObject* parent = eng::GameObject::Create("Pool");
    eng::GameObject* ball = Ball({0, 5}, parent);
    Step();
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ShapeCount(), 1u);
    // The second round takes the ball out through its parent, without touching the ball's own
    // flag, and must have the same effect.
    for (eng::GameObject* off : {ball, parent}) {
        SCOPED_TRACE(off->name());
        off->SetActive(false);
        Step();
        EXPECT_EQ(world.BodyCount(), 0u);
        EXPECT_EQ(world.ShapeCount(), 0u);
        EXPECT_FALSE(Body(ball)->inSpace());
        const float y = Pos(ball).y;
        Step(5);
        EXPECT_EQ(Pos(ball).y, y);  // out of the space nothing moves it

        ball->transform().SetPosition({2, 8});
        off->SetActive(true);
        Step();
        EXPECT_EQ(world.BodyCount(), 1u);
        EXPECT_EQ(world.ShapeCount(), 1u);
        EXPECT_NEAR(Pos(ball).x, 2, 1e-4);
        // A body moves before gravity is added, so one starting from rest would still be at 8
        // after this single step. Passing needs the speed gained before the ball was taken out, at
        // least 9.81 * 0.02 = 0.196, which is about 0.004 per step.
        EXPECT_LT(Pos(ball).y, 8);
        EXPECT_GT(Pos(ball).y, 7.5f);
    }
}

TEST_F(RigidbodyTest, ABallPooledInactiveCanBeLaunchedInTheFrameItIsActivated) {
    eng::GameObject* ball = Ball({0, 0});
    ball->SetActive(false);
    Step();
    ball->transform().SetPosition({1, 1});
    ball->SetActive(true);
    Body(ball)->useGravity = false;
    // No step has run since the activation, so the body must accept a velocity at once for the
    // ball to rise from 1 to 4.
    Body(ball)->SetVelocity({0, 3});
    Seconds(1);
    EXPECT_NEAR(Pos(ball).y, 4, 1e-3);
}

}  // namespace
}  // namespace physics_test
