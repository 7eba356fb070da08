/*
 * Measures what a ContactTracker costs in two situations, with heap allocations per iteration: a
 * full scan beneath ten platforms, and the fixed update of an actor that is not moving. Both
 * benchmarks build the same PlatformStack, call the measured method once untimed, and then call it
 * directly in the loop without stepping the runtime, so the scene stays as the setup left it.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "actors/root/ActorRoot.h"
#include "bodies/platforms/ContactTracker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/groups/TaggedObject.h"

namespace {

// An actor under a stack of ten platforms, all near enough to be looked at.
struct PlatformStack {
    // Declared first, so the runtime exists before the constructor creates objects and outlives
    // the tracker handle when the stack is destroyed.
    engine::Runtime runtime;
    engine::Ref<skarvel::ContactTracker> tracker;

    PlatformStack() {
        for (int i = 0; i < 10; ++i) {
            auto object = engine::GameObject::Create("platform" + std::to_string(i));
            // Platforms rise from y = 3 to y = 12, each shifted 0.1 further along x. Being 4 wide,
            // even the last one spans -1.1 to 2.9, so all ten lie over x = 0.
            object->transform()->set_position({0.1f * static_cast<float>(i), 3.0f + static_cast<float>(i), 0.0f});
            object->AddComponent<engine::BoxCollider>()->set_size({4.0f, 0.2f, 1.0f});
            object->AddComponent<skarvel::PassThroughPlatform>();
        }
        auto object = engine::GameObject::Create("actor");
        // Kept inactive while components are added, so activation finds the complete set, the
        // tracker included.
        object->SetActive(false);
        // There is no floor here; without this the body would fall away from the stack during the
        // steps below.
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<skarvel::TaggedObject>();
        object->AddComponent<skarvel::ActorRoot>();
        tracker = object->AddComponent<skarvel::ContactTracker>();
        object->SetActive(true);
        runtime.Step(3);
    }
};

void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// One scan of ten nearby platforms that the body passes through.
void BM_ContactTrackerScanTenPlatforms(benchmark::State& state) {
    PlatformStack stack;
    auto* tracker = stack.tracker.Get();
    tracker->Scan();
    const size_t before = bench::allocations.load();
    for (auto _ : state) tracker->Scan();
    CountAllocations(state, before);
    // Taken from the state the last scan left, so a scene in which the platforms were not picked
    // up shows in the results.
    state.counters["passing"] = static_cast<double>(tracker->Passing().size());
}
BENCHMARK(BM_ContactTrackerScanTenPlatforms)->Unit(benchmark::kMicrosecond);

// The step of an actor at rest: no scan.
void BM_ContactTrackerRestingStep(benchmark::State& state) {
    PlatformStack stack;
    auto* tracker = stack.tracker.Get();
    tracker->FixedUpdate();
    const size_t before = bench::allocations.load();
    for (auto _ : state) tracker->FixedUpdate();
    CountAllocations(state, before);
}
BENCHMARK(BM_ContactTrackerRestingStep);

} // namespace
