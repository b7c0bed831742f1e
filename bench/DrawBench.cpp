// Drawing one offscreen frame (540 x 960) of the bottom view with 2000 balls on screen, each
// drawn by the ball template's look (BallLook: the plain look or one of the skins), through
// the start scene's camera. References in the same loop: 2000 plain ball-sized rectangles
// through the same SDL renderer, and an SDL_FillRect clear of a surface like the frame's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "BenchSupport.h"
#include "SdlReference.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "gameplay/BallLook.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 960;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_DrawBottomViewFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    // The balls' look is the game's own component.
    eng::ComponentRegistry::Global().Register<QVBaseCore::BallLook>();
    eng::Engine engine;
    auto renderer = eng::Renderer::CreateOffscreen(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    auto& system = engine.AddSystem<eng::RenderSystem>(std::move(renderer));
    eng::Renderer& r = *system.renderer();

    // The start scene's camera over the bottom view, with `count` balls on it.
    try {
        benchsupport::PlaceBottomViewBalls(count);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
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
        benchsupport::DrawPlainRects(r.target().sdl(), rects);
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
