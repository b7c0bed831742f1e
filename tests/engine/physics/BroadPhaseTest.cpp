#include <vector>

#include "engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using eng::GameObject;

struct BroadPhaseTest : PhysicsFixture {};

// The broad phase changes (tree, hash) and the hash is rebuilt as balls come and go, and many balls
// leaving in one step leave the space together; neither may lose what the space knows: resting
// balls stay on their floor, a ball inside a trigger stays inside it without a second enter or a
// spurious exit, and every ball that leaves reports its exit.
TEST_F(BroadPhaseTest, TheHashFollowsTheBallsInPlayWithoutLosingContactsOrTriggers) {
    const eng::PhysicsSettings& s = world.settings();
    Floor();
    GameObject* zone = Box({0, 1}, {20, 2}, true, "Zone");
    TriggerLog* zoneLog = Log(zone);
    Step();
    EXPECT_EQ(world.HashCells(), 0) << "few shapes: the tree";
    const size_t walls = world.BodyCount();

    // A first ball settles inside the trigger before the crowd arrives.
    GameObject* first = Ball({-9, 0.1f});
    Seconds(0.5f);
    ASSERT_EQ(zoneLog->Trace(), "+Ball");

    std::vector<GameObject*> crowd;
    const int many = s.hashAboveShapes + 100;  // enough for the hash
    for (int i = 0; i < many; ++i)
        crowd.push_back(Ball({-7.5f + static_cast<float>(i % 80) * 0.2f,
                              0.1f + static_cast<float>(i / 80) * 0.13f}));
    Step();
    const auto shapes = static_cast<int>(world.ShapeCount());
    EXPECT_GE(world.HashCells(), shapes * s.hashCellsPerShape);
    EXPECT_LE(world.HashCells(), 4 * shapes * s.hashCellsPerShape);
    Seconds(1);
    EXPECT_NEAR(Pos(first).y, kBallRadius, 0.01f);
    EXPECT_NEAR(Pos(first).x, -9, 0.01f);
    EXPECT_EQ(zoneLog->Count(false), 0);

    // Taking the crowd out goes back to the tree; the first ball is still in the zone.
    for (GameObject* ball : crowd) ball->SetActive(false);
    Step();
    EXPECT_EQ(world.HashCells(), 0);
    Seconds(0.5f);
    EXPECT_NEAR(Pos(first).y, kBallRadius, 0.01f);
    EXPECT_EQ(zoneLog->Count(true), many + 1);
    EXPECT_EQ(zoneLog->Count(false), many);

    // Balls taken out together come back as they went: in the space, in the zone, on the floor.
    for (size_t i = 0; i < 100; ++i) crowd[i]->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(zoneLog->Count(true), many + 101);
    EXPECT_NEAR(Pos(crowd[0]).y, kBallRadius, 0.02f);
    EXPECT_EQ(world.BodyCount(), walls + 101);
}

}  // namespace
}  // namespace physics_test
