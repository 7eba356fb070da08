#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "core/log/Log.h"
#include "core/log/UnityConsoleLogHandler.h"

namespace {

// A call below every enabled writer's level: filtered before any boxing or formatting.
void BM_LogBelowLowestLevel(benchmark::State& state) {
    auto console = skarvel::Log::GetHandler<skarvel::UnityConsoleLogHandler>();
    console->set_MinLevel(skarvel::LogLevel::Error);
    int value = 42;
    size_t before = bench::allocations.load();
    for (auto _ : state) {
        LOG_INFO("context", "value {0} and {1}", value, 1.5f);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    console->set_MinLevel(skarvel::LogLevel::Info);
}
BENCHMARK(BM_LogBelowLowestLevel);

// A level compiled out of this build: the call and its arguments are gone.
void BM_LogCompiledOutLevel(benchmark::State& state) {
    int value = 42;
    benchmark::DoNotOptimize(value);
    for (auto _ : state) {
        LOG_DEBUG("context", "value {0}", value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LogCompiledOutLevel);

void BM_NoCall(benchmark::State& state) {
    for (auto _ : state) benchmark::ClobberMemory();
}
BENCHMARK(BM_NoCall);

} // namespace
