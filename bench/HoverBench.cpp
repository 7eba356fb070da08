// The hover follower's floor probe: three rays over a wide floor and a narrow ledge,
// each probe cast afresh (the interval is lifted), with its heap allocations.

#include <benchmark/benchmark.h>

#include <limits>

#include "AllocationCounter.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/root/ActorRoot.h"
#include "bodies/hover/HoverFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/camera/SensorSettings.h"

namespace {

// Builds a small scene in world units, lets it run a few frames, then calls Probe() directly in
// the loop. No frame is stepped while timing, so the creature, target and colliders stay where
// they are and repeated probes face the same geometry.
void BM_HoverProbeThreeRays(benchmark::State& state) {
    engine::Runtime runtime;
    // With the frame as long as the fixed step, one Step() advances time by exactly one fixed
    // step.
    runtime.time().frameTime = runtime.time().fixedDeltaTime;
    auto floor = engine::GameObject::Create("Floor");
    floor->transform()->set_position({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->set_size({40.0f, 1.0f, 4.0f});
    auto ledge = engine::GameObject::Create("Ledge");
    // Centre 0.5 and height 1 put the ledge's top at y = 1 over x from 0.5 to 1.5; the floor's top
    // is at y = 0.
    ledge->transform()->set_position({1.0f, 0.5f, 0.0f});
    ledge->AddComponent<engine::BoxCollider>()->set_size({1.0f, 1.0f, 4.0f});
    auto creature = engine::GameObject::Create("Bat");
    creature->transform()->set_position({0.0f, 2.5f, 0.0f});
    creature->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    auto actor = creature->AddComponent<skarvel::ActorRoot>();
    auto hover = creature->AddComponent<skarvel::HoverFollower>();
    hover->HeightRange->Min = 1.0f;
    hover->HeightRange->Max = 3.0f;
    hover->SideRange->Min = hover->SideRange->Max = 2.0f;
    auto target = engine::GameObject::Create("Target");
    target->transform()->set_position({5.0f, 0.0f, 0.0f});
    runtime.Step(2);
    auto sense = std::make_shared<skarvel::SensorSettings>();
    sense->TargetCandidate = true;
    actor->GetModule<skarvel::TargetAwareness>()->Notice(target, sense, false);
    runtime.Step(1);
    // One probe before the count keeps first-use allocations out of the per-iteration figure.
    hover->Probe();
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        // Time stands still inside the loop, so a real last probe time would never age; minus
        // infinity makes the elapsed time exceed any finite interval.
        hover->LastProbeTime = -std::numeric_limits<float>::infinity();
        hover->Probe();
        benchmark::DoNotOptimize(hover->FloorHeight);
    }
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    // Taken from the last probe: 0 here means the timing covers probes that found no floor.
    state.counters["floor_found"] = hover->FloorFound ? 1.0 : 0.0;
}
BENCHMARK(BM_HoverProbeThreeRays)->Unit(benchmark::kMicrosecond);

} // namespace
