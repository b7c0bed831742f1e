#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderFixture.h"
#include "gameplay/BallLook.h"

namespace {

using QVBaseCore::BallLook;

constexpr eng::Color32 kFill{40, 160, 220, 255};

// A ball of radius 0.5 at the origin (48 pixels at 96 pixels a unit).
class BallLookTest : public RenderFixture {
  protected:
    BallLookTest() {
        go = eng::GameObject::Create("ball");
        look = go->AddComponent<BallLook>();
        look->color = ToColor(kFill);
    }
    // Moves the ball through `path` (world heights, one a frame), drawing each frame.
    void Fly(const std::vector<eng::Vec3>& path) {
        for (eng::Vec3 p : path) {
            go->transform().SetPosition(p);
            system->Draw();
        }
    }
    static int Brightness(eng::Color32 c) { return c.r + c.g + c.b; }
    eng::GameObject* go = nullptr;
    BallLook* look = nullptr;
};

TEST_F(BallLookTest, ARoundBallIsLitTopLeftShadedAtTheRimAndNoLargerThanItsRadius) {
    Fly({{0, 0, 0}});
    EXPECT_TRUE(Same(At({0.15f, -0.15f}), kFill)) << "the body keeps its colour";
    EXPECT_GT(Brightness(At({-0.17f, 0.17f})), Brightness(kFill) + 60) << "highlight";
    EXPECT_LT(Brightness(At({0.46f, 0})), Brightness(kFill) - 60) << "shaded rim";
    for (eng::Vec3 outside : {eng::Vec3{0.53f, 0}, {0, -0.53f}, {-0.4f, 0.4f}})
        EXPECT_TRUE(Same(At(outside), kBackground)) << outside.x << "," << outside.y;
}

TEST_F(BallLookTest, AFastBallLeavesATrailASlowOneAndANewFlightDoNot) {
    struct Case {
        const char* name;
        float step;  // world units a frame, downwards
        bool trail;
    };
    for (const Case& c : {Case{"falling fast", 0.3f, true}, Case{"rolling slowly", 0.02f, false}}) {
        SCOPED_TRACE(c.name);
        go->SetActive(false);
        go->SetActive(true);
        std::vector<eng::Vec3> path;
        for (int i = 0; i < 5; ++i) path.push_back({0, 2 - c.step * i, 0});
        Fly(path);
        // Just above the ball's top, where it was a frame or two ago.
        const eng::Vec3 behind{0, 2 - c.step * 4 + 0.5f + (c.trail ? 0.12f : 0.05f), 0};
        EXPECT_EQ(!Same(At(behind), kBackground, 10), c.trail);
    }
    // Taken from the pool somewhere else: no streak from where it was before.
    go->SetActive(false);
    go->SetActive(true);
    Fly({{0, -3, 0}});
    EXPECT_TRUE(Same(At({0, -1.5f}), kBackground, 10));
}

TEST_F(BallLookTest, AFallThatStopsShortSquashesTheBallBrieflyAndASteadyFallDoesNot) {
    Fly({{0, 3, 0}, {0, 2.9f, 0}, {0, 2.8f, 0}, {0, 2.7f, 0}});
    EXPECT_EQ(look->squash(), 0) << "falling steadily";
    Fly({{0, 2.69f, 0}});
    EXPECT_GT(look->squash(), 0.5f) << "landed";
    // Wider than tall while squashed, its bottom where it was.
    EXPECT_FALSE(Same(At({0.53f, 2.69f - 0.1f}), kBackground, 10));
    EXPECT_TRUE(Same(At({0, 2.69f + 0.47f}), kBackground, 10));
    Fly(std::vector<eng::Vec3>(12, {0, 2.69f, 0}));
    EXPECT_EQ(look->squash(), 0) << "springs back";
}

}  // namespace
