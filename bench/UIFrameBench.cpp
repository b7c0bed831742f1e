// One offscreen frame (540 x 960) of the bottom view with 2000 balls and, on top, a screen set
// like the one in play: the main screen's three outlined counters and two buttons, six gate
// labels, the star bar with its fill and stars, and a burst of UI particles. Reference in the
// same loop: the same frame with the canvases switched off (the world alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/BallLook.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::GameObject;
using eng::Vec3;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Attaches the RectTransform here, so callers chain only the component that draws. Size and
// position are in the units of the 1080 x 1920 layers, not pixels of the 540 x 960 frame.
GameObject* Element(GameObject* parent, const char* name, Vec3 size, Vec3 pos) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<eng::RectTransform>();
    r->sizeDelta = size;
    r->SetAnchoredPosition(pos);
    return go;
}

// The string serves as both the object's name and the text shown, so two gates reading "x3" share
// a name; nothing here looks them up by it.
eng::Text* Label(GameObject* parent, const char* text, Vec3 pos, float size) {
    auto* t = Element(parent, text, {400, 120}, pos)->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = eng::Text::Style::Bold;
    t->outlineWidth = 5;
    return t;
}

// A full-size child of the root with a canvas of its own. overrideSorting makes the given order
// count: labels 0, stars 100, main screen 200.
GameObject* Layer(GameObject* root, const char* name, int order) {
    GameObject* go = Element(root, name, {1080, 1920}, {});
    auto* c = go->AddComponent<eng::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = order;
    return go;
}

// The screens of a level's bottom phase, built the way their templates build them.
std::vector<eng::Canvas*> BuildScreens() {
    GameObject* root = GameObject::Create("UIManager");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>();
    GameObject* labels = Layer(root, "Hud3DTextUI", 0);
    const char* gates[] = {"x3", "-5", "x2", "x4", "-10", "x3"};
    // The labels run diagonally, from (-300, 500) for i = 0 to (300, -250) for i = 5.
    for (int i = 0; i < 6; ++i) Label(labels, gates[i], {-300.0f + 120 * i, 500.0f - 150 * i}, 72);
    GameObject* stars = Layer(root, "ShowStarUI", 100);
    auto* back = Element(stars, "Bar", {600, 60}, {0, 600})->AddComponent<eng::Image>();
    back->color = {0.1f, 0.1f, 0.2f, 0.8f};
    back->cornerRadius = 30;
    // Same centre as the bar but 20 narrower and 16 lower, which leaves a rim of 10 at the sides
    // and 8 above and below.
    auto* fill = Element(stars, "Fill", {580, 44}, {0, 600})->AddComponent<eng::Image>();
    fill->color = {1, 0.8f, 0.2f, 1};
    fill->type = eng::Image::Type::Filled;
    fill->fillAmount = 0.6f;
    for (int i = 0; i < 3; ++i) {
        auto* star = Element(stars, "Star", {110, 110}, {-200.0f + 200 * i, 600})
                         ->AddComponent<eng::Image>();
        star->color = {1, 0.85f, 0.1f, 1};
        // Half of the 110 side, so the square is rounded into a disc.
        star->cornerRadius = 55;
    }
    GameObject* main = Layer(root, "MainUI", 200);
    Label(main, "128", {-250, 300}, 80);
    Label(main, "57", {250, 300}, 80);
    Label(main, "0/50", {0, -500}, 80);
    for (int i = 0; i < 2; ++i) {
        // Centres at x = -420 and 420. Only an image and a label are added, as the benchmark draws
        // the buttons and never presses them.
        GameObject* b = Element(main, "Button", {150, 150}, {-420.0f + 840 * i, 820});
        auto* img = b->AddComponent<eng::Image>();
        img->color = {0.2f, 0.75f, 0.5f, 1};
        img->cornerRadius = 40;
        Label(b, i ? "R" : "S", {}, 80);
    }
    // The 40 particles come from one burst with no further emission, and their lifetime of 100 far
    // outlasts the single 1/60 step the benchmark takes, so the load stays the same in every
    // measured draw.
    auto* fx = Element(stars, "Burst", {10, 10}, {0, 600})->AddComponent<eng::ParticleSystem>();
    fx->sortingOrder = 2000;
    fx->startSize = 30;
    fx->startSpeed = 300;
    fx->startLifetime = 100;
    fx->burstCount = 40;
    fx->rateOverTime = 0;
    fx->Play();
    std::vector<eng::Canvas*> canvases;
    // The root's canvas is in the list too, so switching off the list covers every canvas built
    // here. The pointers don't own the canvases.
    for (GameObject* g : {root, labels, stars, main})
        canvases.push_back(g->GetComponent<eng::Canvas>());
    return canvases;
}

void BM_FrameWithScreens(benchmark::State& state) {
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    // The balls' look is the game's own component.
    eng::ComponentRegistry::Global().Register<QVBaseCore::BallLook>();
    eng::Engine engine;
    auto renderer = eng::Renderer::CreateOffscreen(540, 960);
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    // The system owns the renderer from here on; the local pointer is empty after the move, so
    // later code goes through system.renderer().
    auto& system = engine.AddSystem<eng::RenderSystem>(std::move(renderer));
    benchsupport::PlaceBottomViewBalls(2000);
    const std::vector<eng::Canvas*> canvases = BuildScreens();
    // Drawing is left out of the engine's frame, which runs once to bring the scene up to date.
    // After that the loop calls Draw by hand and times nothing else.
    engine.SetDrawEnabled(false);
    engine.Frame(1.0 / 60);
    system.Draw();  // warms the caches of masks and texts
    // BC_UI_SHOTS=<dir> keeps the measured frame to look at.
    if (const char* dir = std::getenv("BC_UI_SHOTS"))
        system.renderer()->SavePNG(std::string(dir) + "/frame-with-screens.png");
    std::vector<double> withUI, worldOnly;
    for (auto _ : state) {
        // Canvases are switched outside both timed spans. Drawing the two variants back to back in
        // each pass lets a slow spell of the machine affect both alike.
        for (eng::Canvas* c : canvases) c->SetEnabled(false);
        const auto t0 = Clock::now();
        system.Draw();
        const auto t1 = Clock::now();
        for (eng::Canvas* c : canvases) c->SetEnabled(true);
        const auto t2 = Clock::now();
        system.Draw();
        const auto t3 = Clock::now();
        worldOnly.push_back(Seconds(t0, t1));
        withUI.push_back(Seconds(t2, t3));
        // Only the draw with the screens counts as the iteration's time; the world-only draw is
        // reported through the counters.
        state.SetIterationTime(Seconds(t2, t3));
    }
    // Medians keep a few stalled frames from shifting the result. With 6 ms and 4 ms, ui_ms is 2
    // and ratio_to_world is 1.5.
    const double frame = benchsupport::Median(withUI), world = benchsupport::Median(worldOnly);
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["world_ms"] = world * 1e3;
    state.counters["ui_ms"] = (frame - world) * 1e3;
    state.counters["ratio_to_world"] = world > 0 ? frame / world : 0;
}
// Manual time is needed because each pass holds two draws and the switching; wall time would add
// them all up. The fixed count gives each median 200 samples.
BENCHMARK(BM_FrameWithScreens)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
