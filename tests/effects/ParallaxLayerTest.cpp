#include <gtest/gtest.h>

#include "effects/ParallaxLayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using QVBaseCore::ParallaxLayer;

TEST(ParallaxLayerTest, FollowsTheCameraByItsFactorAndSitsAsAuthoredWhenTheViewIsCentred) {
    eng::Engine engine;
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    auto* view = eng::GameObject::Create("view");
    view->transform().SetPosition({0, -12, 0});
    auto* decor = eng::GameObject::Create("decor", view);
    decor->transform().SetLocalPosition({1, 2, 0});
    decor->AddComponent<ParallaxLayer>()->factor = 0.25f;
    struct Case {
        float cameraY;
        float localY;
    };
    // Centred on the view; 12 above it (the view below the top one); 4 below it.
    for (const Case& c : {Case{-12, 2}, Case{0, 5}, Case{-16, 1}}) {
        cam->transform().SetPosition({0, c.cameraY, -10});
        engine.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(decor->transform().localPosition().y, c.localY) << c.cameraY;
        EXPECT_FLOAT_EQ(decor->transform().localPosition().x, 1);
    }
}

}  // namespace
