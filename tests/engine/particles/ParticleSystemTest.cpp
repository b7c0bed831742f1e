/*
 * Checks when a particle system emits, when it counts as playing or stopped, and when it reports
 * its end through onStopped. The tests set the public fields, call Play, then advance the engine
 * in frames of 0.02 s and read the particle count and the number of reports. A play has two ends:
 * emission finishes after the duration, and the report waits until the last particle has died. The
 * last test draws particles under a canvas and reads pixels to see what lies on top.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFixture.h"

namespace {

struct ParticleSystemTest : ::testing::Test {
    eng::Engine engine;
    eng::ParticleSystem* ps = nullptr;
    int stops = 0;

    ParticleSystemTest() {
        ps = eng::GameObject::Create("Burst")->AddComponent<eng::ParticleSystem>();
        ps->onStopped = [this] { ++stops; };
    }
    // Runs whole frames of 0.02 s for `seconds`.
    void Run(double seconds) {
        // The small margin absorbs rounding in the sum of steps: five steps of 0.02 may fall just
        // short of 0.1, and a sixth frame would run without it.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) engine.Frame(0.02);
    }
};

TEST_F(ParticleSystemTest, APlayEmitsOverItsDurationAndStopsOnceTheLastParticleDies) {
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 20;
    ps->burstCount = 5;
    ps->Play();
    Run(0.5);
    EXPECT_TRUE(ps->isPlaying());
    // More than the burst of 5, so the rate has added particles too: 20 a second for half a second
    // is about ten.
    EXPECT_GT(ps->particleCount(), 5);
    Run(0.6);  // emission over at 1 s
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(stops, 0);  // particles still alive
    // The last particle is born just before 1 s and lives 0.5 s, so by 1.6 s none is left and the
    // end has been reported.
    Run(0.5);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(stops, 1);
    Run(1);
    EXPECT_EQ(stops, 1);  // reported once per play
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack) {
    ps->startDelay = 0.5f;
    ps->burstCount = 3;
    ps->rateOverTime = 0;
    ps->Play();
    Run(0.4);
    EXPECT_EQ(ps->particleCount(), 0);
    // Now at 0.6 s, past the delay of 0.5 s, so the burst is out.
    Run(0.2);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, ALoopingSystemNeverStopsByItselfAndStopWithClearReportsAtOnce) {
    ps->looping = true;
    ps->duration = 0.2f;
    ps->burstCount = 2;
    ps->rateOverTime = 0;
    // Longer than the whole run, so no particle dies and the count adds up over the cycles.
    ps->startLifetime = 5;
    ps->Play();
    // Cycles begin at 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s; stopping at 1.05 keeps clear of the edge of
    // a cycle. Six bursts of 2 make 12.
    Run(1.05);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);  // a burst at the start of each of six cycles
    // Clearing leaves no particle to wait for, so the report comes inside the call, with no frame
    // run.
    ps->Stop(true);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopThenPlayRestartsWithoutAReportAndAStopAloneReportsOnUpdate) {
    ps->duration = 0.2f;
    ps->burstCount = 2;
    ps->rateOverTime = 0;
    ps->startLifetime = 0.1f;
    ps->Play();  // nothing emitted yet: a restart must not look like an end
    ps->Stop();
    ps->Play();
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(ps->isPlaying());
    Run(0.02);
    EXPECT_EQ(ps->particleCount(), 2);
    // Without clearing, the two particles live out their 0.1 s, and the report comes from a later
    // frame rather than from this call.
    ps->Stop();
    EXPECT_EQ(stops, 0);
    Run(0.2);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, EmissionOffEmitsNothingAndMaxParticlesCaps) {
    ps->emission = false;
    ps->Play();
    Run(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission = true;
    ps->maxParticles = 10;
    // Five times the cap, so the limit has to cut a single burst short.
    ps->burstCount = 50;
    ps->Play();
    Run(0.1);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    ps->useUnscaledTime = true;
    ps->duration = 0.3f;
    ps->startLifetime = 0.1f;
    // Scaled time stands still from here. The play needs about 0.4 s, its duration plus one
    // lifetime, and can end only on unscaled time.
    engine.time().timeScale = 0;
    ps->Play();
    Run(1);
    EXPECT_EQ(stops, 1);
}

class CanvasParticlesTest : public UIFixture {};

TEST_F(CanvasParticlesTest, UnderACanvasParticlesDrawAtTheirSortingOrderAmongTheLayers) {
    // A modal layer at 400 covers the centre; particles at 3000 draw over it.
    eng::GameObject* modal = Element(root, "Modal", {1080, 1920});
    auto* c = modal->AddComponent<eng::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = 400;
    modal->AddComponent<eng::Image>()->color = {0, 0, 0, 1};
    eng::GameObject* fx = Element(root, "Fx", {10, 10});
    auto* ps = fx->AddComponent<eng::ParticleSystem>();
    ps->sortingOrder = 3000;
    // Large and motionless, with equal start and end colours below, so the pixel read at the
    // centre doesn't depend on the particle's age. Green 0.8 is 204 of 255.
    ps->startSize = 200;
    ps->startSpeed = 0;
    ps->startColor = ps->endColor = {1, 0.8f, 0, 1};
    ps->burstCount = 1;
    ps->startLifetime = 5;
    ps->Play();
    Frame();
    Draw();
    EXPECT_TRUE(Near(Pixel(270, 480), {255, 204, 0, 255}, 6));
    // Below the modal's 400 now. There is no new frame before the draw, so the order has to be
    // read when drawing.
    ps->sortingOrder = 200;
    Draw();
    EXPECT_TRUE(Near(Pixel(270, 480), {0, 0, 0, 255}));
}

}  // namespace
