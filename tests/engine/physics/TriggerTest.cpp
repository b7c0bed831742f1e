/*
 * Checks when trigger enters and exits are reported, to whom, and what happens when objects change
 * or vanish while they touch. A gate at the origin, 2 wide and 0.5 high, and the balls carry
 * TriggerLogs whose traces are compared as text. Later tests act from inside the enter callback,
 * through onEnter, and compare the world's body and shape counts during the callback with those
 * after the step.
 */
#include <functional>

#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using eng::GameObject;
using eng::Vec3;

struct TriggerTest : PhysicsFixture {
    // A gate-like trigger the ball falls through, tagged "Multi".
    GameObject* gate = Box({0, 0}, {2, 0.5f}, true, "Multi");
    // Must follow gate, which it reads while the members are being initialised.
    TriggerLog* gateLog = Log(gate);
};

// With radius 0.06 the ball touches the gate from y = 0.31 down to -0.31. In 75 steps it falls
// about 10.9, so it is well through by the end.
TEST_F(TriggerTest, AFallingBallEntersAndLeavesAndBothObjectsHearOfItWithTags) {
    GameObject* ball = Ball({0, 1});
    TriggerLog* ballLog = Log(ball);
    Seconds(1.5f);
    EXPECT_EQ(gateLog->Trace(), "+Ball -Ball");
    EXPECT_EQ(ballLog->Trace(), "+Multi -Multi");
    ASSERT_EQ(gateLog->events.size(), 2u);
    EXPECT_EQ(gateLog->events[0].other, ball->GetComponent<eng::CircleCollider>());
    EXPECT_EQ(ballLog->events[0].other, gate->GetComponent<eng::BoxCollider>());
    EXPECT_LT(Pos(ball).y, -1);  // a trigger pushes nothing
}

TEST_F(TriggerTest, TheTagIsTheColliderObjectsOwn) {
    // The ball's collider sits on a child with a tag of its own.
    GameObject* ball = GameObject::Create("Ball");
    ball->SetTag("Ball");
    ball->transform().SetPosition({0, 1});
    ball->AddComponent<eng::Rigidbody>();
    // Skin has no Rigidbody: it falls because the parent's body carries its collider, and the gate
    // still hears Skin's tag, not the parent's.
    GameObject* skin = GameObject::Create("Skin", ball);
    skin->SetTag("Skin");
    skin->AddComponent<eng::CircleCollider>()->radius = kBallRadius;
    Seconds(1.5f);
    EXPECT_EQ(gateLog->Trace(), "+Skin -Skin");
}

TEST_F(TriggerTest, TriggersAndStillShapesDoNotReportEachOther) {
    Box({0.5f, 0}, {2, 0.5f}, true, "Other");  // another trigger
    Box({-0.5f, 0}, {0.5f, 0.5f});             // a wall that never moves
    Seconds(0.5f);
    EXPECT_EQ(gateLog->Trace(), "");
}

TEST_F(TriggerTest, TakingEitherSideOutWhileTouchingReportsTheExitAndBackInTheEnter) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, bool on)> set;
    };
    const Case cases[] = {
        {"ball deactivated", [](GameObject* b, bool on) { b->SetActive(on); }},
        {"ball collider disabled",
         [](GameObject* b, bool on) { b->GetComponent<eng::CircleCollider>()->SetEnabled(on); }},
        {"gate deactivated", [this](GameObject*, bool on) { gate->SetActive(on); }},
        {"gate collider disabled",
         [this](GameObject*, bool on) { gate->GetComponent<eng::BoxCollider>()->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gate and its log serve every case, while each ball brings a new log of its own.
        gateLog->events.clear();
        GameObject* ball = Ball({0, 0});
        Body(ball)->useGravity = false;
        TriggerLog* ballLog = Log(ball);
        Step();
        ASSERT_EQ(gateLog->Trace(), "+Ball");
        c.set(ball, false);
        Step();
        // A deactivated object's components hear nothing.
        EXPECT_EQ(gateLog->Trace(), gate->activeSelf() ? "+Ball -Ball" : "+Ball");
        // Disabling only a collider leaves activeSelf true, so both sides hear the exit. With the
        // gate deactivated, the ball's log reads "+Multi -Multi" and the gate's stays at "+Ball".
        EXPECT_EQ(ballLog->Trace(), ball->activeSelf() ? "+Multi -Multi" : "+Multi");
        c.set(ball, true);
        Step();
        // Only the last event is checked, because the history before it differs from case to case.
        EXPECT_TRUE(gateLog->events.back().enter);
        EXPECT_TRUE(ballLog->events.back().enter);
        EXPECT_EQ(ballLog->events.back().tag, "Multi");
        // The old ball has to be out of the gate before the next case puts a new one in the same
        // place.
        GameObject::Destroy(ball);
        Step();
    }
}

TEST_F(TriggerTest, DestroyingEitherSideMidContactIsSafeAndReportsNothingAboutIt) {
    GameObject* ball = Ball({0, 0});
    Body(ball)->useGravity = false;
    TriggerLog* ballLog = Log(ball);
    // The centres are 0.2 apart and the radii add up to 0.12, so the balls touch the gate but not
    // each other.
    GameObject* other = Ball({0.2f, 0});
    Body(other)->useGravity = false;
    Step();
    ASSERT_EQ(gateLog->Trace(), "+Ball +Ball");
    GameObject::Destroy(other);
    Step(3);
    EXPECT_EQ(gateLog->Trace(), "+Ball +Ball");
    // The gate counts as a body although Box adds no Rigidbody: one for it and one for the
    // remaining ball.
    EXPECT_EQ(world.BodyCount(), 2u);

    // The gate's log goes with it, so from here on only ballLog may be read.
    GameObject::Destroy(gate);
    Step(3);
    EXPECT_EQ(ballLog->Trace(), "+Multi");
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ShapeCount(), 1u);
}

