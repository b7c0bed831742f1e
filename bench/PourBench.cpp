// The worst case a player can reach: a pour of 2700 balls (300 collected, times 9 from the
// rewarded multiplier) through a real bottom view, drawn every frame to the offscreen
// renderer. The start scene plays level 1 by itself (the autoplayer drops in each view); when
// the top phase ends, the balls to pour are set as the multiplier offer sets them. Every frame
// of the level is timed, then its end: SceneManager.OnGameEnd (as the result screen's Next
// calls it) and the frames until the next level's views are placed.
//
// Reports frame time p50, p99 and max over the level and over its end, each also as a ratio
// against the reference measured in the same run: one frame of the same renderer clearing and
// filling 2700 plain ball-sized rectangles (the cheapest way SDL could show that many balls).
// Frame times are CPU times of the one thread that runs the game (see CpuSeconds); the target of
// 60 frames a second on one core is a max of at most 16.7 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/GameHost.h"
#include "app/RunReport.h"
#include "app/RunState.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "gameplay/BallManager.h"
#include "gameplay/SceneManager.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60;
constexpr int kCollected = 300, kMultiplier = 9;
constexpr int kPoured = kCollected * kMultiplier;
// CI's brief run (scripts/ci-bench.sh sets BC_BENCH_SHORT): the same level without the
// multiplier, so the whole path still runs in seconds.
int Poured() {
    return std::getenv("BC_BENCH_SHORT") ? kCollected : kPoured;
}
constexpr double kGiveUpGameSeconds = 600;
constexpr int kEndFrames = 60;  // frames timed from OnGameEnd on
constexpr int kReferenceFrames = 50;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// One frame of the reference: clear, then one plain rectangle per ball.
double ReferenceFrame(eng::Renderer& r, const std::vector<SDL_Rect>& rects) {
    const double t0 = benchsupport::CpuSeconds();
    benchsupport::DrawPlainRects(r.sdl(), rects);
    return benchsupport::CpuSeconds() - t0;
}

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& frames,
            double reference) {
    const double p50 = Percentile(frames, 0.5), p99 = Percentile(frames, 0.99),
                 max = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters[name + "_p50_ms"] = p50 * 1e3;
    state.counters[name + "_p99_ms"] = p99 * 1e3;
    state.counters[name + "_max_ms"] = max * 1e3;
    state.counters[name + "_max_ratio"] = reference > 0 ? max / reference : 0;
    state.counters[name + "_p50_ratio"] = reference > 0 ? p50 / reference : 0;
}

void BM_PourThroughABottomView(benchmark::State& state) {
    for (auto _ : state) {
        benchsupport::TempData data;
        if (data.path.empty()) {
            state.SkipWithError("no data directory");
            return;
        }
        benchsupport::SystemClock physics, drawing;
        QVBaseCore::HostConfig config = QVBaseCore::HostConfig::Headless(7);
        benchsupport::TimeSystem(config, "PhysicsWorld", physics);
        benchsupport::TimeSystem(config, "RenderSystem", drawing);
        config.drawEveryFrame = true;
        std::unique_ptr<QVBaseCore::GameHost> host;
        try {
            host = benchsupport::PlayingHost(data.path, std::move(config));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        eng::Engine& engine = host->engine();
        eng::Renderer& r = *host->render().renderer();
        const QVBaseCore::RunReport* report = host->report();
        QVBaseCore::RunState run;

        bool topOver = false, bottomOver = false, multiplied = false;
        auto& events = QVBaseCore::EventManager::instance();
        int observer = 0;  // identifies this benchmark's observers on the bus
        events.AddObserver(QVBaseCore::NotificationKey::OnTopAllBallCollected, &observer,
                           [&](const auto&) { topOver = true; });
        events.AddObserver(QVBaseCore::NotificationKey::OnBottomAllBallCollected, &observer,
                           [&](const auto&) { bottomOver = true; });

        std::vector<double> level, end;
        // The physics and drawing parts of the level's slowest frame, and their medians.
        std::vector<double> levelPhysics, levelDrawing;
        size_t mostInPlay = 0;
        auto frame = [&](std::vector<double>& into) {
            const double t0 = benchsupport::CpuSeconds(), p0 = physics.total, d0 = drawing.total;
            host->Step(kFrame, run);
            into.push_back(benchsupport::CpuSeconds() - t0);
            if (&into == &level) {
                levelPhysics.push_back(physics.total - p0);
                levelDrawing.push_back(drawing.total - d0);
            }
        };
        while (!bottomOver && engine.time().time < kGiveUpGameSeconds) {
            frame(level);
            auto* balls = QVBaseCore::BallManager::Instance();
            // The pour starts frames after the top phase ends (the camera and the cup move
            // down first): the offer's multiplier is applied in between, as the main screen's.
            if (topOver && !multiplied && balls && !balls->isOnShoot) {
                balls->mCurrentTotalBall = Poured();
                multiplied = true;
            }
            if (balls) mostInPlay = std::max(mostInPlay, balls->InPlayCount());
        }
        if (!bottomOver) {
            state.SkipWithError(("the pour did not end: " + report->Summary()).c_str());
            return;
        }
        frame(level);  // the frame the result screen would open in
        QVBaseCore::SceneManager::Instance()->OnGameEnd();
        for (int i = 0; i < kEndFrames; ++i) frame(end);
        events.RemoveAllObserver(&observer);

        // The reference: as many plain rectangles as balls were poured, each a ball's size.
        const std::vector<SDL_Rect> rects = benchsupport::BallSizedRects(Poured(), kWidth, kHeight);
        std::vector<double> reference;
        for (int i = 0; i < kReferenceFrames; ++i) reference.push_back(ReferenceFrame(r, rects));
        const double ref = benchsupport::Median(reference);

        double total = 0;
        for (double f : level) total += f;
        state.SetIterationTime(total);
        Report(state, "level", level, ref);
        const size_t slowest =
            static_cast<size_t>(std::max_element(level.begin(), level.end()) - level.begin());
        state.counters["level_max_physics_ms"] = levelPhysics[slowest] * 1e3;
        state.counters["level_max_drawing_ms"] = levelDrawing[slowest] * 1e3;
        state.counters["level_p50_physics_ms"] = Percentile(levelPhysics, 0.5) * 1e3;
        state.counters["level_p50_drawing_ms"] = Percentile(levelDrawing, 0.5) * 1e3;
        Report(state, "end", end, ref);
        state.counters["frames"] = static_cast<double>(level.size());
        state.counters["most_in_play"] = static_cast<double>(mostInPlay);
        state.counters["counted"] = report->levels().empty() ? 0 : report->levels().front().score;
        state.counters["reference_ms"] = ref * 1e3;
    }
}
BENCHMARK(BM_PourThroughABottomView)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
