/*
 * Checks the layer's vertical shift: camera height minus the parent view's height, times factor,
 * clamped to plus or minus range and added to the authored local y.
 */
#include <gtest/gtest.h>

#include "effects/ParallaxLayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using QVBaseCore::ParallaxLayer;

TEST(ParallaxLayerTest,
     FollowsTheCameraByItsFactorWithinItsRangeAndSitsAsAuthoredWhenTheViewIsCentred) {
    eng::Engine engine;
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    auto* view = eng::GameObject::Create("view");
    view->transform().SetPosition({0, -12, 0});
    auto* decor = eng::GameObject::Create("decor", view);
    decor->transform().SetLocalPosition({1, 2, 0});
    auto* layer = decor->AddComponent<ParallaxLayer>();
    layer->factor = 0.25f;
    layer->range = 2;
    struct Case {
        float cameraY;
        float localY;
    };
    // Centred on the view; 4 below it; 12 above it (the view above), held at its range.
    for (const Case& c : {Case{-12, 2}, Case{-16, 1}, Case{0, 4}, Case{-40, 0}}) {
        // The cases share one layer, so each result must start from the authored y of 2, not from
        // the last position: camera -16 gives -4 * 0.25 = -1, so 1; camera -40 gives -7, clamped
        // to -2, so 0.
        cam->transform().SetPosition({0, c.cameraY, -10});
        engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(decor->transform().localPosition().y, c.localY) << c.cameraY;
        EXPECT_FLOAT_EQ(decor->transform().localPosition().x, 1);
    }
}

}  // namespace