TEST_F(TriggerTest, DestroyingARestingBallsFloorLetsItFall) {
    GameObject* floor = Floor();
    GameObject* ball = Ball({3, 1});
    Seconds(1);
    ASSERT_NEAR(Pos(ball).y, kBallRadius, 0.01);
    GameObject::Destroy(floor);
    // From rest at 0.06, 25 steps of free fall end near -1.12, well past the limit below.
    Seconds(0.5f);
    EXPECT_LT(Pos(ball).y, -0.5f);
}

// What a gate does with the ball in its enter callback: the space must not change under the
// step, the change must be done by the time the next step starts, and exits it causes are
// delivered in the same step.
TEST_F(TriggerTest, ChangingTheSceneInsideACallbackIsDeferredAndSafe) {
    struct Case {
        const char* name;
        std::function<void(TriggerTest&, eng::Collider&)> act;
        size_t bodiesAfter;          // the gate's and what is left of the balls
        const char* gateTrace;       // at the end of the step of the callback
        const char* gateTraceLater;  // a few steps on
    };
    const Case cases[] = {
        {"destroy the ball",
         [](TriggerTest&, eng::Collider& c) { GameObject::Destroy(c.gameObject()); }, 1, "+Ball",
         "+Ball"},
        {"deactivate the ball",
         [](TriggerTest&, eng::Collider& c) { c.gameObject()->SetActive(false); }, 1, "+Ball -Ball",
         "+Ball -Ball"},
        {"recycle the ball to the top",
         [](TriggerTest&, eng::Collider& c) {
             // Off, moved and on again within one callback: the step ends with both bodies present
             // and no exit heard. The exit comes in the steps after it, with the ball up at y = 5.
             c.gameObject()->SetActive(false);
             c.gameObject()->transform().SetPosition({0, 5});
             c.gameObject()->SetActive(true);
         },
         2, "+Ball", "+Ball -Ball"},
        {"multiply the ball",
         [](TriggerTest& t, eng::Collider&) {
             // At x = 1.5 the copy's left edge is at 1.44, clear of the gate's edge at 1, so it
             // adds a body but no event.
             GameObject* copy = t.Ball({1.5f, 0});
             t.Body(copy)->useGravity = false;
         },
         3, "+Ball", "+Ball"},
        {"destroy the gate", [](TriggerTest& t, eng::Collider&) { GameObject::Destroy(t.gate); }, 1,
         "(gone)", "(gone)"},
        {"deactivate the gate", [](TriggerTest& t, eng::Collider&) { t.gate->SetActive(false); }, 1,
         "+Ball", "+Ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears out the previous case, and at first the fixture's own gate. The old gate and
        // gateLog pointers are stale after this, so both are set anew below.
        engine.LoadScene();
        Step();
        gate = Box({0, 0}, {2, 0.5f}, true, "Multi");
        gateLog = Log(gate);
        size_t bodiesInCallback = 0, shapesInCallback = 0;
        int calls = 0;
        gateLog->onEnter = [&](eng::Collider& other) {
            ++calls;
            bodiesInCallback = world.BodyCount();
            shapesInCallback = world.ShapeCount();
            c.act(*this, other);
            // Equal counts before and after the action show that the space was left alone during
            // the callback; the counts after the step show the change.
            EXPECT_EQ(world.BodyCount(), bodiesInCallback);
            EXPECT_EQ(world.ShapeCount(), shapesInCallback);
        };
        // The ball's lower edge starts at 0.24, just inside the gate's top at 0.25, so the enter
        // is due at once. The 100 steps below are only a cap that ends the loop if no callback
        // comes.
        GameObject* ball = Ball({0, 0.3f});
        Body(ball)->useGravity = false;
        Body(ball)->SetVelocity({0, -1});
        // Tests false once the log is destroyed, where the raw gateLog pointer would dangle in the
        // case that destroys the gate.
        const eng::Ref<TriggerLog> log(gateLog);
        auto trace = [&] { return log ? log->Trace() : std::string("(gone)"); };
        for (int i = 0; i < 100 && calls == 0; ++i) Step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(bodiesInCallback, 2u);
        EXPECT_EQ(world.BodyCount(), c.bodiesAfter);
        // Each object here has one collider, so the same number serves for bodies and shapes.
        EXPECT_EQ(world.ShapeCount(), c.bodiesAfter);
        EXPECT_EQ(trace(), c.gateTrace);
        // At speed 1 the ball sinks only 0.06 in three steps and is still inside the gate, so an
        // exit seen here comes from the action and not from the ball passing through.
        Step(3);
        EXPECT_EQ(trace(), c.gateTraceLater);
        EXPECT_EQ(calls, 1);
        // The hook refers to locals of this round, so it must not outlive them.
        if (log) log->onEnter = nullptr;
    }
}

TEST_F(TriggerTest, ABallMadeInACallbackInsideTheTriggerEntersOnTheNextStep) {
    int made = 0;
    gateLog->onEnter = [&](eng::Collider&) {
        // The new ball's own enter calls this hook again; without the count every ball would make
        // another.
        if (made++ == 0) Body(Ball({0.5f, 0}))->useGravity = false;
    };
    GameObject* ball = Ball({0, 0});
    Body(ball)->useGravity = false;
    Step();
    EXPECT_EQ(gateLog->Trace(), "+Ball");
    Step();
    EXPECT_EQ(gateLog->Trace(), "+Ball +Ball");
}

}  // namespace
}  // namespace physics_test
