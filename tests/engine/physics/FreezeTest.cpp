/*
 * Freezes balls in place and checks that they hold still, carry what lands on them and leave the
 * space's list of stepped bodies. The cases freeze through the rigidbody, step the world, then
 * compare positions with the space's frozen count. They also cover the ways back to a falling
 * body, many balls deactivated together, and bodies that refuse to freeze.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/PhysicsSpace.h"

namespace physics_test {
namespace {

struct FreezeTest : PhysicsFixture {
    eng::PhysicsSpace& space() { return world.space(); }
};

TEST_F(FreezeTest, AFrozenBallHoldsWhatLandsOnItAndCostsNoStepWork) {
    Floor();
    eng::GameObject* below = Ball({0, kBallRadius});
    Seconds(0.5f);
    Body(below)->SetFrozen(true);
    ASSERT_TRUE(Body(below)->frozen());
    EXPECT_EQ(space().FrozenCount(), 1u);
    // Gone from the dynamic list: only the falling ball is stepped.
    const size_t bodies = space().BodyCount();
    eng::GameObject* above = Ball({0, 0.5f});
    Seconds(1.5f);
    EXPECT_EQ(space().BodyCount(), bodies + 1);
    // The lower centre is one radius up and the upper one two radii above that.
    EXPECT_NEAR(Pos(above).y, 3 * kBallRadius, 0.02f);  // rests on the frozen ball
    EXPECT_EQ(Body(below)->velocity().Length(), 0.0f);
    const eng::Vec3 at = Pos(below);
    Seconds(0.5f);
    // Exact equality is intended: a frozen body must not drift at all, even under load.
    EXPECT_EQ(Pos(below).y, at.y);
}

TEST_F(FreezeTest, EachWayOfThawingGivesBackAFallingBody) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the fixture is
        // passed in for the case that has to step.
        void (*thaw)(FreezeTest&, eng::GameObject*);
    };
    const Case cases[] = {
        {"SetFrozen(false)", [](FreezeTest&, eng::GameObject* b) { Body(b)->SetFrozen(false); }},
        {"a velocity",
         [](FreezeTest&, eng::GameObject* b) {
             // Even a zero velocity thaws: the call itself counts, not the value.
             Body(b)->SetVelocity({0, 0, 0});
         }},
        {"deactivate, activate",
         [](FreezeTest& t, eng::GameObject* b) {
             b->SetActive(false);
             // This step lets the space see the ball gone before it returns; the next case leaves
             // it out on purpose.
             t.Step();
             b->SetActive(true);
         }},
        {"deactivate, activate in one frame",
         [](FreezeTest&, eng::GameObject* b) {
             b->SetActive(false);
             b->SetActive(true);
             Body(b)->SetVelocity({0, 0, 0});  // a launch, as the ball pool does
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject* ball = Ball({0, 1});
        Step();
        Body(ball)->SetFrozen(true);
        Seconds(0.2f);
        const float heldAt = Pos(ball).y;
        // A free fall of 0.2 s drops about 0.2, to roughly 0.8, so a height above 0.9 shows that
        // the ball was held.
        EXPECT_GT(heldAt, 0.9f);
        c.thaw(*this, ball);
        Seconds(0.2f);
        EXPECT_FALSE(Body(ball)->frozen());
        EXPECT_LT(Pos(ball).y, heldAt - 0.1f);  // gravity acts again, with a sane mass
        EXPECT_EQ(space().FrozenCount(), 0u);
        // Removed and stepped so that the next case's ball does not start at the same place as
        // this one.
        eng::GameObject::Destroy(ball);
        Step();
    }
}

TEST_F(FreezeTest, ManyFrozenBallsLeaveTheSpaceTogetherAndComeBackDynamic) {
    std::vector<eng::GameObject*> balls;
    for (int i = 0; i < 50; ++i) balls.push_back(Ball({-2 + 0.13f * i, 1}));
    Step();
    for (auto* b : balls) Body(b)->SetFrozen(true);
    EXPECT_EQ(space().FrozenCount(), 50u);
    for (auto* b : balls) b->SetActive(false);
    Step();
    // Leaving the space ends the freeze, so the balls return below as ordinary falling bodies.
    EXPECT_EQ(space().FrozenCount(), 0u);
    for (auto* b : balls) b->SetActive(true);
    Seconds(0.2f);
    for (auto* b : balls) {
        EXPECT_FALSE(Body(b)->frozen());
        EXPECT_LT(Pos(b).y, 0.9f);
    }
}

TEST_F(FreezeTest, KinematicOrOutsideTheSpaceIsNotFrozen) {
    eng::GameObject* kin = Ball({0, 1});
    // Set before the step, so the body is already kinematic when it is asked to freeze.
    Body(kin)->isKinematic = true;
    eng::GameObject* off = Ball({1, 1});
    off->SetActive(false);
    Step();
    Body(kin)->SetFrozen(true);
    Body(off)->SetFrozen(true);
    EXPECT_FALSE(Body(kin)->frozen());
    EXPECT_FALSE(Body(off)->frozen());
}

}  // namespace
}  // namespace physics_test
