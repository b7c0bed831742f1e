// Systems added while a frame runs: what a component's first sound does (it adds the audio
// system from inside a fixed step or an update) must neither break the phase in progress nor
// skip the new system afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

namespace {

using Calls = std::vector<std::string>;

// Writes down each phase it is called for, under its name.
template <int N>
struct Probe final : eng::EngineSystem {
    Calls& calls;
    explicit Probe(Calls& c) : calls(c) {}
    void Note(const char* phase) { calls.push_back(std::to_string(N) + phase); }
    void FrameStart() override { Note(":start"); }
    void FixedStep(float) override { Note(":fixed"); }
    void LateFrame() override { Note(":late"); }
    void Draw() override { Note(":draw"); }
};

// In its first call of `Phase`, adds enough systems that the engine's list has to grow and
// move, the audio system among them.
struct Grower final : eng::EngineSystem {
    enum class Phase { Start, Fixed, Late, Draw };
    Calls& calls;
    Phase when;
    bool grown = false;
    Grower(Calls& c, Phase p) : calls(c), when(p) {}
    void Grow(Phase now) {
        if (grown || now != when) return;
        grown = true;
        eng::Engine& engine = eng::Engine::Current();
        eng::AudioSystem::Of(engine);
        engine.AddSystem<Probe<1>>(calls);
        engine.AddSystem<Probe<2>>(calls);
        engine.AddSystem<Probe<3>>(calls);
        engine.AddSystem<Probe<4>>(calls);
        engine.AddSystem<Probe<5>>(calls);
        engine.AddSystem<Probe<6>>(calls);
        engine.AddSystem<Probe<7>>(calls);
        engine.AddSystem<Probe<8>>(calls);
    }
    void FrameStart() override { Grow(Phase::Start); }
    void FixedStep(float) override { Grow(Phase::Fixed); }
    void LateFrame() override { Grow(Phase::Late); }
    void Draw() override { Grow(Phase::Draw); }
};

struct Case {
    const char* name;
    Grower::Phase phase;
    // Probe 0 (added before the grower), probe 9 (after it) and probe 8 (added by it), in the
    // frame they were added in, then in the next one.
    Calls expected;
};

TEST(EngineSystemsTest, ASystemAddedDuringAPhaseJoinsFromTheNextPhase) {
    using P = Grower::Phase;
    // A frame of 0.02 s runs one fixed step.
    const std::vector<Case> cases = {
        {"frame start",
         P::Start,
         {"0:start", "9:start", "0:fixed", "9:fixed", "8:fixed", "0:late", "9:late", "8:late",
          "0:draw", "9:draw", "8:draw", "0:start", "9:start", "8:start"}},
        {"fixed step",
         P::Fixed,
         {"0:start", "9:start", "0:fixed", "9:fixed", "0:late", "9:late", "8:late", "0:draw",
          "9:draw", "8:draw", "0:start", "9:start", "8:start"}},
        {"late frame",
         P::Late,
         {"0:start", "9:start", "0:fixed", "9:fixed", "0:late", "9:late", "0:draw", "9:draw",
          "8:draw", "0:start", "9:start", "8:start"}},
        {"drawing",
         P::Draw,
         {"0:start", "9:start", "0:fixed", "9:fixed", "0:late", "9:late", "0:draw", "9:draw",
          "0:start", "9:start", "8:start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        {
            eng::Engine engine;
            engine.AddSystem<Probe<0>>(calls);
            auto& grower = engine.AddSystem<Grower>(calls, c.phase);
            engine.AddSystem<Probe<9>>(calls);
            engine.Frame(0.02);
            ASSERT_TRUE(grower.grown);
            ASSERT_NE(engine.GetSystem<eng::AudioSystem>(), nullptr);
            EXPECT_EQ(engine.systems().size(), 12u);
            engine.Frame(0);  // no fixed step: the next frame's start is enough
        }
        Calls seen;
        for (const std::string& call : calls)
            if (call[0] == '0' || call[0] == '9' || call[0] == '8') seen.push_back(call);
        // The next frame's late and draw phases too, past what each case lists.
        seen.resize(std::min(seen.size(), c.expected.size()));
        EXPECT_EQ(seen, c.expected);
    }
}

}  // namespace
