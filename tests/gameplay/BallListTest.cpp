#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/Ball.h"
#include "gameplay/BallList.h"

namespace {

using QVBaseCore::Ball;
using QVBaseCore::BallList;

struct BallListTest : ::testing::Test {
    eng::Engine engine;
    std::vector<Ball*> balls;

    BallListTest() {
        for (int i = 0; i < 100; ++i)
            balls.push_back(eng::GameObject::Create("Ball")->AddComponent<Ball>());
    }
    static std::vector<Ball*> Order(const BallList& list) {
        std::vector<Ball*> out;
        for (const auto& b : list) out.push_back(b.GetUnchecked());
        return out;
    }
};

// Removing many balls from anywhere keeps the others in the order they were taken, across the
// passes that close the holes, and a ball taken again goes to the end.
TEST_F(BallListTest, RemovalKeepsTheOrderOfTheRestAndMembershipStaysExact) {
    BallList list;
    for (Ball* b : balls) list.Add(*b);
    list.Add(*balls[5]);  // already in: not added twice
    ASSERT_EQ(list.size(), 100u);

    std::vector<Ball*> expected;
    for (size_t i = 0; i < balls.size(); ++i) {
        if (i % 3 == 0) {
            EXPECT_TRUE(list.Remove(*balls[i]));
            EXPECT_FALSE(list.Contains(*balls[i]));
        } else {
            expected.push_back(balls[i]);
        }
    }
    EXPECT_FALSE(list.Remove(*balls[0])) << "a ball taken out twice";
    EXPECT_EQ(list.size(), expected.size());
    EXPECT_EQ(Order(list), expected);
    EXPECT_EQ(list.front().Get(), balls[1]);
    EXPECT_EQ(list.back().Get(), balls[98]);
    EXPECT_EQ(list[2].Get(), balls[4]);

    // Most of the rest leaves one at a time, reading the list in between.
    for (size_t i = 1; i < 90; ++i)
        if (i % 3 != 0) {
            list.Remove(*balls[i]);
            if (i % 7 == 0) {
                ASSERT_EQ(list.back().Get(), balls[98]);
            }
        }
    list.Add(*balls[0]);
    const std::vector<Ball*> tail = {balls[91], balls[92], balls[94], balls[95],
                                     balls[97], balls[98], balls[0]};
    EXPECT_EQ(Order(list), tail);
    for (Ball* b : tail) EXPECT_TRUE(list.Contains(*b));
    EXPECT_FALSE(list.Contains(*balls[1]));

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.Contains(*balls[0]));
}

TEST_F(BallListTest, ADestroyedBallStaysCountedAndReadsAsAbsent) {
    BallList list;
    for (int i = 0; i < 3; ++i) list.Add(*balls[static_cast<size_t>(i)]);
    list.Remove(*balls[0]);
    eng::GameObject::Destroy(balls[1]->gameObject());
    engine.Frame(1.0 / 60);  // frees it
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), nullptr);
    EXPECT_EQ(list[1].Get(), balls[2]);
    EXPECT_TRUE(list.Remove(*balls[2]));
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
