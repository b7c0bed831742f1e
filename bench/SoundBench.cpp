// The cost of one short sound through the sound manager (find an idle player in the pool,
// look the clip up, start it) against starting a player directly, in the steady state of a
// pour: a new tick every 1/360 s, so about 27 play at once, as measured in a 300-ball pour.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "audio/SoundsManger.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/platform/Application.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTickEvery = 1.0 / 360;  // seconds between ticks
constexpr int kPerSample = 1000;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_PlaySoundInAPour(benchmark::State& state) {
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    eng::Application::SetDataPath("/tmp/ballcascade-bench");
    eng::Engine engine;
    double now = 0;
    engine.AddSystem<eng::AudioSystem>(
        std::make_unique<eng::SilentAudioDevice>([&now] { return now; }));

    eng::GameObject* root = eng::GameObject::Create("SoundsManger");
    root->SetActive(false);
    auto* item = eng::GameObject::Create("AudioItem", root)->AddComponent<eng::AudioSource>();
    auto* sounds = root->AddComponent<QVBaseCore::SoundsManger>();
    sounds->mAsItem.Reset(item);
    root->SetActive(true);

    // The reference: as many players as the pool settles at, started in turn by hand.
    for (int i = 0; i < 2 * kPerSample; ++i, now += kTickEvery)
        sounds->PlaySound(QVBaseCore::AudioSourceType::drop, true, 1.0f);
    const size_t pool = sounds->Players().size();
    std::vector<eng::AudioSource*> raw;
    for (size_t i = 0; i < pool; ++i) {
        auto* p = eng::GameObject::Create("Raw", root)->AddComponent<eng::AudioSource>();
        p->SetClip(sounds->GetClip("drop"));
        raw.push_back(p);
    }

    std::vector<double> managed, direct;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kPerSample; ++i, now += kTickEvery)
            sounds->PlaySound(QVBaseCore::AudioSourceType::drop, true, 1.0f);
        managed.push_back(Seconds(Clock::now() - t0) / kPerSample);
        t0 = Clock::now();
        for (int i = 0; i < kPerSample; ++i, now += kTickEvery) raw[i % pool]->Play();
        direct.push_back(Seconds(Clock::now() - t0) / kPerSample);
    }
    const double m = benchsupport::Median(managed), d = benchsupport::Median(direct);
    state.counters["pool"] = static_cast<double>(sounds->Players().size());
    state.counters["play_us"] = m * 1e6;
    state.counters["raw_play_us"] = d * 1e6;
    state.counters["ratio"] = d > 0 ? m / d : 0;
}
BENCHMARK(BM_PlaySoundInAPour)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
