#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/content/ContentFolder.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr double kArenaWarmUpSeconds = 1.0;
constexpr double kArenaMeasuredSeconds = 10.0;

// The arena on the stepped clock: eight full creatures, three breaking chains with their
// weights, crates and the hazards, stepped through the whole frame loop: simulated seconds
// per real second over ten seconds after one second of warm-up.
void BM_ArenaSimulatedSecondsPerSecond(benchmark::State& state) {
    double realSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<engine::Runtime>();
        engine::Random::InitState(1);
        engine::ContentFolder::set_Root(SKARVEL_CONTENT_ROOT);
        engine::SceneManager::LoadScene("Arena");
        runtime->StepSeconds(kArenaWarmUpSeconds);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        runtime->StepSeconds(kArenaMeasuredSeconds);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    // Wall time: the audio thread's share of a pinned core slows the frames it shares the core with.
    state.counters["simulated_s_per_s"] = kArenaMeasuredSeconds * static_cast<double>(state.iterations()) / realSeconds;
}
BENCHMARK(BM_ArenaSimulatedSecondsPerSecond)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
