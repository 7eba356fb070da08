/*
 * Measures the time and heap allocations of two movement steps, an obstacle scan and a dash push,
 * each called directly on a component. Both benchmarks build a scene, run two frames, make one
 * unmeasured call, read the global allocation counter and then loop. The runtime isn't stepped
 * inside the loops, so physics never moves the bodies between iterations. CountAllocations turns
 * the counter's growth into a per-iteration figure, so the starting value must be read right
 * before the loop.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "actions/movement/DashAction.h"
#include "actions/movement/ObstacleSensor.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/root/ActorRoot.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/tags/TagListSource.h"

namespace {

void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// The position is the slab's centre and the size its full extent: the floor at y = -0.5 with
// height 1 has its top at y = 0. The returned reference lets a caller add further components.
engine::Ref<engine::GameObject> Slab(const char* name, const engine::Vector3& position, const engine::Vector3& size) {
    auto slab = engine::GameObject::Create(name);
    slab->transform()->set_position(position);
    slab->AddComponent<engine::BoxCollider>()->set_size(size);
    return slab;
}

// One frame's look of a chasing creature: three probes, one meeting a floor it passes over,
// and the gap ray meeting the ground, so no command is issued.
void BM_ObstacleSensorThreeProbesAndGap(benchmark::State& state) {
    engine::Runtime runtime;
    Slab("Floor", {0, -0.5f, 0}, {60, 1, 4})->AddComponent<skarvel::TagListSource>()->Tags = {"Wall"};
    // Spans y from 3 to 5, above the level probes, and carries no tag.
    Slab("Post", {3, 4, 0}, {1, 2, 4});
    auto actor = engine::GameObject::Create("Creature")->AddComponent<skarvel::ActorRoot>();
    actor->transform()->set_position({0, 0.5f, 0});
    actor->transform()->set_eulerAngles({0, 90, 0});
    auto sensor = actor->gameObject()->AddComponent<skarvel::ObstacleSensor>();
    // The second probe falls one unit per unit forward; from a height of 1 it meets the floor
    // after about 1.41, within its length of 3.
    sensor->Probes = {skarvel::ObstacleRay{{0, 0.5f}, {1, 0}, 6}, skarvel::ObstacleRay{{0, 0.5f}, {1, -1}, 3},
                      skarvel::ObstacleRay{{0, 1.5f}, {1, 0}, 6}};
    sensor->Tags = "Wall";
    sensor->FarCommand = sensor->NearCommand = "jump";
    sensor->GapOrigin = {1, 0};
    sensor->GapDirection = {0, -1};
    // From the creature's height of 0.5 the ground is only 0.5 below, well inside this length.
    sensor->GapLength = 2;
    sensor->GapCommand = "jump";
    auto target = engine::GameObject::Create("Target");
    target->transform()->set_position({20, 0.5f, 0});
    runtime.Step(2);
    actor->GetModule<skarvel::TargetAwareness>()->SetTarget(target);
    sensor->Scan();
    const size_t before = bench::allocations.load();
    for (auto _ : state) sensor->Scan();
    CountAllocations(state, before);
}
BENCHMARK(BM_ObstacleSensorThreeProbesAndGap)->Unit(benchmark::kMicrosecond);

// One dash push: the speed check, the fading force and the material renewal.
void BM_DashStep(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = engine::GameObject::Create("Creature")->AddComponent<skarvel::ActorRoot>();
    actor->gameObject()->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    actor->transform()->set_eulerAngles({0, 90, 0});
    auto dash = actor->gameObject()->AddComponent<skarvel::DashAction>();
    runtime.Step(2);
    // Read once up front, so the loop times Push() alone and not the facing lookup.
    const auto facing = dash->DashFacing();
    dash->Push(facing);
    const size_t before = bench::allocations.load();
    for (auto _ : state) dash->Push(facing);
    CountAllocations(state, before);
}
BENCHMARK(BM_DashStep)->Unit(benchmark::kMicrosecond);

} // namespace
