#pragma once

// The start scene fixture with what the result screens' tests add: the run's trace (sounds,
// analytics, ad requests), opening a screen and waiting for its instance, and pressing a
// button by its object.

#include <any>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/NotificationKey.h"
#include "engine/platform/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelManager.h"
#include "screens/StartSceneFixture.h"

namespace sctest {

struct ResultScreensFixture : StartSceneFixture {
    bctest::TempDir traceDir;
    std::string tracePath = traceDir / "trace.jsonl";

    ResultScreensFixture() { eng::Trace::Open(tracePath); }
    ~ResultScreensFixture() override { eng::Trace::Close(); }

    UIManager& ui() { return *UIManager::Instance(); }
    // The screen of `type` once it is open and its instance active, or null.
    template <class T>
    T* Shown(UIType type) {
        T* screen = OpenScreen<T>(type);
        return screen && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
    }
    // Opens a screen and waits for its instance, and one frame more so that a new instance
    // has started (and joined the event bus) as it would have before any game event.
    template <class T>
    T* Open(UIType type, std::any userdata = {}) {
        ui().ShowUI(type, std::move(userdata));
        T* screen = nullptr;
        RunUntil([&] { return (screen = Shown<T>(type)) != nullptr; }, 2);
        Frames(1);
        return screen;
    }

    // Draws the frame and keeps it as `name`.png (in $BC_SCREENSHOTS when set); returns the
    // colour at the centre of each element of `probes`, as the player sees it.
    std::vector<eng::Color32> Picture(const std::string& name,
                                      std::initializer_list<const eng::Component*> probes) {
        auto& render = *engine->GetSystem<eng::RenderSystem>();
        render.Draw();
        const char* dir = std::getenv("BC_SCREENSHOTS");
        render.Screenshot((dir ? std::string(dir) : data.path()) + "/" + name + ".png");
        std::vector<eng::Color32> colours;
        for (const eng::Component* c : probes) {
            auto* rect = c->gameObject()->GetComponent<eng::RectTransform>();
            eng::Canvas* root = eng::Canvas::Find(c->gameObject())->rootCanvas();
            const eng::Vec3 at = eng::EventSystem::CanvasToScreen(
                rect->LocalToAncestor(rect->rect().center(), root->gameObject()));
            colours.push_back(
                render.renderer()->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y)));
        }
        return colours;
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

}  // namespace sctest
