/*
 * Times two pieces of actor logic and reports heap allocations per iteration: a target selection
 * step over 50 noticed objects, and a directional range test between two transforms. Each
 * benchmark builds its own runtime and scene, reads the shared allocation counter just before its
 * timed loop, and passes that reading to CountAllocations once the loop is over.
 */
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/orientation/ActorOrientation.h"
#include "actors/root/ActorRoot.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Call this after the timed loop, when iterations() is the final count. Whatever is allocated
// between the reading of before and this call is charged to the loop, so setup has to come first.
void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// One fixed step's selection over 50 known objects that may fill both slots.
void BM_AwarenessSelection50Known(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = engine::GameObject::Create("actor")->AddComponent<skarvel::ActorRoot>();
    runtime.Step(2);
    const auto awareness = actor->GetModule<skarvel::TargetAwareness>();
    auto source = std::make_shared<skarvel::SensorSettings>();
    source->TargetCandidate = true;
    source->SecondaryCandidate = true;
    for (int i = 0; i < 50; ++i) {
        auto object = engine::GameObject::Create("known" + std::to_string(i));
        // Lays the objects out in a grid of ten columns and five rows; the integer division picks
        // the row. Object 37 lands at x = 2, y = 3.
        object->transform()->set_position(engine::Vector3(static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10), 0));
        awareness->Notice(object, source, false);
    }
    // One selection outside the timing, so memory taken only on the first call is not counted.
    awareness->OnFixedUpdate();
    const size_t before = bench::allocations.load();
    for (auto _ : state) awareness->OnFixedUpdate();
    CountAllocations(state, before);
    // Reads 50 if every noticed object is still known after the loop; a lower figure means the
    // loop weighed fewer candidates.
    state.counters["known"] = static_cast<double>(awareness->Known.Count());
}
BENCHMARK(BM_AwarenessSelection50Known)->Unit(benchmark::kMicrosecond);

// The directional range test with a shape whose sectors differ.
void BM_IsInRangeDirectional(benchmark::State& state) {
    engine::Runtime runtime;
    auto origin = engine::GameObject::Create("origin");
    origin->transform()->set_eulerAngles(engine::Vector3(0, 270, 0));
    auto target = engine::GameObject::Create("target");
    target->transform()->set_position(engine::Vector3(3, 2, 0));
    skarvel::RangeShape shape;
    shape.BehindFactor = 0.25f;
    shape.AboveFactor = 0.5f;
    // The references are taken once, so the timed loop pays for the range test and not for
    // reaching the transforms. The handles above stay in scope throughout.
    const engine::Transform& from = *origin->transform();
    const engine::Transform& to = *target->transform();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const size_t before = bench::allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(skarvel::ActorOrientation::IsInRange(from, shape, to, 8.0f, nan));
    CountAllocations(state, before);
}
BENCHMARK(BM_IsInRangeDirectional);

} // namespace
