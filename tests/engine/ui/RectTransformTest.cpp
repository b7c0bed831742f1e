/*
 * Checks how a rectangle's size and local position follow from its anchors, pivot, size delta and
 * parent. Elements are created under the fixture's 1080 x 1920 root, by hand or from a JSON
 * template, and the results are compared with values worked out beforehand. No frame is run: sizes
 * and positions are read straight after they are set.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFixture.h"

namespace {

using eng::Vec3;

class RectTransformTest : public UIFixture {};

// One row of inputs and expected results. wantLocal is where the pivot lands, measured from the
// parent's centre.
struct LayoutCase {
    const char* what;
    Vec3 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Vec3 wantSize, wantLocal;
};

// Size is the parent's size times the anchor span, plus sizeDelta: 1080 * 1 - 80 = 1000 for the
// inset case. The top bar's pivot sits on the parent's top edge at y 960, and the offset of -20
// gives 940.
TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangleInItsParent) {
    // The parent is the 1080 x 1920 root canvas, centred on its own origin.
    const LayoutCase cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {10, 20},
         {200, 100},
         {10, 20}},
        {"stretched, inset 40",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-80, -80},
         {0, 0},
         {1000, 1840},
         {0, 0}},
        {"top bar, pivot at its top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 160},
         {0, -20},
         {1080, 160},
         {0, 940}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {5, 5}, {50, 60}, {-535, -955}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* go = eng::GameObject::Create(c.what, root);
        auto* r = go->AddComponent<eng::RectTransform>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->sizeDelta = c.sizeDelta;
        // Set last, because the local position is worked out from the anchors and the pivot
        // assigned above.
        r->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(r->size(), c.wantSize);
        EXPECT_EQ(go->transform().localPosition(), c.wantLocal);
        EXPECT_EQ(r->anchoredPosition(), c.anchored);
    }
}

// The fixture gives the root's RectTransform no size at all, so the value can only come from the
// canvas.
TEST_F(RectTransformTest, TheRootCanvasIsTheReferenceResolutionWhateverItWasGiven) {
    EXPECT_EQ(root->GetComponent<eng::RectTransform>()->size(),
              Vec3(eng::Canvas::kReferenceWidth, eng::Canvas::kReferenceHeight));
}

TEST_F(RectTransformTest, AuthoredAnchoredPositionsApplyOnceTheTreeHasItsSizes) {
    const nlohmann::json tree = nlohmann::json::parse(R"({
      "name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [{"name": "Corner", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "sizeDelta": [100, 100], "anchoredPosition": [-10, -10]}]}]})");
    eng::GameObject* panel = eng::TemplateLoader::Instantiate(tree, root, "test");
    ASSERT_NE(panel, nullptr);
    eng::GameObject* corner = panel->Find("Corner");
    auto* r = corner->GetComponent<eng::RectTransform>();
    EXPECT_EQ(r->anchoredPosition(), Vec3(-10, -10));
    // Panel fills the canvas, so its top-right corner is (540, 960), and 10 less on each axis
    // gives (530, 950). Placed while Panel still had no size, Corner would end up at (-10, -10).
    EXPECT_EQ(corner->transform().localPosition(), Vec3(530, 950));
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheChainMapPointsToTheAncestor) {
    eng::GameObject* a = Element(root, "A", {100, 100}, {100, 0});
    a->transform().SetLocalScale({2, 2, 1});
    eng::GameObject* b = Element(a, "B", {10, 10}, {10, 0});
    b->transform().SetLocalEulerAngles({0, 0, 90});
    // From the inside out: B turns (5, 0) into (0, 5) and moves it to (10, 5), then A doubles that
    // to (20, 10) and moves it to (120, 10).
    const Vec3 p = b->GetComponent<eng::RectTransform>()->LocalToAncestor({5, 0}, root);
    EXPECT_NEAR(p.x, 120, 1e-4);
    EXPECT_NEAR(p.y, 10, 1e-4);
}

}  // namespace
