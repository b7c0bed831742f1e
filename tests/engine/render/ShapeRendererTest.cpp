/*
 * Draws one ShapeRenderer per case and compares chosen world points with the colour expected
 * there. The cases fill in a shared set-up: the test body builds a parent and child pair, gives
 * the component its colours, lets the case's function adjust it, and then has the fixture's system
 * draw the frame. The parent and child offsets cancel out, so the probes are written around the
 * world origin unless a case changes the parent's transform.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "engine/render/ShapeRenderer.h"

namespace {

constexpr eng::Color32 kFill{230, 30, 30, 255};
// Outline and pattern share one colour, so a case that used both could not tell them apart; the
// cases here use one at a time.
constexpr eng::Color32 kOther{250, 240, 60, 255};  // pattern or outline

struct Probe {
    eng::Vec3 world;
    eng::Color32 expected;
};

// `setup` runs after the colours are set and before drawing, so it states only what differs from
// the component's defaults. Cases that set no shape rely on the default being a circle.
struct ShapeCase {
    const char* name;
    std::function<void(eng::ShapeRenderer&)> setup;
    std::vector<Probe> probes;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeRendererTest : public RenderFixture, public ::testing::WithParamInterface<ShapeCase> {};

// Each shape sits on an object at (1, 1), under a parent at (-1, -1): the world transform is
// composed through the parent. 96 pixels per world unit.
TEST_P(ShapeRendererTest, DrawsItsShapeThroughTheWorldTransform) {
    auto* parent = eng::GameObject::Create("parent");
    parent->transform().SetPosition({-1, -1});
    auto* go = eng::GameObject::Create("shape", parent);
    // The local offset (1, 1) under a parent at (-1, -1) puts the shape at (0, 0). If either
    // transform were ignored, the shape would be drawn elsewhere and the probes would miss it.
    go->transform().SetLocalPosition({1, 1});
    auto* s = go->AddComponent<eng::ShapeRenderer>();
    s->color = ToColor(kFill);
    s->outlineColor = ToColor(kOther);
    s->patternColor = ToColor(kOther);
    // This may also change the parent, as the scaled case does, so the objects have to be linked
    // before it runs.
    GetParam().setup(*s);
    system->Draw();
    for (const Probe& p : GetParam().probes)
        EXPECT_TRUE(Same(At(p.world), p.expected)) << "at " << p.world.x << "," << p.world.y;
}

using Shape = eng::ShapeRenderer::Shape;
using Pattern = eng::ShapeRenderer::Pattern;

// Turns about z, relative to the parent, in degrees; the other two angles are reset to 0.
void Turn(eng::ShapeRenderer& s, float degrees) {
    s.transform().SetLocalEulerAngles({0, 0, degrees});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeRendererTest,
    ::testing::Values(
        ShapeCase{"CircleScaledByParent",
                  [](auto& s) {
                      // The parent's scale of 2 makes the world radius 0.5, so the edge on the
                      // right is at x = 1.5: the probe at 1.45 is filled and the one at 1.56 is
                      // not.
                      s.radius = 0.25f;
                      s.gameObject()->parent()->transform().SetLocalScale({2, 2, 1});
                  },
                  // The parent's scale also doubles the child's offset: centre at (1, 1).
                  {{{1, 1}, kFill}, {{1.45f, 1}, kFill}, {{1.56f, 1}, kBackground}}},
        ShapeCase{"BoxTurnedUpright",
                  [](auto& s) {
                      s.shape = Shape::Box;
                      // Once upright, the box reaches 1 up and down but only 0.2 to each side, so
                      // (0, 0.9) is filled and (0.5, 0) is bare. Unturned, it would be the other
                      // way round.
                      s.size = {2, 0.4f, 0};
                      Turn(s, 90);
                  },
                  {{{0, 0.9f}, kFill}, {{0, -0.9f}, kFill}, {{0.5f, 0}, kBackground}}},
        ShapeCase{"PolygonTurned",
                  [](auto& s) {
                      s.shape = Shape::Polygon;
                      // Half a turn sends (0.2, 0.2), which is inside the triangle, to (-0.2,
                      // -0.2), so the two probes swap roles if the turn is lost.
                      s.points = {{0, 0}, {1, 0}, {0, 1}};
                      Turn(s, 180);  // now towards -x, -y
                  },
                  {{{-0.2f, -0.2f}, kFill}, {{0.2f, 0.2f}, kBackground}}},
        ShapeCase{"PolylineWithThickness",
                  [](auto& s) {
                      s.shape = Shape::Polyline;
                      s.points = {{-1, 0}, {1, 0}, {1, 1}};
                      // Half of the thickness, 0.05, lies on each side of the path: 0.03 off the
                      // line is painted and 0.1 off is not.
                      s.thickness = 0.1f;
                  },
                  {{{0, 0.03f}, kFill},
                   {{1, 0.5f}, kFill},
                   {{0, 0.5f}, kBackground},
                   {{0, 0.1f}, kBackground}}},
        ShapeCase{"PolylineLoop",
                  [](auto& s) {
                      s.shape = Shape::Polyline;
                      s.points = {{-1, 0}, {1, 0}, {1, 1}};
                      s.thickness = 0.1f;
                      // The closing segment runs from (1, 1) back to (-1, 0), and its midpoint is
                      // (0, 0.5), the very point the open polyline must leave bare.
                      s.loop = true;
                  },
                  {{{0, 0.5f}, kFill}}},
        ShapeCase{"Ring",
                  [](auto& s) {
                      s.shape = Shape::Ring;
                      s.radius = 1;
                      // The thickness goes inwards from the radius, so the ring covers distances
                      // 0.8 to 1: 0.9 is painted and 1.1 is not.
                      s.thickness = 0.2f;
                  },
                  {{{0.9f, 0}, kFill},
                   {{0, -0.9f}, kFill},
                   {{0, 0}, kBackground},
                   {{1.1f, 0}, kBackground}}},
        ShapeCase{"CircleOutline",
                  [](auto& s) {
                      s.radius = 1;
                      // The outline stays within the radius, between 0.9 and 1, so it does not
                      // make the circle larger: 0.95 shows the outline and 1.05 the background.
                      s.outlineWidth = 0.1f;
                  },
                  {{{0, 0}, kFill}, {{0.95f, 0}, kOther}, {{1.05f, 0}, kBackground}}},
        ShapeCase{"BoxOutline",
                  [](auto& s) {
                      s.shape = Shape::Box;
                      s.size = {2, 2, 0};
                      // The sides are 1 from the centre, and the outline probes sit right on them,
                      // at x = 1 and y = 1.
                      s.outlineWidth = 0.1f;
                  },
                  {{{0, 0}, kFill}, {{1, 0.5f}, kOther}, {{-0.5f, 1}, kOther}}},
        ShapeCase{"StripeTurnsWithTheBall",
                  [](auto& s) {
                      s.radius = 1;
                      s.pattern = Pattern::Stripe;
                      // The quarter turn stands the stripe along y, so it shows at (0, 0.7) and
                      // leaves (0.7, 0) to the fill. A stripe that ignored the rotation would swap
                      // the two colours.
                      Turn(s, 90);
                  },
                  {{{0, 0.7f}, kOther}, {{0.7f, 0}, kFill}}},
        ShapeCase{"Dot",
                  [](auto& s) {
                      s.radius = 1;
                      s.pattern = Pattern::Dot;
                  },
                  {{{0, 0}, kOther}, {{0.7f, 0}, kFill}}},
        ShapeCase{"RingPattern",
                  [](auto& s) {
                      s.radius = 1;
                      // The three probes go outwards from the centre, at 0, 0.62 and 0.9 of the
                      // radius, and must meet fill, pattern and fill again. A dot would fail the
                      // first and a pattern reaching the rim the last.
                      s.pattern = Pattern::Ring;
                  },
                  {{{0, 0}, kFill}, {{0.62f, 0}, kOther}, {{0.9f, 0}, kFill}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
