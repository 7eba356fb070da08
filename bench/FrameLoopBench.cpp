/*
 * Times the engine's frame loop at a scale of 10,000 scripts: the update pass by itself, whole
 * frames with scripts that override nothing, and whole frames that resume a coroutine per script.
 * A frame of an empty scene serves as the baseline for the whole-frame figures. Each scene is
 * built and stepped before its timed loop, so the first frame's work is not measured.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/console/Console.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kCount = 10000;

class Ticking : public engine::MonoBehaviour {
public:
    // The increment gives the call a visible effect at very little cost, so the figure is mostly
    // dispatch.
    void Update() override { ++ticks; }
    int ticks = 0;
};

class Idle : public engine::MonoBehaviour {};

class Waiting : public engine::MonoBehaviour {
public:
    // Never finishes, so the number of waiting routines stays constant and no coroutine is created
    // during the timed frames.
    engine::Routine EveryFrame() {
        for (;;) {
            ++frames;
            co_yield nullptr;
        }
    }
    int frames = 0;
};

// The handles are dropped at once; nothing here owns the objects, so callers create the runtime
// first and let it outlive the loop.
template <class Script>
void Populate(int count) {
    for (int i = 0; i < count; ++i) engine::GameObject::Create("o")->AddComponent<Script>();
}

// The update pass alone, over behaviours that override Update.
void BM_UpdatePass10kOverriding(benchmark::State& state) {
    engine::Runtime runtime;
    Populate<Ticking>(kCount);
    runtime.Step();
    // Fetched after a step, with the scripts already in place. Running this list directly leaves
    // out physics and the other stages of a frame.
    auto& updates = runtime.List(engine::FrameList::Update);
    for (auto _ : state) updates.Run([](engine::MonoBehaviour& script) { script.Update(); });
    state.counters["behaviours"] = static_cast<double>(updates.Count());
}
BENCHMARK(BM_UpdatePass10kOverriding)->Unit(benchmark::kMicrosecond);

// Whole frames: behaviours that override nothing should cost what an empty scene costs.
void BM_Frame10kOverridingNothing(benchmark::State& state) {
    engine::Runtime runtime;
    Populate<Idle>(kCount);
    runtime.Step();
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_Frame10kOverridingNothing)->Unit(benchmark::kMicrosecond);

void BM_FrameEmptyScene(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Step();
    for (auto _ : state) runtime.Step();
}
BENCHMARK(BM_FrameEmptyScene)->Unit(benchmark::kMicrosecond);

// Whole frames with 10,000 routines that each wait one frame.
void BM_Frame10kRoutinesWaitingAFrame(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < kCount; ++i) {
        auto script = engine::GameObject::Create("o")->AddComponent<Waiting>();
        script->StartCoroutine(script->EveryFrame());
    }
    // Lets the routines get past their start and into the steady wait before allocations are
    // counted.
    runtime.Step(2);
    const size_t before = bench::allocations.load();
    for (auto _ : state) runtime.Step();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame10kRoutinesWaitingAFrame)->Unit(benchmark::kMicrosecond);

} // namespace
