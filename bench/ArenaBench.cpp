#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/ContentFolder.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr double kArenaWarmUpSeconds = 1.0;
constexpr double kArenaMeasuredSeconds = 10.0;

// The arena on the stepped clock: eight full creatures, three breaking chains with their
// weights, crates and the hazards, stepped through the whole frame loop. The counter is
// simulated seconds per real second, so the audio thread's share of the core counts too
// when the run is pinned to one core.
void BM_ArenaSimulatedSecondsPerSecond(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        engine::Random::InitState(1);
        engine::ContentFolder::set_Root(SKARVEL_CONTENT_ROOT);
        engine::SceneManager::LoadScene("Arena");
        runtime->StepSeconds(kArenaWarmUpSeconds);
        state.ResumeTiming();
        runtime->StepSeconds(kArenaMeasuredSeconds);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_s"] = benchmark::Counter(
        kArenaMeasuredSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArenaSimulatedSecondsPerSecond)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
