// A whole level played by the game itself, headless and without drawing: the start scene is
// loaded as the program loads it, with every screen, the UI event system and the silent audio
// device; the autoplayer taps the main screen's touch area in each view and presses Next on
// the rank screen, and the clock runs until Next has recorded the level (or it was lost). Reports
// game seconds per wall second, and the share of the wall time spent in the physics step (timed by
// two probe systems around the physics world in the same run).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameComponents.h"
#include "app/RunReport.h"
#include "core/EventManager.h"
#include "data/ConfigManager.h"
#include "data/UserInfoManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60;  // the headless program's virtual frame
constexpr double kGiveUpGameSeconds = 600;

// Times the physics step: StepStart is added just before the world, StepEnd just after.
struct StepClock {
    Clock::time_point start;
    double total = 0;
};
struct StepStart final : eng::EngineSystem {
    StepClock& clock;
    explicit StepStart(StepClock& c) : clock(c) {}
    void FixedStep(float) override { clock.start = Clock::now(); }
};
struct StepEnd final : eng::EngineSystem {
    StepClock& clock;
    explicit StepEnd(StepClock& c) : clock(c) {}
    void FixedStep(float) override {
        clock.total += std::chrono::duration<double>(Clock::now() - clock.start).count();
    }
};

// A fresh data directory, so every run starts from a new player's first level.
struct TempData {
    std::string path;
    TempData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempData() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

void BM_PlayLevelOneHeadless(benchmark::State& state) {
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
    double gameSeconds = 0, wallSeconds = 0, physicsSeconds = 0;
    long long frames = 0;
    int counted = 0, collected = 0;
    for (auto _ : state) {
        TempData data;
        if (data.path.empty()) {
            state.SkipWithError("no temporary data directory");
            return;
        }
        eng::Application::SetDataPath(data.path);
        // A new player each time: the record (read from the fresh directory) and the bus.
        QVBaseCore::UserInfoManager::Depose();
        QVBaseCore::EventManager::Depose();
        QVBaseCore::ConfigManager::Depose();
        StepClock clock;
        eng::Engine engine;
        engine.random().Seed(7);
        auto& input = engine.AddSystem<eng::Input>();
        engine.AddSystem<eng::EventSystem>(input);
        engine.AddSystem<StepStart>(clock);
        engine.AddSystem<eng::PhysicsWorld>();
        engine.AddSystem<StepEnd>(clock);
        engine.AddSystem<eng::AudioSystem>(eng::AudioSystem::OpenDevice(true));
        engine.AddSystem<eng::RenderSystem>(eng::Renderer::CreateOffscreen(540, 960));
        engine.SetDrawEnabled(false);
        auto scene = eng::Resources::Load<eng::TemplateAsset>("Scenes/Main");
        if (!scene || !eng::TemplateLoader::Instantiate(*scene)) {
            state.SkipWithError("the start scene can't be loaded");
            return;
        }
        eng::GameObject* runner = eng::GameObject::Create("Run");
        runner->DontDestroyOnLoad();
        auto* report = runner->AddComponent<QVBaseCore::RunReport>();
        runner->AddComponent<QVBaseCore::AutoPlayer>();

        const auto start = Clock::now();
        auto done = [&] {
            const auto& levels = report->levels();
            return !levels.empty() && levels.front().ended();
        };
        while (!done() && engine.time().time < kGiveUpGameSeconds) {
            engine.Frame(kFrame);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += engine.time().time;
        physicsSeconds += clock.total;
        if (!done() || report->levels().front().failed) {
            state.SkipWithError(report->levels().empty()
                                    ? "no level was placed"
                                    : ("level 1 did not end: " + report->Summary()).c_str());
            return;
        }
        counted = report->levels().front().score;
        collected = report->levels().front().collected;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["wall_s"] = wallSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["physics_share"] = wallSeconds > 0 ? physicsSeconds / wallSeconds : 0;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["collected"] = collected;
    state.counters["counted"] = counted;
}
BENCHMARK(BM_PlayLevelOneHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
