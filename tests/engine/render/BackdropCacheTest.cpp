#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// A small scene drawn with the still shapes kept in a layer, each frame checked pixel for
// pixel against the same frame drawn in full: a backdrop of opaque bands and a translucent
// slanted band (the two fill paths), a box sliding under a translucent disc drawn after it,
// a shape that changes colour, and a camera that slides and stops.
class BackdropCacheTest : public ::testing::Test {
  protected:
    static constexpr int kW = 90, kH = 160;

    BackdropCacheTest() {
        system = &engine.AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen(kW, kH));
        eng::GameObject* cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<eng::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.1f, 0.15f, 0.3f, 1};
        for (int i = 0; i < 4; ++i)
            Shape("Band", eng::ShapeRenderer::Shape::Box, {0, -3.5f + 2.2f * i}, -20,
                  {0.2f + 0.1f * i, 0.1f, 0.2f, 1})
                ->size = {5, 2, 0};
        auto* slant =
            Shape("Slant", eng::ShapeRenderer::Shape::Polygon, {0, 1}, -10, {1, 1, 0.6f, 0.5f});
        slant->points = {{-2.5f, -0.4f}, {2.5f, 0.6f}, {2.5f, 1.1f}, {-2.5f, 0.1f}};
        mover = Shape("Mover", eng::ShapeRenderer::Shape::Box, {-2, -1}, 1, {0.2f, 0.9f, 0.3f, 1});
        mover->size = {1, 1, 0};
        mover->outlineWidth = 0.1f;
        disc = Shape("Disc", eng::ShapeRenderer::Shape::Circle, {0, -1}, 2, {1, 1, 1, 0.5f});
        disc->radius = 0.8f;
        disc->outlineWidth = 0.1f;
        ring = Shape("Ring", eng::ShapeRenderer::Shape::Ring, {1, 3}, 2, {0.9f, 0.4f, 0.1f, 1});
        ring->radius = 0.7f;
        ring->thickness = 0.2f;
    }

    eng::ShapeRenderer* Shape(const char* name, eng::ShapeRenderer::Shape shape, eng::Vec3 at,
                              int order, eng::Color color) {
        auto* go = eng::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<eng::ShapeRenderer>();
        s->shape = shape;
        s->color = color;
        s->sortingOrder = order;
        return s;
    }

    std::vector<eng::Color32> Pixels() {
        std::vector<eng::Color32> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(system->renderer()->ReadPixel(x, y));
        return out;
    }

    // Pixels that differ between the frame as drawn and the same frame drawn in full.
    int DifferingPixels() {
        const std::vector<eng::Color32> kept = Pixels();
        system->SetKeepBackdrop(false);
        system->Draw();
        const std::vector<eng::Color32> full = Pixels();
        system->SetKeepBackdrop(true);
        int differing = 0;
        for (size_t i = 0; i < kept.size(); ++i) {
            const eng::Color32 a = kept[i], b = full[i];
            differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
        return differing;
    }

    eng::Engine engine;
    eng::RenderSystem* system = nullptr;
    eng::Camera* camera = nullptr;
    eng::ShapeRenderer *mover = nullptr, *disc = nullptr, *ring = nullptr;
};

TEST_F(BackdropCacheTest, FramesDrawnFromTheLayerLookAsDrawnInFull) {
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The box slides right under the disc (which is drawn after it) and back.
        const float x = frame < 45 ? -2.5f + frame * 0.1f : 2 - (frame - 45) * 0.1f;
        mover->transform().SetPosition({x, -1});
        if (frame == 25) ring->color = {0.3f, 0.8f, 1, 1};
        if (frame >= 55 && frame < 62)
            camera->transform().SetPosition({0, 0.3f * static_cast<float>(frame - 54), -10});
        engine.Frame(1.0 / 60);
        EXPECT_EQ(DifferingPixels(), 0);
    }
    // The layer was used (else the comparison shows nothing) and drawn anew after the colour
    // change and the slide, not in every frame.
    EXPECT_GT(system->framesFromBackdrop(), 40);
    EXPECT_GE(system->backdropsDrawn(), 3);
    EXPECT_LT(system->backdropsDrawn(), 20);
}

}  // namespace
