// The end of a level with a full jar: N balls of the start scene's ball template piled on a
// floor under the game's BallManager, touching one another, then taken out of play together
// and the physics step that takes their bodies out of the space. Two ways out:
//  - the level's end (OnLevelEndCheckIsAllBallRecircle, as SceneManager.OnGameEnd calls it);
//  - one ball at a time (OnBallRecircle for each, as when they leave play in one step).
// The reference, timed in the same loop, is one frame of the same pile at rest (one physics
// step with every ball in the space); the ratio says how many such frames the end costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchSupport.h"
#include "app/host/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using QVBaseCore::Ball;
using QVBaseCore::BallManager;

constexpr int kColumns = 100;
constexpr float kPitch = 0.125f;   // a little more than a ball's diameter (0.12)
constexpr int kSettleFrames = 20;  // well under the 1.5 s after which resting balls leave play

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_LevelEndWithPiledBalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool oneAtATime = state.range(1) != 0;
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
    eng::Engine engine;
    engine.SetDrawEnabled(false);
    engine.AddSystem<eng::PhysicsWorld>();
    // The start scene's ball manager alone; references in it are paths from the scene root.
    nlohmann::json scene = benchsupport::LoadScene("Main");
    scene["components"] = nlohmann::json::array();
    scene["children"] = nlohmann::json::array({benchsupport::Child(scene, "BallManager")});
    eng::GameObject* main = eng::TemplateLoader::Instantiate(scene, nullptr, "Scenes/Main");
    eng::GameObject* root = main ? main->Find("BallManager") : nullptr;
    auto* balls = root ? root->GetComponent<BallManager>() : nullptr;
    if (!balls) {
        state.SkipWithError("the start scene's ball manager can't be made");
        return;
    }
    balls->init();
    // A floor wide enough for the pile, under the manager (balls leave play below -3.5).
    eng::GameObject* floor = eng::GameObject::Create("Floor", root);
    floor->transform().SetLocalPosition({0, -3.5f, 0});
    floor->AddComponent<eng::BoxCollider>()->size = {kColumns * kPitch + 1, 1, 0};
    const auto step = [&] { engine.Frame(eng::Time::fixedDeltaTime); };

    std::vector<double> ends, frames, recycles;
    double firstTake = 0, laterTake = 0;  // taking the balls into play: copies, then reuse
    for (auto _ : state) {
        std::vector<Ball*> pile;
        const auto take = Clock::now();
        for (int i = 0; i < count; ++i) {
            Ball* ball = balls->GetFreeBall(true);
            ball->gameObject()->SetParent(root);
            ball->transform().SetLocalPosition(
                {(static_cast<float>(i % kColumns) - kColumns / 2.0f) * kPitch,
                 -2.9f + static_cast<float>(i / kColumns) * kPitch, 0});
            ball->BenginShoot({});
            pile.push_back(ball);
        }
        (firstTake == 0 ? firstTake : laterTake) = Seconds(take, Clock::now());
        for (int i = 0; i < kSettleFrames; ++i) step();
        const auto f0 = Clock::now();
        step();
        const auto t0 = Clock::now();
        if (oneAtATime)
            for (Ball* ball : pile) ball->BeginReCircle(QVBaseCore::RecircleType::LeftPlay);
        else
            balls->OnLevelEndCheckIsAllBallRecircle();
        const auto tm = Clock::now();
        step();  // the bodies leave the space here
        const auto t1 = Clock::now();
        if (balls->InPlayCount() != 0 || root->childCount() < static_cast<size_t>(count)) {
            state.SkipWithError("the balls did not all leave play");
            return;
        }
        frames.push_back(Seconds(f0, t0));
        ends.push_back(Seconds(t0, t1));
        recycles.push_back(Seconds(t0, tm));
        state.SetIterationTime(Seconds(t0, t1));
    }
    const double end = benchsupport::Median(ends), frame = benchsupport::Median(frames);
    state.counters["balls"] = count;
    state.counters["end_ms"] = end * 1e3;
    // The part spent in the ball manager's calls; the rest is the step after them.
    state.counters["recycle_ms"] = benchsupport::Median(recycles) * 1e3;
    state.counters["pile_frame_ms"] = frame * 1e3;
    state.counters["ratio_to_frame"] = frame > 0 ? end / frame : 0;
    // Per ball taken into play: a new copy of the template, and a ball from the pool.
    state.counters["copy_us"] = firstTake / count * 1e6;
    state.counters["reuse_us"] = laterTake / count * 1e6;
}
// Arguments: balls in play, and how they leave (0: the level's end; 1: one at a time).
BENCHMARK(BM_LevelEndWithPiledBalls)
    ->ArgsProduct({{500, 2000, 5000}, {0, 1}})
    ->ArgNames({"balls", "one_at_a_time"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
