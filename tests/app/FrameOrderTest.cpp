// The program, the test fixtures and the benchmarks build the game through one host: the
// same engine systems in the same order, and the same steps each frame (frame length, fixed
// steps, drawing). A fixture that set up its own engine and ran another order would fail here.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../bench/BenchSupport.h"
#include "app/clock/StopConditions.h"
#include "app/clock/VirtualClock.h"
#include "app/host/GameHost.h"
#include "app/host/RunState.h"
#include "engine/scene/Engine.h"
#include "gameplay/GameplayFixture.h"
#include "screens/StartSceneFixture.h"

namespace {

using namespace QVBaseCore;
using Names = std::vector<std::string>;

std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> out(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 ? out.get() : name;
}

// The engine's systems in phase order, leaving out the benchmarks' timing probes.
Names SystemsOf(const eng::Engine& engine) {
    Names names;
    for (const eng::EngineSystem* s : engine.systems()) {
        const std::string name = Demangled(typeid(*s).name());
        if (name.starts_with("benchsupport::Clock")) continue;
        names.push_back(name);
    }
    return names;
}

// Added last, it writes down the phases each frame goes through.
struct PhaseLog final : eng::EngineSystem {
    Names& phases;
    explicit PhaseLog(Names& p) : phases(p) {}
    void FrameStart() override { phases.push_back("frame"); }
    void FixedStep(float dt) override { phases.push_back("fixed " + std::to_string(dt)); }
    void LateFrame() override { phases.push_back("late"); }
    void Draw() override { phases.push_back("draw"); }
};

constexpr int kFrames = 12;

struct Observed {
    Names systems, phases;
};

// The program's: a headless run on the virtual clock for kFrames frames.
Observed Program() {
    Observed seen;
    GameHost host(HostConfig::Headless(3));
    host.engine().AddSystem<PhaseLog>(seen.phases);
    StopConditions stops;
    stops.Add([](const RunState& run) -> std::optional<std::string> {
        if (run.frames < kFrames) return {};
        return "done";
    });
    VirtualClock clock;
    host.Run(clock, stops);
    seen.systems = SystemsOf(host.engine());
    seen.systems.pop_back();  // the log itself
    return seen;
}

// A fixture's engine, stepped kFrames frames by the fixture's own `frames`.
template <class Owner>
Observed Seen(Owner& owner, eng::Engine& engine, void (Owner::*frames)(int)) {
    Observed seen;
    seen.systems = SystemsOf(engine);
    engine.AddSystem<PhaseLog>(seen.phases);
    (owner.*frames)(kFrames);
    return seen;
}

struct StartScene final : sctest::StartSceneFixture {
    void TestBody() override {}
};
struct Gameplay final : gptest::GameplayFixture {
    void TestBody() override {}
};

TEST(FrameOrderTest, TheProgramRunsInputEventsPhysicsDrawingThenAudio) {
    const Observed program = Program();
    EXPECT_EQ(program.systems, (Names{"eng::Input", "eng::EventSystem", "eng::PhysicsWorld",
                                      "eng::RenderSystem", "eng::AudioSystem"}));
    // 1/60 s frames against fixed steps of 0.02 s: no step in the first frame, then one in
    // five of every six; headless, nothing is drawn.
    const Names first(program.phases.begin(), program.phases.begin() + 6);
    EXPECT_EQ(first, (Names{"frame", "late", "frame", "fixed 0.020000", "late", "frame"}));
    EXPECT_EQ(std::count(program.phases.begin(), program.phases.end(), "draw"), 0);
}

TEST(FrameOrderTest, FixturesRunTheProgramsFrames) {
    const Observed program = Program();
    {
        StartScene fixture;
        const Observed seen =
            Seen<sctest::StartSceneFixture>(fixture, *fixture.engine, &StartScene::Frames);
        EXPECT_EQ(seen.systems, program.systems) << "the start scene fixture";
        EXPECT_EQ(seen.phases, program.phases) << "the start scene fixture";
    }
    {
        Gameplay fixture;
        // Its scene is built in code with bodies moved by hand: all but the physics world.
        Names expected = program.systems;
        std::erase(expected, "eng::PhysicsWorld");
        const Observed seen =
            Seen<gptest::GameplayFixture>(fixture, fixture.engine, &Gameplay::Frames);
        EXPECT_EQ(seen.systems, expected) << "the gameplay fixture";
        // It ran the first frame as it was made: its frames are the program's from the second.
        const Names later(program.phases.begin() + 2, program.phases.end());
        ASSERT_GE(seen.phases.size(), later.size());
        EXPECT_EQ(Names(seen.phases.begin(), seen.phases.begin() + std::ssize(later)), later)
            << "the gameplay fixture";
    }
}

// The level and pour benchmarks: the host with their probes around the physics world (and
// the drawing); the pour draws every frame as a window does, and nothing else changes.
TEST(FrameOrderTest, BenchmarksRunTheProgramsFrames) {
    const Observed program = Program();
    for (bool pour : {false, true}) {
        SCOPED_TRACE(pour ? "pour" : "level");
        benchsupport::TempData data;
        benchsupport::SystemClock physics, drawing;
        HostConfig config = HostConfig::Headless(7);
        benchsupport::TimeSystem(config, "PhysicsWorld", physics);
        if (pour) benchsupport::TimeSystem(config, "RenderSystem", drawing);
        config.drawEveryFrame = pour;
        auto host = benchsupport::PlayingHost(data.path, std::move(config));
        Observed seen;
        seen.systems = SystemsOf(host->engine());
        EXPECT_EQ(host->engine().systems().size(), program.systems.size() + (pour ? 4u : 2u));
        host->engine().AddSystem<PhaseLog>(seen.phases);
        RunState run;
        for (int i = 0; i < kFrames; ++i) host->Step(1.0 / 60, run);
        EXPECT_EQ(seen.systems, program.systems);
        Names phases = seen.phases;
        if (pour) std::erase(phases, "draw");
        EXPECT_EQ(phases, program.phases);
        EXPECT_GT(physics.total, 0);
        if (pour) {
            EXPECT_EQ(std::count(seen.phases.begin(), seen.phases.end(), "draw"), kFrames);
        }
    }
}

}  // namespace
