/*
 * Checks the camera's conversions between world, viewport and screen points in both directions,
 * and which camera counts as the main one. Each table row places a camera, sets its half height
 * and pixel size, and gives one point in all three systems. Viewport y grows upwards from 0 to 1,
 * while screen y grows downwards in pixels.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// The z of all three points is the world's own, not a distance from the camera: Centre has its
// camera at z -10 and still expects 0.
struct ConversionCase {
    const char* name;
    eng::Vec3 cameraPos;
    float orthographicSize;
    int width, height;
    eng::Vec3 world;
    eng::Vec3 viewport;  // expected
    eng::Vec3 screen;    // expected, pixels, y down
};

class CameraTest : public ::testing::TestWithParam<ConversionCase> {
  protected:
    eng::Engine engine;
};

void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_P(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    const ConversionCase& c = GetParam();
    auto* cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
    cam->transform().SetPosition(c.cameraPos);
    cam->orthographicSize = c.orthographicSize;
    cam->SetPixelSize(c.width, c.height);

    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    // Passing the size explicitly must agree with the size set through SetPixelSize.
    ExpectNear(cam->WorldToScreenPoint(c.world, c.width, c.height), c.screen);
    // The per-frame projection used for drawing agrees with the point conversion.
    const eng::Vec2 p = cam->Projection()(c.world);
    EXPECT_NEAR(p.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(p.y, c.screen.y, 1e-2f);
}

// In Landscape, 400 pixels over 4 units is 100 per unit, so the view is 8 wide and x -4 is its
// left edge; y 1 gives (1 + 2) / 4 = 0.75, which is (1 - 0.75) * 400 = 100 pixels down. Row names
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraTest,
    ::testing::Values(
        // Portrait 540 x 960, half height 5: 96 pixels per unit, view 5.625 units wide.
        ConversionCase{
            "Centre", {0, 0, -10}, 5, 540, 960, {0, 0, 0}, {0.5f, 0.5f, 0}, {270, 480, 0}},
        ConversionCase{
            "TopRightCorner", {0, 0, 0}, 5, 540, 960, {2.8125f, 5, 0}, {1, 1, 0}, {540, 0, 0}},
        ConversionCase{"MovedCameraDepthKept",
                       {1, -20, 0},
                       5.7f,
                       540,
                       960,
                       {1, -22.85f, 3},
                       {0.5f, 0.25f, 3},
                       {270, 720, 3}},
        ConversionCase{
            "Landscape", {0, 0, 0}, 2, 800, 400, {-4, 1, 0}, {0, 0.75f, 0}, {0, 100, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMainTest, PrefersTaggedEnabledCamera) {
    eng::Engine engine;
    EXPECT_EQ(eng::Camera::main(), nullptr);
    auto* ui = eng::GameObject::Create("ui")->AddComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::main(), ui);  // the only one
    auto* mainObj = eng::GameObject::Create("main");
    mainObj->SetTag("MainCamera");
    auto* main = mainObj->AddComponent<eng::Camera>();
    // The tag wins although ui was created first.
    EXPECT_EQ(eng::Camera::main(), main);
    mainObj->SetActive(false);
    EXPECT_EQ(eng::Camera::main(), ui);
    // The tagged camera is still inactive, so none is left. The destroyed one drops out at once,
    // with no frame in between.
    eng::GameObject::Destroy(ui->gameObject());
    EXPECT_EQ(eng::Camera::main(), nullptr);
}

}  // namespace
