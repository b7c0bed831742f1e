// The worst case a player can reach: a pour of 2700 balls (300 collected, times 9 from the
// rewarded multiplier) through a real bottom view, drawn every frame to the offscreen
// renderer. The start scene plays level 1 by itself (the autoplayer drops in each view); when
// the top phase ends, the balls to pour are set as the multiplier offer sets them. Every frame
// of the level is timed, then its end: SceneManager.OnGameEnd (as the result screen's Next
// calls it) and the frames until the next level's views are placed.
//
// Reports frame time p50, p99 and max over the level (and which frame was the slowest,
// level_max_frame) and over its end, each also as a ratio
// against the reference measured in the same run: one frame of the same renderer clearing and
// filling 2700 plain ball-sized rectangles (the cheapest way SDL could show that many balls).
// Frame times are CPU times of the one thread that runs the game (see CpuSeconds); the target of
// 60 frames a second on one core is a max of at most 16.7 ms. Also reported: the most bodies the
// simulation moved at once (dynamic_bodies_max), the counted balls frozen into the bottom cup's
// pile at the end, and the most counted balls still moving at once; and how many frames
// started from the kept layer of still shapes (frames_from_backdrop, of frames plus the end's
// 60) and how often it was drawn anew (backdrops_drawn).
//
// BM_PourHeadless plays the same level as the headless program does (drawing off) and reports
// game seconds per CPU second, with the 2700 balls (offer:0) or with what level 1 collected
// times 9 (offer:1, the x9 offer as a player meets it in level 1).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SdlReference.h"
#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "app/report/RunReport.h"
#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "gameplay/BallManager.h"
#include "gameplay/SceneManager.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr double kFrame = 1.0 / 60;
constexpr int kCollected = 300, kMultiplier = 9;
// CI's brief run (scripts/ci-bench.sh sets BC_BENCH_SHORT): the same level without the
// multiplier, so the whole path still runs in seconds.
int Multiplier() {
    return std::getenv("BC_BENCH_SHORT") ? 1 : kMultiplier;
}
int Poured() {
    return kCollected * Multiplier();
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
    benchsupport::DrawPlainRects(r.target().sdl(), rects);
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

// One play of level 1 with the poured balls multiplied, until the level ends (and, when
// drawn, the frames of its end). Fills `error` when it did not end.
struct Pour {
    std::vector<double> level, end;  // CPU seconds per frame
    std::vector<double> levelPhysics, levelDrawing;
    double gameSeconds = 0;
    size_t mostInPlay = 0, mostDynamic = 0, mostMovingCounted = 0, frozenAtEnd = 0;
    int counted = 0;
    double reference = 0;  // one frame of plain rectangles, when drawn
    // Frames (level and end) that started from the kept layer of still shapes, and how often
    // that layer was drawn anew.
    long long fromBackdrop = 0, backdropsDrawn = 0;
    std::string error;
};

// `asOffer`: pour what the top phase collected times the multiplier instead of Poured().
Pour PlayPour(bool draw, bool asOffer) {
    Pour out;
    benchsupport::TempData data;
    if (data.path.empty()) {
        out.error = "no data directory";
        return out;
    }
    benchsupport::SystemClock physics, drawing;
    QVBaseCore::HostConfig config = QVBaseCore::HostConfig::Headless(7);
    benchsupport::TimeSystem(config, "PhysicsWorld", physics);
    benchsupport::TimeSystem(config, "RenderSystem", drawing);
    config.drawEveryFrame = draw;
    std::unique_ptr<QVBaseCore::GameHost> host =
        benchsupport::StartPlaying(data.path, std::move(config), out.error);
    if (!host) return out;
    eng::Engine& engine = host->engine();
    const QVBaseCore::RunReport* report = host->report();
    QVBaseCore::RunState run;

    bool topOver = false, bottomOver = false, multiplied = false;
    auto& events = QVBaseCore::EventManager::instance();
    int observer = 0;  // identifies this benchmark's observers on the bus
    events.AddObserver(QVBaseCore::NotificationKey::OnTopAllBallCollected, &observer,
                       [&](const auto&) { topOver = true; });
    events.AddObserver(QVBaseCore::NotificationKey::OnBottomAllBallCollected, &observer,
                       [&](const auto&) { bottomOver = true; });

    auto frame = [&](std::vector<double>& into) {
        const double t0 = benchsupport::CpuSeconds(), p0 = physics.total, d0 = drawing.total;
        host->Step(kFrame, run);
        into.push_back(benchsupport::CpuSeconds() - t0);
        if (&into == &out.level) {
            out.levelPhysics.push_back(physics.total - p0);
            out.levelDrawing.push_back(drawing.total - d0);
        }
    };
    auto* world = eng::PhysicsWorld::Current();
    while (!bottomOver && engine.time().time < kGiveUpGameSeconds) {
        frame(out.level);
        auto* balls = QVBaseCore::BallManager::Instance();
        // The pour starts frames after the top phase ends (the camera and the cup move
        // down first): the offer's multiplier is applied in between, as the main screen's.
        if (topOver && !multiplied && balls && !balls->isOnShoot) {
            balls->mCurrentTotalBall = asOffer ? balls->mCurrentTotalBall * Multiplier() : Poured();
            multiplied = true;
        }
        if (balls) {
            out.mostInPlay = std::max(out.mostInPlay, balls->InPlayCount());
            out.mostMovingCounted = std::max(out.mostMovingCounted, balls->MovingCountedCount());
        }
        if (world) out.mostDynamic = std::max(out.mostDynamic, world->space().BodyCount());
    }
    out.gameSeconds = engine.time().time;
    if (!bottomOver) {
        out.error = "the pour did not end: " + report->Summary();
        return out;
    }
    if (world) out.frozenAtEnd = world->space().FrozenCount();
    frame(out.level);  // the frame the result screen would open in
    out.counted = report->levels().empty() ? 0 : report->levels().front().score;
    if (!draw) {
        events.RemoveAllObserver(&observer);
        return out;
    }
    QVBaseCore::SceneManager::Instance()->OnGameEnd();
    for (int i = 0; i < kEndFrames; ++i) frame(out.end);
    events.RemoveAllObserver(&observer);

    // The reference: as many plain rectangles as balls were poured, each a ball's size.
    eng::Renderer& r = *host->render().renderer();
    const std::vector<SDL_Rect> rects = benchsupport::BallSizedRects(Poured(), kWidth, kHeight);
    std::vector<double> reference;
    for (int i = 0; i < kReferenceFrames; ++i) reference.push_back(ReferenceFrame(r, rects));
    out.reference = benchsupport::Median(reference);
    out.fromBackdrop = host->render().framesFromBackdrop();
    out.backdropsDrawn = host->render().backdropsDrawn();
    return out;
}

void ReportBodies(benchmark::State& state, const Pour& pour) {
    state.counters["most_in_play"] = static_cast<double>(pour.mostInPlay);
    state.counters["dynamic_bodies_max"] = static_cast<double>(pour.mostDynamic);
    state.counters["moving_counted_max"] = static_cast<double>(pour.mostMovingCounted);
    state.counters["frozen_at_end"] = static_cast<double>(pour.frozenAtEnd);
    state.counters["counted"] = pour.counted;
}

void BM_PourThroughABottomView(benchmark::State& state) {
    for (auto _ : state) {
        const Pour pour = PlayPour(true, false);
        if (!pour.error.empty()) {
            state.SkipWithError(pour.error.c_str());
            return;
        }
        const std::vector<double>& level = pour.level;
        double total = 0;
        for (double f : level) total += f;
        state.SetIterationTime(total);
        Report(state, "level", level, pour.reference);
        const size_t slowest =
            static_cast<size_t>(std::max_element(level.begin(), level.end()) - level.begin());
        state.counters["level_max_frame"] = static_cast<double>(slowest);
        state.counters["level_max_physics_ms"] = pour.levelPhysics[slowest] * 1e3;
        state.counters["level_max_drawing_ms"] = pour.levelDrawing[slowest] * 1e3;
        state.counters["level_p50_physics_ms"] = Percentile(pour.levelPhysics, 0.5) * 1e3;
        state.counters["level_p50_drawing_ms"] = Percentile(pour.levelDrawing, 0.5) * 1e3;
        Report(state, "end", pour.end, pour.reference);
        state.counters["frames"] = static_cast<double>(level.size());
        state.counters["game_s"] = pour.gameSeconds;
        state.counters["game_s_per_cpu_s"] = total > 0 ? pour.gameSeconds / total : 0;
        state.counters["reference_ms"] = pour.reference * 1e3;
        state.counters["frames_from_backdrop"] = static_cast<double>(pour.fromBackdrop);
        state.counters["backdrops_drawn"] = static_cast<double>(pour.backdropsDrawn);
        ReportBodies(state, pour);
    }
}
BENCHMARK(BM_PourThroughABottomView)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_PourHeadless(benchmark::State& state) {
    for (auto _ : state) {
        const Pour pour = PlayPour(false, state.range(0) != 0);
        if (!pour.error.empty()) {
            state.SkipWithError(pour.error.c_str());
            return;
        }
        double total = 0;
        for (double f : pour.level) total += f;
        state.SetIterationTime(total);
        state.counters["game_s"] = pour.gameSeconds;
        state.counters["cpu_s"] = total;
        state.counters["game_s_per_cpu_s"] = total > 0 ? pour.gameSeconds / total : 0;
        state.counters["level_p99_ms"] = Percentile(pour.level, 0.99) * 1e3;
        state.counters["level_max_ms"] =
            pour.level.empty() ? 0 : *std::max_element(pour.level.begin(), pour.level.end()) * 1e3;
        ReportBodies(state, pour);
    }
}
BENCHMARK(BM_PourHeadless)
    ->ArgName("offer")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
