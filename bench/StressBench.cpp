// The stress scene (`--scene Rain`, assets/Scenes/Rain.json) as the program runs it, headless,
// every frame drawn: the cost of a frame, of its physics step and of its drawing as the box
// holds more balls, in two states:
//  - falling: the balls start in the air on a grid over the whole box, with the scene's random
//    start velocities, and the frames that follow are timed while they rain down;
//  - pile: the balls start packed on the floor and are left to settle for three game seconds
//    before the frames are timed.
// The balls are copies of the scene's own template made the way its spawner makes them (the
// spawner itself is switched off: at one ball every 0.3 s, 8000 would take 40 minutes).
// References measured in the same loop: the physics step of a raw Chipmunk space holding
// copies of the same bodies (the balls' drag as the space's damping), stepped as often as the
// engine stepped, and the same number of plain ball-sized rectangles drawn through the same
// SDL renderer each frame.
//
// Counters: frame_ms (mean CPU time of a frame, about 0.83 physics steps at 60 frames a second),
// step_ms / raw_step_ms / step_ratio (median physics step), draw_ms / rects_ms / draw_ratio
// (median drawing of a frame), other_ms (the mean rest of a frame: hooks, routines, input),
// moving (share of balls faster than 0.1 units per second at the end); for the pile also
// raw_sleeping_step_ms, the raw space's step when Chipmunk may put bodies at rest to sleep.
// BC_BENCH_SHORT=1 keeps to 250 and 1000 balls and a few frames (the CI step).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchSupport.h"
#include "RawSpace.h"
#include "SdlReference.h"
#include "app/host/GameHost.h"
#include "app/host/HostConfig.h"
#include "app/host/RunState.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsSpace.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/TemplateSpawner.h"

