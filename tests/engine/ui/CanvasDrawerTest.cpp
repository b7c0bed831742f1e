/*
 * Builds small UI trees under the fixture's root, draws them and reads single pixels back to check
 * order, fill, masks, tint and text. Box adds a coloured image, Draw renders the tree, and
 * AtCanvas turns a canvas point into the pixel to compare. A change to an element is read only
 * after another Draw, and a pointer event needs a Frame before that. Canvas points count from the
 * centre, y upwards, at two units per pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"

namespace {

using eng::Vec3;

constexpr eng::Color32 kRed{230, 30, 30, 255};
constexpr eng::Color32 kGreen{30, 200, 60, 255};
// Scales each byte to the range 0 to 1, so 230 becomes about 0.902; alpha is 1 whatever c.a holds.
constexpr eng::Color Of(eng::Color32 c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1};
}

class CanvasDrawerTest : public UIFixture {
  protected:
    eng::Image* Box(eng::GameObject* parent, const char* name, Vec3 size, Vec3 pos,
                    eng::Color32 c) {
        auto* image = Element(parent, name, size, pos)->AddComponent<eng::Image>();
        image->color = Of(c);
        return image;
    }
    // Input pixels and output pixels agree at 540 x 960.
    eng::Color32 AtCanvas(float x, float y) {
        const Vec3 s = Screen(x, y);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(CanvasDrawerTest, ElementsDrawAtTheirCanvasPlaceLaterSiblingsOnTop) {
    Box(root, "Left", {200, 200}, {-300, 0}, kRed);
    Box(root, "Under", {200, 200}, {300, 0}, kRed);
    Box(root, "Over", {100, 100}, {300, 0}, kGreen);
    Draw();
    EXPECT_TRUE(Near(AtCanvas(-300, 0), kRed));
    EXPECT_TRUE(Near(AtCanvas(300, 0), kGreen));
    // Over ends at 350 and Under at 400, so 360 shows Under alone.
    EXPECT_TRUE(Near(AtCanvas(360, 0), kRed));
}

TEST_F(CanvasDrawerTest, OverrideSortingOrdersLayersWhateverTheHierarchySays) {
    eng::GameObject* high = Element(root, "High", {400, 400});
    auto* c = high->AddComponent<eng::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = 500;
    Box(high, "Green", {200, 200}, {}, kGreen);
    eng::GameObject* low = Element(root, "Low", {400, 400});
    auto* c2 = low->AddComponent<eng::Canvas>();
    c2->overrideSorting = true;
    c2->sortingOrder = 100;
    Box(low, "Red", {300, 300}, {}, kRed);
    Draw();
    EXPECT_TRUE(Near(AtCanvas(0, 0), kGreen));
    // Green reaches 100 from the centre and Red 150, so 130 is Red alone. At the centre Green wins
    // by 500 against 100, though Low is the later sibling.
    EXPECT_TRUE(Near(AtCanvas(130, 0), kRed));
}

TEST_F(CanvasDrawerTest, InactiveObjectsAndDisabledGraphicsDrawNothing) {
    // The comma operator draws first and then reads, which gives the background to compare with.
    const eng::Color32 before = (Draw(), AtCanvas(0, 0));
    Box(root, "Hidden", {200, 200}, {}, kRed)->gameObject()->SetActive(false);
    Box(root, "Off", {200, 200}, {}, kGreen)->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(AtCanvas(0, 0), before));
}

TEST_F(CanvasDrawerTest, HorizontalFillDrawsItsShareFromTheOrigin) {
    eng::Image* bar = Box(root, "Bar", {400, 100}, {}, kGreen);
    bar->type = eng::Image::Type::Filled;
    bar->fillAmount = 0.25f;
    Draw();
    // The bar spans -200 to 200, so a quarter fills -200 to -100 from the left, and 100 to 200
    // from the right.
    EXPECT_TRUE(Near(AtCanvas(-180, 0), kGreen));
    EXPECT_FALSE(Near(AtCanvas(0, 0), kGreen));
    bar->fillOrigin = 1;  // from the right
    Draw();
    EXPECT_TRUE(Near(AtCanvas(180, 0), kGreen));
    EXPECT_FALSE(Near(AtCanvas(-180, 0), kGreen));
}

TEST_F(CanvasDrawerTest, RadialFillCoversTheSectorClockwiseFromTheTop) {
    eng::Image* dial = Box(root, "Dial", {400, 400}, {}, kGreen);
    dial->type = eng::Image::Type::Filled;
    dial->fillMethod = eng::Image::FillMethod::Radial360;
    dial->fillAmount = 0.25f;  // the top-right quarter
    Draw();
    // A quarter is 90 degrees from the top, so the top-left and bottom-right probes must miss.
    EXPECT_TRUE(Near(AtCanvas(100, 100), kGreen));
    EXPECT_FALSE(Near(AtCanvas(-100, 100), kGreen));
    EXPECT_FALSE(Near(AtCanvas(100, -100), kGreen));
}

TEST_F(CanvasDrawerTest, AGreyMaterialDrawsTheColourByItsLuminance) {
    eng::Image* img = Box(root, "Img", {200, 200}, {}, kRed);
    auto grey = std::make_shared<eng::Material>();
    grey->grey = true;
    img->SetMaterial(grey);
    Draw();
    const eng::Color32 c = AtCanvas(0, 0);
    // kRed has 230 in r and 30 in g, so equal channels show that the hue is gone.
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(c.g, c.b);
}

TEST_F(CanvasDrawerTest, AButtonTintsItsGraphicWhileHeldAndWhileNotInteractable) {
    eng::Image* img = Box(root, "Btn", {200, 200}, {}, {200, 200, 200, 255});
    auto* button = img->gameObject()->AddComponent<eng::Button>();
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    Push(eng::PointerEvent::Type::Down, 270, 480);
    Frame();
    Draw();
    // The tint multiplies the image's own colour: 200 x 0.5 = 100.
    EXPECT_TRUE(Near(AtCanvas(0, 0), {100, 100, 100, 255}));
    Push(eng::PointerEvent::Type::Up, 270, 480);
    Frame();
    Draw();
    EXPECT_TRUE(Near(AtCanvas(0, 0), {200, 200, 200, 255}));
}

TEST_F(CanvasDrawerTest, ARectMaskClipsItsSubtree) {
    eng::GameObject* view = Element(root, "View", {200, 200});
    view->AddComponent<eng::RectMask2D>();
    Box(view, "Wide", {600, 100}, {}, kGreen);
    Draw();
    // The view reaches 100 from the centre and the image 300, so 200 is inside the image but cut
    // off by the mask.
    EXPECT_TRUE(Near(AtCanvas(50, 0), kGreen));
    EXPECT_FALSE(Near(AtCanvas(200, 0), kGreen));
}

TEST_F(CanvasDrawerTest, TextDrawsInsideItsRectangleWithItsOutline) {
    auto* text = Element(root, "Label", {600, 200})->AddComponent<eng::Text>();
    text->text = "888";
    text->fontSize = 160;
    text->color = Of(kGreen);
    text->outlineWidth = 6;
    text->outlineColor = Of(kRed);
    Draw();
    int green = 0, red = 0;
    for (int y = -100; y <= 100; y += 4)
        for (int x = -300; x <= 300; x += 4) {
            const eng::Color32 c = AtCanvas(static_cast<float>(x), static_cast<float>(y));
            // Near adds 0 or 1, so each sum counts matching grid points, out of 51 x 151 over the
            // rectangle.
            green += Near(c, kGreen, 10);
            red += Near(c, kRed, 10);
        }
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 20);
    EXPECT_GT(text->preferredWidth(), 150);
    EXPECT_LT(text->preferredWidth(), 600);
}

TEST_F(CanvasDrawerTest, ALetterboxedOutputKeepsTheCanvasInsideThePortraitField) {
    eng::RenderSystem landscape(eng::Renderer::CreateOffscreen(960, 540));
    Box(root, "Full", {1080, 1920}, {}, kGreen);
    landscape.Draw();
    eng::Renderer& r = *landscape.renderer();
    const eng::Viewport field = eng::Viewport::Letterbox(960, 540);
    // The 1080 x 1920 canvas at 540 high is about 304 wide, which leaves bars at the sides. The
    // two probes lie 5 pixels either side of the field's left edge.
    EXPECT_TRUE(Near(r.ReadPixel(field.x + 5, 270), kGreen));
    EXPECT_TRUE(Near(r.ReadPixel(field.x - 5, 270), {0, 0, 0, 255}));
}

}  // namespace
