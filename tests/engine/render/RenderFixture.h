/*
 * Sets up an engine with an offscreen renderer and a tagged main camera, and lets tests read back
 * what was drawn. A test adds its objects, draws with engine.Frame or system->Draw, then compares
 * pixels through At and Same. The constructor draws nothing, so a test has to draw before it
 * reads.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

// An engine drawing offscreen at 540 x 960 through a main camera of half height 5 at the
// origin: 96 pixels per world unit, world (0, 0) at pixel (270, 480).
inline constexpr eng::Color32 kBackground{20, 40, 200, 255};

class RenderFixture : public ::testing::Test {
  public:
    // Static and public so that free functions outside the fixture can call it.
    static eng::Color ToColor(eng::Color32 c) {
        return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    }

  protected:
    RenderFixture() {
        system = &engine.AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen(540, 960));
        eng::GameObject* camObj = eng::GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camera = camObj->AddComponent<eng::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = ToColor(kBackground);
    }

    eng::Renderer& renderer() { return *system->renderer(); }

    // Colour of the drawn frame at a world point.
    eng::Color32 At(eng::Vec3 world) {
        // The casts below drop fractions of a pixel, so probe a little away from a shape's edge.
        const eng::Vec3 p = camera->WorldToScreenPoint(world);
        return renderer().ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Each channel, alpha included, may be off by the tolerance: by default a difference of 3
    // passes and 4 fails. A failure reports both colours.
    static ::testing::AssertionResult Same(eng::Color32 got, eng::Color32 want, int tolerance = 3) {
        auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
        if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
            return ::testing::AssertionFailure()
                   << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                   << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                   << int(want.b) << "," << int(want.a) << ")";
        return ::testing::AssertionSuccess();
    }

    // The engine holds the system and the camera's object; the two pointers below only refer to
    // them.
    eng::Engine engine;
    eng::RenderSystem* system = nullptr;
    eng::Camera* camera = nullptr;
};
