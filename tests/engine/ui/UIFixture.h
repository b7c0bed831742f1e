#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

// An engine with input, the UI event system and an offscreen 540 x 960 renderer (half a
// canvas unit per pixel), and a root canvas at the origin with a ray caster.
class UIFixture : public ::testing::Test {
  protected:
    UIFixture() {
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        input = &engine.AddSystem<eng::Input>();
        events = &engine.AddSystem<eng::EventSystem>(*input);
        render = &engine.AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen(540, 960));
        root = eng::GameObject::Create("Canvas");
        root->AddComponent<eng::RectTransform>();
        canvas = root->AddComponent<eng::Canvas>();
        root->AddComponent<eng::GraphicRaycaster>();
    }

    // A child element of `parent` with a rectangle of `size` at `pos` (anchored at the
    // parent's centre).
    eng::GameObject* Element(eng::GameObject* parent, const std::string& name, eng::Vec3 size,
                             eng::Vec3 pos = {}) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        auto* r = go->AddComponent<eng::RectTransform>();
        r->sizeDelta = size;
        r->SetAnchoredPosition(pos);
        return go;
    }

    void Frame(double dt = 1.0 / 60) { engine.Frame(dt); }
    void Push(eng::PointerEvent::Type type, float x, float y) { input->Push({type, x, y}); }
    // Press, release one frame later, at input pixel (x, y).
    void Tap(float x, float y) {
        Push(eng::PointerEvent::Type::Down, x, y);
        Frame();
        Push(eng::PointerEvent::Type::Up, x, y);
        Frame();
    }
    // The input pixel of canvas point (x, y).
    static eng::Vec3 Screen(float x, float y) { return eng::EventSystem::CanvasToScreen({x, y}); }

    eng::Color32 Pixel(int x, int y) { return render->renderer()->ReadPixel(x, y); }
    void Draw() { render->Draw(); }

    static ::testing::AssertionResult Near(eng::Color32 got, eng::Color32 want, int tolerance = 4) {
        auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
        if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
            return ::testing::AssertionFailure()
                   << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                   << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
        return ::testing::AssertionSuccess();
    }

    eng::Engine engine;
    eng::Input* input = nullptr;
    eng::EventSystem* events = nullptr;
    eng::RenderSystem* render = nullptr;
    eng::GameObject* root = nullptr;
    eng::Canvas* canvas = nullptr;
};
