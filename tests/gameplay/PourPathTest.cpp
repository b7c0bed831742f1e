// The pour guide's path through a view's solid colliders, on small hand-made walls.
#include <gtest/gtest.h>

#include "gameplay/PourPath.h"

namespace {

using eng::Vec3;
using QVBaseCore::PourPath;

constexpr Vec3 kGravity{0, -9.81f, 0};
constexpr PourPath::Body kBall{0.06f, 1.2f};

TEST(PourPathTest, FliesRollsOrStopsOnWhatItMeets) {
    // The ball leaves (0, 5) straight down; the count line is at y = 0.
    struct Case {
        const char* what;
        std::vector<PourPath::Wall> walls;
        float minX, maxX, endY;  // where the path ends
    } cases[] = {
        {"open air: straight down to the line", {}, -0.01f, 0.01f, 0},
        // A slope falling to the left from (1, 3) to (-1, 2): the ball rolls off its lower
        // end and lands left of it.
        {"slope", {{{1, 3, 0}, {-1, 2, 0}, 0.02f, true}}, -3, -1.1f, 0},
        // Two slopes: onto the first, off its end onto the second, which falls to the right,
        // and off that one's end.
        {"two slopes",
         {{{1, 3, 0}, {-1, 2, 0}, 0.02f, true}, {{-2.5f, 1.6f, 0}, {0, 0.8f, 0}, 0.02f, true}},
         0.05f,
         1.5f,
         0},
        // On a peg or a flat floor the ball's centre stops its radius above the surface.
        {"a peg stops it on top", {{{0, 2, 0}, {0, 2, 0}, 0.05f, false}}, -0.01f, 0.01f, 2.11f},
        {"a flat floor stops it", {{{-1, 1, 0}, {1, 1, 0}, 0.02f, true}}, -0.01f, 0.01f, 1.08f},
        // The mouth over a wall's end: the wall it starts in doesn't hold it.
        {"starts inside a wall", {{{0, 5.02f, 0}, {0, 6, 0}, 0.05f, true}}, -0.01f, 0.01f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Vec3> path =
            PourPath::Trace({0, 5, 0}, {0, -1.5f, 0}, kGravity, 0, c.walls, kBall);
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), (Vec3{0, 5, 0}));
        EXPECT_GE(path.back().x, c.minX);
        EXPECT_LE(path.back().x, c.maxX);
        EXPECT_NEAR(path.back().y, c.endY, 0.03f);
        for (size_t i = 1; i < path.size(); ++i)
            EXPECT_LE(path[i].y, path[i - 1].y + 1e-4f) << "a path only goes down";
        if (c.walls.size() == 1 && c.walls[0].rolls && c.endY == 0) {
            // A rolling path passes the slope's lower end, the ball's radius above it.
            const Vec3 low = c.walls[0].a.y < c.walls[0].b.y ? c.walls[0].a : c.walls[0].b;
            bool passes = false;
            for (const Vec3& p : path)
                passes |= std::abs(p.x - low.x) < 0.1f && std::abs(p.y - low.y) < 0.12f;
            EXPECT_TRUE(passes || c.walls[0].a.x == c.walls[0].b.x);
        }
    }
}

TEST(PourPathTest, PointsAlongThePathAreEvenlySpacedByLength) {
    const std::vector<Vec3> path{{0, 0, 0}, {0, -3, 0}, {4, -3, 0}};
    EXPECT_EQ(PourPath::At(path, 0), (Vec3{0, 0, 0}));
    EXPECT_EQ(PourPath::At(path, 1), (Vec3{4, -3, 0}));
    const Vec3 half = PourPath::At(path, 0.5f);  // 3.5 of 7 units: half a unit along the floor
    EXPECT_NEAR(half.x, 0.5f, 1e-5f);
    EXPECT_NEAR(half.y, -3, 1e-5f);
    EXPECT_EQ(PourPath::At({}, 0.5f), (Vec3{}));
}

}  // namespace