namespace {

using eng::GameObject;

constexpr double kFrame = 1.0 / 60;  // the headless program's virtual frame
constexpr float kRadius = 0.06f;     // the scene's ball: radius 2 at scale 0.03
// The inside of the scene's box: walls at x +-5.1 (0.2 thick), the floor's top at y -9.0, the
// walls' tops at 9.0.
constexpr float kInsideLeft = -5.0f, kInsideRight = 5.0f, kFloor = -9.0f, kTop = 8.9f;
constexpr int kSettleSteps = 150;  // three game seconds

bool ShortRun() {
    const char* v = std::getenv("BC_BENCH_SHORT");
    return v && *v && std::string(v) != "0";
}

// Counts the engine's fixed steps (added right after the physics world).
struct StepCounter final : eng::EngineSystem {
    long long steps = 0;
    void FixedStep(float) override { ++steps; }
};

// Where `count` balls start: a grid over the box from the top down (falling), or hexagonal
// rows from the floor up (pile). Throws when the box can't hold them.
std::vector<eng::Vec3> Layout(int count, bool pile) {
    std::vector<eng::Vec3> at;
    const float pitch = pile ? 2 * kRadius + 0.004f : 0.14f;
    const float row = pile ? kRadius * std::sqrt(3.0f) + 0.002f : 0.14f;
    for (int r = 0; static_cast<int>(at.size()) < count; ++r) {
        const float y = pile ? kFloor + kRadius + 0.001f + r * row : kTop - kRadius - r * row;
        if (y > kTop - kRadius || y < kFloor + kRadius) throw std::runtime_error("box too small");
        const float shift = pile && r % 2 ? pitch / 2 : 0;
        for (float x = kInsideLeft + kRadius + 0.002f + shift;
             x <= kInsideRight - kRadius && static_cast<int>(at.size()) < count; x += pitch)
            at.push_back({x, y, 0});
    }
    return at;
}

int ShapeCount(cpSpace* space) {
    int n = 0;
    cpSpaceEachShape(
        space, [](cpShape*, void* d) { ++*static_cast<int*>(d); }, &n);
    return n;
}

void BM_RainStress(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool pile = state.range(1) != 0;
    benchsupport::TempData data;
    if (data.path.empty()) {
        state.SkipWithError("no temporary data directory");
        return;
    }
    benchsupport::SystemClock physics, drawing;
    StepCounter* counter = nullptr;
    QVBaseCore::HostConfig config = QVBaseCore::HostConfig::Headless(7);
    config.options.scene = "Rain";
    config.drawEveryFrame = true;
    benchsupport::TimeSystem(config, "PhysicsWorld", physics);
    benchsupport::TimeSystem(config, "RenderSystem", drawing);
    auto after = config.afterSystem;
    config.afterSystem = [after, &counter](eng::Engine& engine, std::string_view name) {
        if (after) after(engine, name);
        if (name == "PhysicsWorld") counter = &engine.AddSystem<StepCounter>();
    };

    std::unique_ptr<QVBaseCore::GameHost> host;
    std::vector<eng::Vec3> layout;
    try {
        host = benchsupport::SceneHost(data.path, std::move(config));
        layout = Layout(count, pile);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    eng::Engine& engine = host->engine();
    auto* world = engine.GetSystem<eng::PhysicsWorld>();
    GameObject* scene = engine.FindRoot("Rain");
    GameObject* rain = scene ? scene->Find("Rain") : nullptr;
    auto* spawner = rain ? rain->GetComponent<QVBaseCore::TemplateSpawner>() : nullptr;
    if (!world || !spawner || !spawner->mTemplate || !counter) {
        state.SkipWithError("the Rain scene has no physics world, spawner or ball template");
        return;
    }
    spawner->SetEnabled(false);

    // The balls, as the spawner copies its template.
    std::vector<eng::Rigidbody*> balls;
    for (const eng::Vec3& at : layout) {
        GameObject* ball = eng::TemplateLoader::Clone(*spawner->mTemplate, rain);
        if (!ball) {
            state.SkipWithError("the ball template can't be copied");
            return;
        }
        ball->transform().SetPosition(at);
        ball->SetActive(true);
        balls.push_back(ball->GetComponent<eng::Rigidbody>());
    }
    if (std::find(balls.begin(), balls.end(), nullptr) != balls.end()) {
        state.SkipWithError("the ball template has no Rigidbody");
        return;
    }
    QVBaseCore::RunState run;
    // Starts the balls (their random velocities), puts them into the space with a first step
    // and warms the drawing's caches; the pile settles.
    const long long before = pile ? kSettleSteps : 1;
    while (counter->steps < before) host->Step(kFrame, run);

    benchsupport::RawSpace raw(*world, {.drag = balls.front()->drag});
    // What resting would cost if Chipmunk let settled balls sleep (after half a second at
    // rest): the pile only.
    std::unique_ptr<benchsupport::RawSpace> sleeping;
    if (pile)
        sleeping = std::make_unique<benchsupport::RawSpace>(
            *world,
            benchsupport::RawSpace::Options{.drag = balls.front()->drag, .sleepAfter = 0.5});
    SDL_Renderer* sdl = host->render().renderer()->target().sdl();
    const eng::Size size = host->render().renderer()->outputSize();
    const std::vector<SDL_Rect> rects =
        benchsupport::BallSizedRects(count, size.width, size.height);
    if (ShapeCount(raw.space()) != ShapeCount(world->space().handle())) {
        state.SkipWithError("the raw space doesn't hold a copy of every shape");
        return;
    }

    std::vector<double> frames, steps, rawSteps, sleepingSteps, draws, rectDraws;
    double systemsTotal = 0;  // physics and drawing, summed over the timed frames
    for (auto _ : state) {
        const long long stepsBefore = counter->steps;
        const double physicsBefore = physics.total, drawBefore = drawing.total;
        const double t0 = benchsupport::CpuSeconds();
        host->Step(kFrame, run);
        const double t1 = benchsupport::CpuSeconds();
        benchsupport::DrawPlainRects(sdl, rects);
        const double t2 = benchsupport::CpuSeconds();
        const long long made = counter->steps - stepsBefore;
        for (long long i = 0; i < made; ++i) {
            const double a = benchsupport::CpuSeconds();
            cpSpaceStep(raw.space(), eng::Time::fixedDeltaTime);
            rawSteps.push_back(benchsupport::CpuSeconds() - a);
            if (!sleeping) continue;
            const double b = benchsupport::CpuSeconds();
            cpSpaceStep(sleeping->space(), eng::Time::fixedDeltaTime);
            sleepingSteps.push_back(benchsupport::CpuSeconds() - b);
        }
        frames.push_back(t1 - t0);
        if (made > 0) steps.push_back((physics.total - physicsBefore) / static_cast<double>(made));
        draws.push_back(drawing.total - drawBefore);
        systemsTotal += physics.total - physicsBefore + drawing.total - drawBefore;
        rectDraws.push_back(t2 - t1);
        state.SetIterationTime(t1 - t0);
    }
    int moving = 0;
    for (eng::Rigidbody* rb : balls) {
        const eng::Vec3 v = rb->velocity();
        moving += std::hypot(v.x, v.y) > 0.1f;
    }

    double frameSum = 0;
    for (double f : frames) frameSum += f;
    const double frame = frames.empty() ? 0 : frameSum / static_cast<double>(frames.size());
    const double step = benchsupport::Median(steps), rawStep = benchsupport::Median(rawSteps);
    const double draw = benchsupport::Median(draws), rectDraw = benchsupport::Median(rectDraws);
    state.counters["balls"] = count;
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["frame_max_ms"] = *std::max_element(frames.begin(), frames.end()) * 1e3;
    state.counters["step_ms"] = step * 1e3;
    state.counters["raw_step_ms"] = rawStep * 1e3;
    state.counters["step_ratio"] = rawStep > 0 ? step / rawStep : 0;
    if (sleeping) {
        // The last half: by then the settled groups sleep, if they can.
        const std::vector<double> late(sleepingSteps.begin() + sleepingSteps.size() / 2,
                                       sleepingSteps.end());
        state.counters["raw_sleeping_step_ms"] = benchsupport::Median(late) * 1e3;
    }
    state.counters["draw_ms"] = draw * 1e3;
    state.counters["rects_ms"] = rectDraw * 1e3;
    state.counters["draw_ratio"] = rectDraw > 0 ? draw / rectDraw : 0;
    state.counters["other_ms"] =
        frames.empty() ? 0 : (frameSum - systemsTotal) / static_cast<double>(frames.size()) * 1e3;
    state.counters["moving"] = static_cast<double>(moving) / count;
}

void StressArgs(benchmark::internal::Benchmark* b) {
    const bool brief = ShortRun();
    const std::vector<int64_t> counts =
        brief ? std::vector<int64_t>{250, 1000}
              : std::vector<int64_t>{250, 500, 1000, 2000, 4000, 8000};
    for (int64_t pile : {0, 1})
        for (int64_t n : counts) b->Args({n, pile});
    b->ArgNames({"balls", "pile"});
    b->Iterations(brief ? 12 : 120);
}
BENCHMARK(BM_RainStress)->Apply(StressArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
