// The camera shake's noise read: NoiseMotion::Vector2At with the shake's settings
// (budget: at most 1 µs a call, no allocation once the shared noise exists).

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "audio/noise/NoiseMotion.h"
#include "engine/runtime/Runtime.h"

namespace {

void BM_NoiseMotionVector2At(benchmark::State& state) {
    engine::Runtime runtime;
    skarvel::NoiseMotion::GetShared();
    runtime.Step(1);
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(skarvel::NoiseMotion::Vector2At(10.0f, 0.1f, 1.0f));
    state.counters["allocations"] = static_cast<double>(bench::allocations.load() - before);
}
BENCHMARK(BM_NoiseMotionVector2At)->Unit(benchmark::kNanosecond);

} // namespace
