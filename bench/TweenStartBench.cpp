// Starting property tweens: 100 claiming starts in one frame among many running
// tweens (budget: 0.5 ms for the 100 among 10,000, and about the same among 1,000),
// and a new tween's build plus first step without a claim (budget: 400 ns).

#include <benchmark/benchmark.h>

#include "TweenBenchTarget.h"

#include <memory>
#include <vector>

#include "engine/console/Console.h"
#include "engine/runtime/Runtime.h"
#include "engine/lang/StaticState.h"
#include "tween/host/Tweens.h"

namespace {

using namespace skarvel;

using bench::Gauge;
using bench::RegisterGauge;

std::vector<std::shared_ptr<Gauge>> MakeGauges(int count) {
    std::vector<std::shared_ptr<Gauge>> gauges;
    for (int i = 0; i < count; ++i) gauges.push_back(std::make_shared<Gauge>());
    return gauges;
}

// One frame's starts, out of line so that a profile can count them alone
// (callgrind --toggle-collect='*StartAndStepFrame*').
[[gnu::noinline]] void StartAndStepFrame(TweenGroup<engine::Box>& group, std::vector<std::shared_ptr<Gauge>>& gauges) {
    for (auto& gauge : gauges) Tweens::To(gauge, "level", 1e9f, 1.0f);
    group.Step(TweenPhase::PerFrame);
}

void BM_TweenHundredClaimingStarts(benchmark::State& state) {
    constexpr int kStarts = 100;
    const int running = static_cast<int>(state.range(0));
    engine::Console::set_Echo(false);
    {
        engine::Runtime runtime;
        Tweens::Configure();
        RegisterGauge();
        // The running tweens live in a group of their own that is not stepped here: only the starts are measured.
        auto busy = MakeGauges(running);
        auto group = Tweens::Create();
        group->SetDuration(1e9f).SetConflictFlags(-1);
        for (auto& gauge : busy) group->To(gauge, "level", 1e9f, 1.0f);
        group->Step(TweenPhase::PerFrame);
        auto started = MakeGauges(kStarts);
        const auto& defaultGroup = Tweens::Host()->DefaultGroup();
        // Each start claims its gauge (root conflict flags) at its first step and kills the previous frame's start.
        for (int i = 0; i < 3; ++i) {
            for (auto& gauge : started) Tweens::To(gauge, "level", 1e9f, 1.0f);
            defaultGroup->Step(TweenPhase::PerFrame);
        }
        for (auto _ : state) StartAndStepFrame(*defaultGroup, started);
        state.counters["ns_per_start"] = benchmark::Counter(
            static_cast<double>(kStarts) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        Tweens::Kill(engine::Box(busy.front()));
    }
    engine::StaticState::ResetAll();
}
BENCHMARK(BM_TweenHundredClaimingStarts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Out of line, so that a profile can count this part alone (callgrind --toggle-collect='*BuildAndStepBatch*').
[[gnu::noinline]] void BuildAndStepBatch(TweenGroup<engine::Box>& group, std::vector<std::shared_ptr<Gauge>>& gauges) {
    for (auto& gauge : gauges) group.To(gauge, "level", 1e9f, 1.0f);
    group.Step(TweenPhase::PerFrame);
}

void BM_TweenBuildAndFirstStep(benchmark::State& state) {
    constexpr int kBatch = 1000;
    engine::Console::set_Echo(false);
    {
        engine::Runtime runtime;
        Tweens::Configure();
        RegisterGauge();
        auto gauges = MakeGauges(kBatch);
        auto group = Tweens::Create();
        group->SetDuration(1e9f).SetConflictFlags(-1).SetEase(nullptr);
        // Stops the batch and hands its tweens back to the pool, outside the timing.
        auto clear = [&] {
            group->Kill(engine::Box(), std::nullopt);
            group->Step(TweenPhase::PerFrame);
        };
        // Warm-up, not through BuildAndStepBatch so that a profile counts only the measured batches: the pool
        // holds a batch's tweens from here on.
        for (auto& gauge : gauges) group->To(gauge, "level", 1e9f, 1.0f);
        group->Step(TweenPhase::PerFrame);
        clear();
        for (auto _ : state) {
            BuildAndStepBatch(*group, gauges);
            state.PauseTiming();
            clear();
            state.ResumeTiming();
        }
        state.counters["ns_per_tween"] = benchmark::Counter(
            static_cast<double>(kBatch) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    engine::StaticState::ResetAll();
}
BENCHMARK(BM_TweenBuildAndFirstStep)->Unit(benchmark::kMicrosecond);

} // namespace
