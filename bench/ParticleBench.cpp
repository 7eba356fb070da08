#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kSystems = 100;
constexpr int kParticles = 1000;

// 100 world-space systems of 1,000 falling particles each. With churn every system emits
// 1,000 a second of 1 s lifetime, so about as many die as are born each frame.
void Populate(bool churn) {
    for (int i = 0; i < kSystems; ++i) {
        auto object = engine::GameObject::Create("particles");
        object->transform()->set_position({static_cast<float>(i), 0, 0});
        auto system = object->AddComponent<engine::ParticleSystem>();
        auto main = system->main();
        main.set_maxParticles(kParticles);
        main.set_gravityModifier(1.0f);
        main.set_simulationSpace(engine::ParticleSystemSimulationSpace::World);
        main.set_startLifetime(churn ? 1.0f : 1e9f);
        auto emission = system->emission();
        emission.set_enabled(churn);
        emission.set_rateOverTime(static_cast<float>(kParticles));
        if (!churn) system->Emit(kParticles);
    }
}

void Report(benchmark::State& state, size_t allocationsBefore) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - allocationsBefore) / static_cast<double>(state.iterations()));
    // Seconds per particle per frame, printed in ns.
    state.counters["per_particle"] = benchmark::Counter(static_cast<double>(kSystems) * kParticles,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

// The particles phase alone, over 100,000 live particles.
void BM_ParticlePhase100x1000(benchmark::State& state) {
    engine::Runtime runtime;
    Populate(false);
    runtime.Step(2);
    auto& simulation = runtime.GetSystem<engine::ParticleSimulation>();
    const size_t before = bench::allocations.load();
    for (auto _ : state) simulation.SimulateFrame();
    Report(state, before);
}
BENCHMARK(BM_ParticlePhase100x1000)->Unit(benchmark::kMicrosecond);

// Whole frames of the same scene.
void BM_ParticleFrame100x1000(benchmark::State& state) {
    engine::Runtime runtime;
    Populate(false);
    runtime.Step(2);
    const size_t before = bench::allocations.load();
    for (auto _ : state) runtime.Step();
    Report(state, before);
}
BENCHMARK(BM_ParticleFrame100x1000)->Unit(benchmark::kMicrosecond);

// Whole frames while particles die and are born: the storage stays within its reservation.
void BM_ParticleFrame100x1000Churn(benchmark::State& state) {
    engine::Runtime runtime;
    Populate(true);
    runtime.StepSeconds(2.0);
    const size_t before = bench::allocations.load();
    for (auto _ : state) runtime.Step();
    Report(state, before);
}
BENCHMARK(BM_ParticleFrame100x1000Churn)->Unit(benchmark::kMicrosecond);

} // namespace
