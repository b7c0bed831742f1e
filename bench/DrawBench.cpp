// Drawing one offscreen frame (540 x 960) of the bottom view with 2000 balls on screen, each
// drawn by the ball template's shape renderers (the plain look or one of the skins), through
// the start scene's camera. References in the same loop: 2000 plain ball-sized rectangles
// through the same SDL renderer, and an SDL_FillRect clear of a surface like the frame's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <vector>

#include "BenchSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::GameObject;

constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kLevel = "Prefabs/Level/Level-L4";

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

bool IsDrawing(const std::string& type) {
    return type == "Camera" || type == "ShapeRenderer";
}

void BM_DrawBottomViewFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    eng::Engine engine;
    auto renderer = eng::Renderer::CreateOffscreen(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    auto& system = engine.AddSystem<eng::RenderSystem>(std::move(renderer));
    eng::Renderer& r = *system.renderer();

    // The start scene's camera, looking at the level's view.
    const nlohmann::json scene = benchsupport::LoadScene("Main");
    nlohmann::json cameraTree = benchsupport::Child(scene, "Main Camera");
    cameraTree["position"] = nlohmann::json::array({0, 0, -10});
    eng::TemplateLoader::Instantiate(cameraTree, nullptr, "Main Camera");
    eng::TemplateLoader::Instantiate(
        benchsupport::Filtered(benchsupport::LoadTemplate(kLevel), IsDrawing), nullptr, kLevel);
    nlohmann::json ballTree = benchsupport::Filtered(
        benchsupport::Child(benchsupport::Child(scene, "BallManager"), "Ball"), IsDrawing);
    ballTree["active"] = true;

    // Balls on a jittered grid over the view, a sixth in the plain look, the rest in a skin.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    const float cell = 0.15f;
    int made = 0;
    for (float y = -5.5f; y <= 5.5f && made < count; y += cell)
        for (float x = -3.0f; x <= 3.0f && made < count; x += cell, ++made) {
            GameObject* ball = eng::TemplateLoader::Instantiate(ballTree, nullptr, "Ball");
            ball->transform().SetPosition({x + jitter(rng), y + jitter(rng)});
            ball->transform().SetLocalEulerAngles({0, 0, static_cast<float>(made * 37 % 360)});
            if (made % 6 != 0) {
                ball->Find("Yumi")->SetActive(false);
                ball->Find("Skins")->child(static_cast<size_t>(made % 5))->SetActive(true);
            }
        }
    if (made != count) {
        state.SkipWithError("the view holds fewer balls than asked for");
        return;
    }
    engine.SetDrawEnabled(false);
    engine.Frame(1.0 / 60);  // wakes everything
    system.Draw();           // warms the caches of masks

    // The plain rectangles of the reference: one per ball, its size on screen.
    const std::vector<SDL_Rect> rects = benchsupport::BallSizedRects(count, kWidth, kHeight);
    SDL_Surface* plain =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!plain) {
        state.SkipWithError("no surface");
        return;
    }

    std::vector<double> frames, rectFrames, clears;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        system.Draw();
        const auto t1 = Clock::now();
        benchsupport::DrawPlainRects(r.sdl(), rects);
        const auto t2 = Clock::now();
        SDL_FillRect(plain, nullptr, SDL_MapRGB(plain->format, 29, 39, 64));
        const auto t3 = Clock::now();
        frames.push_back(Seconds(t0, t1));
        rectFrames.push_back(Seconds(t1, t2));
        clears.push_back(Seconds(t2, t3));
        state.SetIterationTime(Seconds(t0, t1));
    }
    SDL_FreeSurface(plain);
    const double frame = benchsupport::Median(frames);
    const double rectFrame = benchsupport::Median(rectFrames);
    const double clear = benchsupport::Median(clears);
    state.counters["balls"] = count;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["rects_ms"] = rectFrame * 1e3;
    state.counters["clear_ms"] = clear * 1e3;
    state.counters["ratio_to_rects"] = rectFrame > 0 ? frame / rectFrame : 0;
    state.counters["ratio_to_clear"] = clear > 0 ? frame / clear : 0;
}
BENCHMARK(BM_DrawBottomViewFrame)
    ->Arg(0)
    ->Arg(2000)
    ->ArgName("balls")
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
