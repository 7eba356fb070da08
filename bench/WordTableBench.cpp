/*
 * Times a repeated FindHandler look-up for one command text and reports the allocations made per
 * look-up.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/root/ActorRoot.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

// The table's answer for a known word with arguments, once the actor's handler exists.
void BM_WordTableFindKnownHandler(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = engine::GameObject::Create("actor")->AddComponent<skarvel::ActorRoot>();
    runtime.Step(1);
    skarvel::CommandHandlerProvider provider;
    // Built once out here, so that making the string is neither timed nor counted.
    const std::string text = std::string("WAIT") + ":0.5";
    // One look-up runs before the counter is read, which keeps whatever it alone allocates out of
    // the per-iteration figure.
    benchmark::DoNotOptimize(provider.FindHandler(text, actor));
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(provider.FindHandler(text, actor));
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WordTableFindKnownHandler);

} // namespace
