// The pour guide's path, worked out every frame while the carried cup waits and pours: through
// a dense bottom view (four rows of 15 pegs, as the peg views have, two walls and two slopes),
// and through open air as the guide's straight fall was (the reference, timed in the same
// loop). Reports microseconds per path and the ratio against the reference; a frame at 60 a
// second has 16 700 us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "gameplay/PourPath.h"

namespace {

using Clock = std::chrono::steady_clock;
using eng::Vec3;
using QVBaseCore::PourPath;

std::vector<PourPath::Wall> DenseView() {
    std::vector<PourPath::Wall> walls;
    walls.push_back({{-3.2f, -6, 0}, {-3.2f, 6, 0}, 0.05f, true});
    walls.push_back({{3.2f, -6, 0}, {3.2f, 6, 0}, 0.05f, true});
    walls.push_back({{-3, 3, 0}, {-0.5f, 2, 0}, 0.04f, true});
    walls.push_back({{3, 0.5f, 0}, {0.5f, -0.5f, 0}, 0.04f, true});
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 15; ++i) {
            const Vec3 at{
                -2.9f + 0.41f * static_cast<float>(i) + 0.2f * static_cast<float>(row % 2),
                -1.5f - 0.5f * static_cast<float>(row), 0};
            walls.push_back({at, at, 0.05f, false});
        }
    return walls;
}

void BM_PourGuidePath(benchmark::State& state) {
    const std::vector<PourPath::Wall> dense = DenseView();
    const std::vector<PourPath::Wall> open;
    const PourPath::Body ball{0.06f, 1.2f};
    double withWalls = 0, reference = 0;
    int64_t paths = 0;
    float x = -2.5f;
    for (auto _ : state) {
        // A cup carried across the view: every start a new path.
        x = x > 2.5f ? -2.5f : x + 0.013f;
        const Vec3 from{x, 4, 0};
        const auto a = Clock::now();
        auto path = PourPath::Trace(from, {0, -1.5f, 0}, {0, -9.81f, 0}, -5, dense, ball);
        const auto b = Clock::now();
        auto straight = PourPath::Trace(from, {0, -1.5f, 0}, {0, -9.81f, 0}, -5, open, ball);
        const auto c = Clock::now();
        benchmark::DoNotOptimize(path.data());
        benchmark::DoNotOptimize(straight.data());
        withWalls += std::chrono::duration<double>(b - a).count();
        reference += std::chrono::duration<double>(c - b).count();
        ++paths;
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    state.counters["path_us"] = withWalls / static_cast<double>(paths) * 1e6;
    state.counters["open_air_us"] = reference / static_cast<double>(paths) * 1e6;
    state.counters["ratio"] = withWalls / reference;
    state.counters["frame_share"] = withWalls / static_cast<double>(paths) / (1.0 / 60);
}
BENCHMARK(BM_PourGuidePath)->UseManualTime()->Iterations(2000);

}  // namespace
