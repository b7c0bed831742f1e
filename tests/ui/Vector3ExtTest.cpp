/*
 * Checks that Vector3Ext::ToCanvasPos turns world points seen by an orthographic camera into
 * canvas positions measured from the canvas's centre.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/Vector3Ext.h"

namespace {

TEST(Vector3ExtTest, ViewPointsMapToTheCanvasAroundItsCentre) {
    eng::Engine engine;
    eng::GameObject* cam = eng::GameObject::Create("Camera");
    cam->transform().SetPosition({3, -12, -10});
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 5;
    // 540 by 960 pixels with a half height of 5 makes the half width 2.8125, so the view's top
    // right corner lands at (540, 960) on the canvas.
    camera->SetPixelSize(540, 960);
    eng::GameObject* root = eng::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<eng::Canvas>();
    const float w = 5 * 540.0f / 960;  // half the view's width in world units
    struct Case {
        eng::Vec3 world, want;
    } cases[] = {
        {{3, -12, 0}, {0, 0, 0}},
        {{3 + w, -7, 0}, {540, 960, 0}},
        {{3 - w / 2, -14.5f, 4}, {-270, -480, 0}},
    };
    for (const Case& c : cases) {
        const eng::Vec3 p = QVBaseCore::Vector3Ext::ToCanvasPos(c.world, *camera, *canvas);
        EXPECT_NEAR(p.x, c.want.x, 1e-3);
        EXPECT_NEAR(p.y, c.want.y, 1e-3);
        // The result is flat even for the last case, whose world z is 4.
        EXPECT_EQ(p.z, 0);
    }
}

}  // namespace
