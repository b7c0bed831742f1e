// A whole level played by the game itself, headless and without drawing: the game is built by
// the program's host, with every screen, the UI event system and the silent audio device; the
// autoplayer taps the main screen's touch area in each view (never taking an extra-ball offer)
// and presses Next on the rank screen, and the clock runs until Next has recorded the level (or
// it was lost). Reports game seconds per CPU second (see benchsupport::CpuSeconds), and the
// share of that time spent in the physics step (timed by two probe systems around the physics
// world in the same run), against the same level played in the same loop with the broad phase
// as it was before (a spatial hash of a fixed 20000 cells).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "BenchSupport.h"
#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "app/report/RunReport.h"
#include "engine/scene/Engine.h"

namespace {

constexpr double kFrame = 1.0 / 60;  // the headless program's virtual frame
constexpr double kGiveUpGameSeconds = 600;

struct Played {
    double gameSeconds = 0, cpuSeconds = 0, physicsSeconds = 0;
    long long frames = 0;
    int counted = 0, collected = 0;
    std::string error;  // empty when the level ended
};

// Plays level 1 from the start scene with the physics tuned by `settings`.
Played PlayLevelOne(const eng::PhysicsSettings& settings) {
    Played out;
    benchsupport::TempData data;
    if (data.path.empty()) {
        out.error = "no temporary data directory";
        return out;
    }
    benchsupport::SystemClock clock;
    QVBaseCore::HostConfig config = QVBaseCore::HostConfig::Headless(7);
    config.options.noOffers = true;  // a fixed input: tap, pour, no extra-ball video
    config.physics = settings;
    benchsupport::TimeSystem(config, "PhysicsWorld", clock);
    std::unique_ptr<QVBaseCore::GameHost> host =
        benchsupport::StartPlaying(data.path, std::move(config), out.error);
    if (!host) return out;
    eng::Engine& engine = host->engine();
    const QVBaseCore::RunReport* report = host->report();
    QVBaseCore::RunState run;

    const double start = benchsupport::CpuSeconds();
    auto done = [&] {
        const auto& levels = report->levels();
        return !levels.empty() && levels.front().ended();
    };
    while (!done() && engine.time().time < kGiveUpGameSeconds) host->Step(kFrame, run);
    out.frames = run.frames;
    out.cpuSeconds = benchsupport::CpuSeconds() - start;
    out.gameSeconds = engine.time().time;
    out.physicsSeconds = clock.total;
    if (!done() || report->levels().front().failed) {
        out.error = report->levels().empty() ? "no level was placed"
                                             : "level 1 did not end: " + report->Summary();
        return out;
    }
    out.counted = report->levels().front().score;
    out.collected = report->levels().front().collected;
    return out;
}

// Argument: the broad phase (0: the world's default, the tree while there are few shapes and
// a spatial hash sized to them above that; 1: the tree throughout). The reference, played in
// the same loop, is the hash at a fixed 20000 cells, as the world had it before.
void BM_PlayLevelOneHeadless(benchmark::State& state) {
    eng::PhysicsSettings settings;
    settings.spatialHash = state.range(0) == 0;
    eng::PhysicsSettings fixedTable;
    fixedTable.hashMinCells = 20000;
    fixedTable.hashCellsPerShape = 1;  // 20000 cells up to 10000 shapes
    fixedTable.hashAboveShapes = 0;    // and never the tree
    Played sum, ref;
    for (auto _ : state) {
        const Played run = PlayLevelOne(settings);
        const Played before = PlayLevelOne(fixedTable);
        for (const Played* p : {&run, &before})
            if (!p->error.empty()) {
                state.SkipWithError(p->error.c_str());
                return;
            }
        state.SetIterationTime(run.cpuSeconds);
        for (auto [to, from] : {std::pair{&sum, &run}, std::pair{&ref, &before}}) {
            to->gameSeconds += from->gameSeconds;
            to->cpuSeconds += from->cpuSeconds;
            to->physicsSeconds += from->physicsSeconds;
            to->frames += from->frames;
            to->counted = from->counted;
            to->collected = from->collected;
        }
    }
    const auto n = static_cast<double>(state.iterations());
    const double speed = sum.cpuSeconds > 0 ? sum.gameSeconds / sum.cpuSeconds : 0;
    const double refSpeed = ref.cpuSeconds > 0 ? ref.gameSeconds / ref.cpuSeconds : 0;
    state.counters["game_s"] = sum.gameSeconds / n;
    state.counters["cpu_s"] = sum.cpuSeconds / n;
    state.counters["game_s_per_cpu_s"] = speed;
    state.counters["physics_share"] = sum.cpuSeconds > 0 ? sum.physicsSeconds / sum.cpuSeconds : 0;
    state.counters["frames"] = static_cast<double>(sum.frames) / n;
    state.counters["collected"] = sum.collected;
    state.counters["counted"] = sum.counted;
    state.counters["ref_game_s_per_cpu_s"] = refSpeed;
    state.counters["ref_physics_share"] =
        ref.cpuSeconds > 0 ? ref.physicsSeconds / ref.cpuSeconds : 0;
    state.counters["speedup_vs_fixed_table"] = refSpeed > 0 ? speed / refSpeed : 0;
}
BENCHMARK(BM_PlayLevelOneHeadless)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("tree")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
