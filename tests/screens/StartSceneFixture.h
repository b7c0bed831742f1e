#pragma once

// The real start scene, headless, with physics, input and the UI event system: the screens
// run in the arrangement the program gives them. Helpers step frames, open screens, press
// buttons with real pointer events, and read the trace the run writes.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/ConfigManager.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameplayFixture.h"
#include "ui/UIManager.h"

namespace screentest {

using namespace QVBaseCore;
using gptest::kFrame;

struct StartSceneFixture : ::testing::Test {
    gptest::FreshSingletons fresh;
    bctest::TempDir traceDir;
    std::string tracePath = traceDir / "trace.jsonl";
    eng::Engine engine;
    eng::Input& input = engine.AddSystem<eng::Input>();
    eng::EventSystem& events = engine.AddSystem<eng::EventSystem>(input);

    StartSceneFixture() {
        eng::Resources::SetRoot(BC_SOURCE_ASSETS);
        ConfigManager::Depose();
        engine.random().Seed(7);
        engine.AddSystem<eng::PhysicsWorld>();
        engine.SetDrawEnabled(false);
        eng::Trace::Open(tracePath);
        auto start = eng::Resources::Load<eng::TemplateAsset>("Scenes/Main");
        if (!start || !eng::TemplateLoader::Instantiate(*start)) ADD_FAILURE() << "no start scene";
    }
    ~StartSceneFixture() override {
        eng::Trace::Close();
        ConfigManager::Depose();
    }

    // Runs frames until `done` holds; false if `maxSeconds` of game time pass first.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double until = engine.time().time + maxSeconds;
        while (!done()) {
            if (engine.time().time >= until) return false;
            engine.Frame(kFrame);
        }
        return true;
    }
    void Seconds(double s) {
        for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) engine.Frame(kFrame);
    }

    UIManager& ui() { return *UIManager::Instance(); }
    // The open screen of `type` once its template has arrived, or null.
    template <class T>
    T* OpenScreen(UIType type) {
        UICache* record = ui().GetUI(type);
        if (!record || !record->IsActive()) return nullptr;
        T* screen = dynamic_cast<T*>(record->UI());
        return screen && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
    }
    // Opens a screen and waits for its instance.
    template <class T>
    T* Open(UIType type, std::any userdata = {}) {
        ui().ShowUI(type, std::move(userdata));
        T* screen = nullptr;
        RunUntil([&] { return (screen = OpenScreen<T>(type)) != nullptr; }, 2);
        return screen;
    }
    // The start-up has opened its screens and placed the first level.
    bool Started() {
        return RunUntil(
            [] {
                SceneManager* scene = SceneManager::Instance();
                return UIManager::Instance() && scene && scene->isLevelReady();
            },
            5);
    }

    // A press and release at the centre of `target`, as a finger or the mouse makes them.
    void Tap(eng::GameObject& target) {
        auto* rect = target.GetComponent<eng::RectTransform>();
        ASSERT_NE(rect, nullptr) << target.name();
        eng::Canvas* canvas = eng::Canvas::Find(&target);
        ASSERT_NE(canvas, nullptr) << target.name();
        const eng::Vec3 point =
            rect->LocalToAncestor(rect->rect().center(), canvas->rootCanvas()->gameObject());
        const eng::Vec3 screen = eng::EventSystem::CanvasToScreen(point);
        input.Push({eng::PointerEvent::Type::Down, screen.x, screen.y});
        engine.Frame(kFrame);
        input.Push({eng::PointerEvent::Type::Up, screen.x, screen.y});
        engine.Frame(kFrame);
    }

    // The trace lines written so far of one kind.
    std::vector<nlohmann::json> TraceOf(const std::string& kind) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(bctest::ReadFile(tracePath));
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("kind", "") == kind) lines.push_back(j);
        }
        return lines;
    }
    // How many times the sound `name` has started.
    int SoundsPlayed(const std::string& name) {
        int n = 0;
        for (auto& j : TraceOf("sound"))
            if (j.value("name", "") == name) ++n;
        return n;
    }
};

}  // namespace screentest
