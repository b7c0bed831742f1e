// Cost of one engine frame per active component: N objects each with one component whose
// Update does a trivial amount of work, against the same work done in a plain loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

class Spinner : public eng::Component {
  public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    eng::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) eng::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine.Frame(1.0 / 60);  // starts everything
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The reference: the same updates through a virtual call in a flat vector, no engine.
void BM_PlainVirtualLoop(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Spinner>> spinners;
    for (int i = 0; i < count; ++i) spinners.push_back(std::make_unique<Spinner>());
    for (auto _ : state) {
        for (auto& s : spinners) s->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
