/*
 * Draws small scenes offscreen and checks single pixels to pin down what the render system puts on
 * the screen and in which order: the world through the main camera, then the screen pass, then the
 * overlays. Faults thrown by a drawable or an overlay must cost one logged error and leave the
 * rest of the frame intact. The tests also cover a missing camera, a missing renderer and the
 * saved screenshot. Most scenes are built from Ball and probed with the fixture's At and Same.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"

namespace {

constexpr eng::Color32 kRed{230, 20, 20, 255};
constexpr eng::Color32 kGreen{20, 220, 40, 255};

using RenderSystemTest = RenderFixture;

// The shape and sorting order keep their defaults, so balls tie in order until a test sets it. The
// returned component belongs to the new game object.
eng::ShapeRenderer* Ball(const char* name, eng::Vec3 at, float radius, eng::Color32 c) {
    auto* go = eng::GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<eng::ShapeRenderer>();
    s->radius = radius;
    s->color = RenderFixture::ToColor(c);
    return s;
}

// One engine frame draws exactly once. The two points beside the ball lie 0.5 units from its
// centre, outside the radius of 0.3.
TEST_F(RenderSystemTest, DrawsCircleAtItsWorldPointOverTheBackground) {
    Ball("ball", {1, 2}, 0.3f, kRed);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(system->framesDrawn(), 1);
    EXPECT_TRUE(Same(renderer().ReadPixel(366, 288), kRed));  // 270 + 96, 480 - 192
    EXPECT_TRUE(Same(At({1, 2.5f}), kBackground));
    EXPECT_TRUE(Same(At({0.5f, 2}), kBackground));
    EXPECT_TRUE(Same(renderer().ReadPixel(0, 0), kBackground));
}

// At 192 pixels per unit the radius of 0.3 is 57.6 pixels, so 50 is inside and 64 outside. At the
// fixture's 96 per unit it would be 28.8, and the probe at 50 would show background, so the test
// notices a size that isn't applied.
TEST_F(RenderSystemTest, FollowsTheCameraAndItsSize) {
    Ball("ball", {0, -20}, 0.3f, kRed);
    camera->transform().SetPosition({0, -20, -10});
    camera->orthographicSize = 2.5f;  // 192 px per unit
    system->Draw();
    EXPECT_TRUE(Same(renderer().ReadPixel(270, 480), kRed));
    EXPECT_TRUE(Same(renderer().ReadPixel(270 + 50, 480), kRed));  // 0.26 units out
    EXPECT_TRUE(Same(renderer().ReadPixel(270 + 64, 480), kBackground));
}

struct OrderCase {
    const char* name;
    int redOrder, greenOrder;
    eng::Color32 top;
};

class SortingOrderTest : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

// The probe at x 0.1 is covered by both balls: red reaches from -0.5 to 0.5 and green from -0.3 to
// 0.7. Its colour therefore depends on the drawing order alone.
TEST_P(SortingOrderTest, HigherOrderDrawsOnTopAndTiesGoToTheLaterEnabled) {
    auto* red = Ball("red", {0, 0}, 0.5f, kRed);
    auto* green = Ball("green", {0.2f, 0}, 0.5f, kGreen);  // enabled later
    red->sortingOrder = GetParam().redOrder;
    green->sortingOrder = GetParam().greenOrder;
    system->Draw();
    EXPECT_TRUE(Same(At({0.1f, 0}), GetParam().top));
}

INSTANTIATE_TEST_SUITE_P(Cases, SortingOrderTest,
                         ::testing::Values(OrderCase{"RedAbove", 5, -1, kRed},
                                           OrderCase{"GreenAbove", 0, 1, kGreen},
                                           OrderCase{"TieLaterWins", 3, 3, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each check draws anew, so a change must show in the very next draw without an engine frame
// between them. The parent's state counts as well as the ball's own, and the ball isn't touched
// again once destroyed.
TEST_F(RenderSystemTest, InactiveDisabledAndDestroyedRenderersAreNotDrawn) {
    auto* parent = eng::GameObject::Create("parent");
    auto* ball = Ball("ball", {0, 0}, 0.4f, kRed);
    ball->gameObject()->SetParent(parent);
    auto drawnRed = [&] {
        system->Draw();
        return Same(At({0, 0}), kRed);
    };
    EXPECT_TRUE(drawnRed());
    parent->SetActive(false);
    EXPECT_FALSE(drawnRed());
    parent->SetActive(true);
    EXPECT_TRUE(drawnRed());
    ball->SetEnabled(false);
    EXPECT_FALSE(drawnRed());
    ball->SetEnabled(true);
    eng::GameObject::Destroy(ball->gameObject());
    EXPECT_FALSE(drawnRed());
}

// The faulty overlay is added last but has order 15, so it runs between the other two; green on
// top shows that drawing went on after the throw. The overlays cover y 470 to 490, which leaves
// the ball visible at 500.
TEST_F(RenderSystemTest, OverlaysDrawOverTheWorldInOrderAndSurviveFaults) {
    Ball("ball", {0, 0}, 1, kRed);
    const int errors = eng::Log::ErrorCount();
    auto fill = [](eng::Color32 c) {
        return [c](eng::Renderer& r) { r.FillRect({260, 470, 20, 20}, RenderFixture::ToColor(c)); };
    };
    system->AddOverlay(10, fill(kBackground));
    const int green = system->AddOverlay(20, fill(kGreen));
    system->AddOverlay(15, [](eng::Renderer&) { throw std::runtime_error("broken overlay"); });
    system->Draw();
    EXPECT_TRUE(Same(renderer().ReadPixel(270, 480), kGreen));
    EXPECT_TRUE(Same(renderer().ReadPixel(270, 500), kRed));  // world still under it
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);

    // Removal goes by the number AddOverlay returned, not by the order 20. With green gone, the
    // fill of order 10 shows again.
    system->RemoveOverlay(green);
    system->RemoveOverlay(12345);  // unknown: ignored
    system->Draw();
    EXPECT_TRUE(Same(renderer().ReadPixel(270, 480), kBackground));
}

TEST_F(RenderSystemTest, TheScreenPassDrawsInsideTheFieldOverTheWorldAndUnderTheOverlays) {
    Ball("ball", {0, 0}, 1, kRed);
    // Static, so the lambda can write to it without a capture.
    static eng::Viewport given;
    // The screen pass is shared by all render systems rather than held by this one, so the
    // previous pass is put back before the checks; otherwise later tests would draw with this one.
    const auto previous = eng::RenderSystem::SetScreenPass([](eng::Renderer& r, eng::Viewport f) {
        given = f;
        r.FillRect({260, 470, 20, 20}, RenderFixture::ToColor(kGreen));
    });
    system->AddOverlay(0, [](eng::Renderer& r) {
        r.FillRect({260, 470, 10, 10}, RenderFixture::ToColor(kBackground));
    });
    system->Draw();
    eng::RenderSystem::SetScreenPass(previous);
    EXPECT_EQ(given, (eng::Viewport{0, 0, 540, 960}));
    // This pixel is inside the pass's 20 x 20 square but outside the overlay's 10 x 10 corner; the
    // next one is inside both.
    EXPECT_TRUE(Same(renderer().ReadPixel(275, 485), kGreen));       // over the world
    EXPECT_TRUE(Same(renderer().ReadPixel(265, 475), kBackground));  // the overlay on top
    EXPECT_TRUE(Same(renderer().ReadPixel(270, 500), kRed));
}

TEST_F(RenderSystemTest, FaultyDrawableIsLoggedAndTheRestDrawn) {
    struct Broken : eng::ShapeRenderer {
        void Draw(eng::Renderer&, const eng::ScreenProjection&) override {
            throw std::runtime_error("broken shape");
        }
    };
    // Created before the ball and tied with it in order, so it is drawn first and its fault comes
    // before the ball's turn.
    eng::GameObject::Create("broken")->AddComponent<Broken>();
    Ball("ball", {0, 0}, 0.4f, kRed);
    const int errors = eng::Log::ErrorCount();
    system->Draw();
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);
    EXPECT_TRUE(Same(At({0, 0}), kRed));
}

// The ball is still active, so black at its centre shows that the world isn't drawn without a
// camera. The clear is opaque, and doesn't use the camera's background colour.
TEST_F(RenderSystemTest, WithoutCameraClearsToBlackAndStillDrawsOverlays) {
    Ball("ball", {0, 0}, 1, kRed);
    camera->gameObject()->SetActive(false);
    system->AddOverlay(0, [](eng::Renderer& r) { r.FillRect({0, 0, 10, 10}, ToColor(kGreen)); });
    system->Draw();
    EXPECT_TRUE(Same(renderer().ReadPixel(270, 480), {0, 0, 0, 255}));
    EXPECT_TRUE(Same(renderer().ReadPixel(5, 5), kGreen));
}

TEST_F(RenderSystemTest, ScreenshotWritesTheFrameAsPng) {
    Ball("ball", {1, 2}, 0.3f, kRed);
    const std::string path = ::testing::TempDir() + "render-system-test/shots/frame.png";
    // Clears away any earlier run, so an old image can't pass for the new one and Screenshot has
    // to create the folders itself.
    std::filesystem::remove_all(::testing::TempDir() + "render-system-test");
    ASSERT_TRUE(system->Screenshot(path));  // no frame drawn yet: draws one
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The loaded surface may have another pixel layout, so it is converted to the one the shifts
    // below unpack: alpha in the top byte, then red, green and blue.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in whole
        // pixels.
        const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
        return eng::Color32{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
    };
    EXPECT_TRUE(Same(pixel(366, 288), kRed));
    EXPECT_TRUE(Same(pixel(10, 10), kBackground));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
}

// Without a renderer a frame passes quietly and isn't counted, while a screenshot returns false
// and logs one error.
TEST(RenderSystemNoRendererTest, DrawsNothingAndScreenshotFails) {
    eng::Engine engine;
    auto& system = engine.AddSystem<eng::RenderSystem>(nullptr);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(system.framesDrawn(), 0);
    const int errors = eng::Log::ErrorCount();
    EXPECT_FALSE(system.Screenshot(::testing::TempDir() + "never.png"));
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);
}

}  // namespace
