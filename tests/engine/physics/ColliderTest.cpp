/*
 * Drops balls on colliders of each kind and judges the shapes by where the balls come to rest, or
 * by whether they fall through. A table of floors covers size, offset, scale and rotation; the
 * other cases change a collider while the world runs, by rescaling, enabling, disabling or
 * refreshing it, and check that the physics follows. Objects are set up first, then stepped for
 * long enough to settle, and only then measured. Trigger logs and shape and body counts show what
 * resting heights cannot.
 */
#include <functional>

#include "engine/physics/PhysicsFixture.h"
#include "fixtures/TestSupport.h"

namespace physics_test {
namespace {

using eng::GameObject;
using eng::Vec3;

using ColliderTest = PhysicsFixture;

// Each floor's top is at y = 0 (unless `top` says otherwise); a ball dropped on it comes to rest
// one radius above it.
struct FloorCase {
    const char* name;
    std::function<void()> make;
    float top = 0;
};

// The default scale and angle leave the collider's own numbers as world sizes, so a case passes
// only what it is about.
GameObject* Object(Vec3 at, Vec3 scale = Vec3::One(), float angle = 0) {
    GameObject* go = GameObject::Create("Floor");
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(scale);
    go->transform().SetLocalEulerAngles({0, 0, angle});
    return go;
}

const FloorCase kFloors[] = {
    {"box",
     [] {
         Object({0, -0.1f})->AddComponent<eng::BoxCollider>()->size = {4, 0.2f};
     }},
    {"scaled box",
     [] {
         // The scale supplies the size: 1 x 0.2 high around y = -0.1 puts the top at 0.
         Object({0, -0.1f}, {4, 0.2f, 1})->AddComponent<eng::BoxCollider>()->size = {1, 1};
     }},
    {"mirrored box",
     [] {
         // Negative factors have to count by their magnitude, giving the same 4 x 0.2 box as
         // above.
         Object({0, -0.1f}, {-4, -0.2f, 1})->AddComponent<eng::BoxCollider>()->size = {1, 1};
     }},
    {"turned box",
     [] {
         // Tall and thin before the turn; 90 degrees makes it 4 wide and 0.2 high.
         Object({0, -0.1f}, Vec3::One(), 90)->AddComponent<eng::BoxCollider>()->size = {0.2f, 4};
     }},
    {"box with offset",
     [] {
         auto* b = Object({0, 1})->AddComponent<eng::BoxCollider>();
         b->size = {4, 0.2f};
         // 1 - 1.1 puts the box's centre at y = -0.1.
         b->offset = {0, -1.1f};
     }},
    {"circle",
     [] {
         Object({0, -1})->AddComponent<eng::CircleCollider>()->radius = 1;
     }},
    {"scaled circle",
     [] {
         // A circle stays a circle under uneven scale and takes the larger factor: 0.5 x 2 = 1,
         // with the top at 0. The smaller factor would leave the top at -0.75.
         Object({0, -1}, {2, 0.5f, 1})->AddComponent<eng::CircleCollider>()->radius = 0.5f;
     }},
    {"polygon",
     [] {
         Object({0, 0})->AddComponent<eng::PolygonCollider>()->points = {{-2, 0}, {2, 0}, {0, -1}};
     }},
    {"polygon given clockwise and scaled",
     [] {
         // The upper edge lands at 0.5 x 2 - 1 = 0.
         Object({0, -1}, {2, 2, 1})->AddComponent<eng::PolygonCollider>()->points = {
             {-1, 0.5f}, {1, 0.5f}, {1, 0}, {-1, 0}};
     }},
    {"segment chain",
     [] {
         auto* c = Object({0, 0})->AddComponent<eng::SegmentChainCollider>();
         // The ball lands on the flat middle segment, and the slopes rise on both sides of it. The
         // chain's radius thickens the line, so the surface is at 0.02.
         c->points = {{-2, 1}, {-0.5f, 0}, {0.5f, 0}, {2, 1}};
         c->radius = 0.02f;
     },
     0.02f},
    {"scaled segment chain",
     [] {
         // The radius scales along with the points: 0.01 x 3 = 0.03.
         auto* c = Object({0, 0}, {3, 3, 1})->AddComponent<eng::SegmentChainCollider>();
         c->points = {{-1, 0}, {1, 0}};
         c->radius = 0.01f;
     },
     0.03f},
};

TEST_F(ColliderTest, EachKindOfColliderStopsAFallingBall) {
    for (const FloorCase& c : kFloors) {
        SCOPED_TRACE(c.name);
        // Each case begins in a newly loaded scene, since all the floors are built around the same
        // spot and would hide one another's mistakes.
        engine.LoadScene();
        Step();
        c.make();
        GameObject* ball = Ball({0, 1});
        Seconds(2);
        EXPECT_NEAR(Pos(ball).y, c.top + kBallRadius, 0.01);
        EXPECT_NEAR(Pos(ball).x, 0, 0.01);
    }
}

TEST_F(ColliderTest, TheBallTemplateScaleGivesTheWorldRadiusAndARescaleRebuildsIt) {
    Floor();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetLocalScale({0.03f, 0.03f, 0.03f});
    ball->transform().SetPosition({0, 1});
    ball->AddComponent<eng::Rigidbody>();
    ball->AddComponent<eng::CircleCollider>()->radius = 2;
    Seconds(2);
    // Radius 2 x scale 0.03 = 0.06, and 0.12 once the scale is doubled below.
    EXPECT_NEAR(Pos(ball).y, 0.06f, 0.005);

    ball->transform().SetLocalScale({0.06f, 0.06f, 0.06f});
    Seconds(1);
    EXPECT_NEAR(Pos(ball).y, 0.12f, 0.005);
    // One shape for the floor and one for the ball: the rescale replaced the old shape and did not
    // add a second.
    EXPECT_EQ(world.ShapeCount(), 2u);
}

TEST_F(ColliderTest, ACollectingCupSwapsItsTriggerForItsSolidShape) {
    // Like the top cup: one object, a trigger while it collects and a solid shape once carried.
    GameObject* cup = Box({0, 0}, {2, 0.4f}, true, "Untagged");
    // Fetched before the second BoxCollider is added, so there is no doubt which of the two this
    // is.
    auto* trigger = cup->GetComponent<eng::BoxCollider>();
    auto* solid = cup->AddComponent<eng::BoxCollider>();
    solid->size = {2, 0.4f};
    solid->SetEnabled(false);
    TriggerLog* log = Log(cup);
    GameObject* first = Ball({0, 1});
    Seconds(1.5f);
    EXPECT_LT(Pos(first).y, -1);  // fell through the trigger
    EXPECT_EQ(log->Trace(), "+Ball -Ball");

    trigger->SetEnabled(false);
    solid->SetEnabled(true);
    cup->SetTag("Cup");
    GameObject* second = Ball({0, 1});
    Seconds(1.5f);
    EXPECT_NEAR(Pos(second).y, 0.2f + kBallRadius, 0.01);
    // Unchanged: with the trigger disabled, the ball resting on the solid shape reports nothing.
    EXPECT_EQ(log->Trace(), "+Ball -Ball");

    // Back to collecting with the ball sitting inside the trigger: it enters and falls out.
    solid->SetEnabled(false);
    trigger->SetEnabled(true);
    Seconds(1);
    EXPECT_EQ(log->Trace(), "+Ball -Ball +Ball -Ball");
    EXPECT_LT(Pos(second).y, -1);
}

TEST_F(ColliderTest, ADegeneratePolygonMakesNoShapeAndSaysSo) {
    bctest::LogCapture logs;
    GameObject* go = Object({0, 0});
    // All three points lie on one line and enclose no area.
    go->AddComponent<eng::PolygonCollider>()->points = {{-1, 0}, {1, 0}, {0, 0}};
    GameObject* ball = Ball({0, 0.5f});
    Seconds(1);
    EXPECT_LT(Pos(ball).y, -1);
    // Exactly one message, although the world is stepped for a whole second.
    EXPECT_EQ(logs.Matching("PolygonCollider of Floor").size(), 1u);
}

TEST_F(ColliderTest, RefreshAppliesFieldsChangedAtRunTime) {
    GameObject* go = Object({0, -0.1f});
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->size = {4, 0.2f};
    GameObject* ball = Ball({0, 1});
    Seconds(1.5f);
    ASSERT_NEAR(Pos(ball).y, kBallRadius, 0.01);
    box->size = {4, 1};
    box->Refresh();
    Seconds(1);
    // The box still has its centre at -0.1, so a height of 1 puts its top at -0.1 + 0.5 = 0.4 and
    // the resting ball is pushed up.
    EXPECT_NEAR(Pos(ball).y, 0.4f + kBallRadius, 0.01);
}

TEST_F(ColliderTest, AChildColliderRidesOnItsParentsBody) {
    Floor();
    GameObject* body = GameObject::Create("Body");
    body->transform().SetPosition({0, 1});
    body->AddComponent<eng::Rigidbody>();
    GameObject* foot = GameObject::Create("Foot", body);
    foot->transform().SetLocalPosition({0, -0.5f});
    foot->AddComponent<eng::CircleCollider>()->radius = 0.1f;
    Seconds(2);
    EXPECT_EQ(world.BodyCount(), 2u);  // the floor's and the parent's
    // The foot hangs 0.5 below the body and has radius 0.1, so the body rests at 0.6 and the
    // foot's centre at 0.1.
    EXPECT_NEAR(Pos(body).y, 0.6f, 0.01);
    EXPECT_NEAR(Pos(foot).y, 0.1f, 0.01);
}

}  // namespace
}  // namespace physics_test
