// Stepping property tweens: 10,000 running float tweens in one group (budget: at most
// 15 ns per tween per step), and whole frames in which tweens finish and new ones
// start through the pool, which must allocate nothing once warmed up.

#include <benchmark/benchmark.h>

#include "TweenBenchTarget.h"

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/console/Console.h"
#include "engine/runtime/Runtime.h"
#include "engine/lang/StaticState.h"
#include "tween/host/Tweens.h"

namespace {

using namespace skarvel;

using bench::Gauge;
using bench::RegisterGauge;

// Out of line, so that a profile can count the measured steps alone (callgrind --toggle-collect='*StepListedTweens*').
[[gnu::noinline]] bool StepListedTweens(TweenGroup<engine::Box>& group) { return group.Step(TweenPhase::PerFrame); }

void BM_StepRunningFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Console::set_Echo(false);
    {
        engine::Runtime runtime;
        Tweens::Configure();
        RegisterGauge();
        std::vector<std::shared_ptr<Gauge>> gauges;
        auto group = Tweens::Create();
        // Long-running, never claiming: the step itself is measured.
        group->SetDuration(1e9f).SetConflictFlags(-1).SetEase(nullptr);
        for (int i = 0; i < count; ++i) {
            gauges.push_back(std::make_shared<Gauge>());
            group->To(gauges.back(), "level", 1e9f, 1.0f);
        }
        group->Step(TweenPhase::PerFrame);  // first steps: prepare, capture, play
        for (auto _ : state) benchmark::DoNotOptimize(StepListedTweens(*group));
        state.SetItemsProcessed(state.iterations() * count);
        state.counters["ns_per_tween"] = benchmark::Counter(
            static_cast<double>(count) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        Tweens::Kill(engine::Box(gauges.front()));
    }
    engine::StaticState::ResetAll();
}
BENCHMARK(BM_StepRunningFloatTweens)->Arg(10000)->Arg(100);

void BM_FrameOfFinishingAndPooledRestarts(benchmark::State& state) {
    constexpr int kStartsPerFrame = 100;
    engine::Console::set_Echo(false);
    {
        engine::Runtime runtime;
        Tweens::Configure();
        RegisterGauge();
        std::vector<std::shared_ptr<Gauge>> gauges;
        for (int i = 0; i < kStartsPerFrame; ++i) gauges.push_back(std::make_shared<Gauge>());
        auto frame = [&] {
            // Each start claims its property (root conflict flags) and finishes three frames later.
            for (auto& gauge : gauges) Tweens::To(gauge, "level", 0.05f, gauge->level + 1.0f);
            runtime.Step();
        };
        for (int i = 0; i < 120; ++i) frame();  // warm-up: pool stacks and list storage reach their size
        const size_t before = bench::allocations.load();
        for (auto _ : state) frame();
        state.counters["allocations_per_frame"] = benchmark::Counter(
            static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
        state.counters["pooled_tweens"] = static_cast<double>(Tweens::Pool()->TweenCount<Gauge, float>());
    }
    engine::StaticState::ResetAll();
}
BENCHMARK(BM_FrameOfFinishingAndPooledRestarts);

} // namespace
