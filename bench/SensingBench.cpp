// One actor's tag scan: three tag queries over 40 tagged bodies inside the sphere, and
// the heap allocations per scan once warm, both the game's (operator new) and the
// physics library's own (its allocator hook).

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "actors/root/ActorRoot.h"
#include "actors/sensing/ProximitySensor.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/Tags.h"

namespace {

size_t delivered = 0;
void Receive(std::span<const skarvel::NearObject> hits) { delivered += hits.size(); }

// 40 tagged bodies within 6.5 units of the origin, four tags in turn.
void PlaceBodies() {
    const char* tags[] = {skarvel::Tags::Crate, skarvel::Tags::Rock, skarvel::Tags::Barrel, skarvel::Tags::Log};
    for (int i = 0; i < 40; ++i) {
        auto body = engine::GameObject::Create("body" + std::to_string(i));
        body->transform()->set_position(
            engine::Vector3(static_cast<float>(i % 8) * 1.5f - 5.0f, static_cast<float>(i / 8) * 1.5f - 3.0f, 0.0f));
        body->AddComponent<engine::SphereCollider>()->set_radius(0.4f);
        body->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        body->AddComponent<skarvel::TaggedObject>()->SetTag(tags[i % 4]);
    }
}

void BM_SensorTagScan40Bodies3Queries(benchmark::State& state) {
    bench::CountPhysicsAllocations();
    engine::Runtime runtime;
    auto actor = engine::GameObject::Create("actor")->AddComponent<skarvel::ActorRoot>();
    PlaceBodies();
    runtime.Step(2);
    const auto sensor = actor->GetModule<skarvel::ProximitySensor>();
    const auto callback = skarvel::ProximityCallback::FromFunction<&Receive>();
    sensor->AddQuery(callback, {skarvel::Tags::Crate}, 12.0f);
    sensor->AddQuery(callback, {skarvel::Tags::Rock, skarvel::Tags::Barrel}, 8.0f);
    sensor->AddQuery(callback, {skarvel::Tags::Log}, 10.0f);
    for (int i = 0; i < 3; ++i) sensor->TagScan();  // warm: buffers and tag caches filled
    const size_t before = bench::allocations.load();
    const size_t physicsBefore = bench::physicsAllocations.load();
    for (auto _ : state) sensor->TagScan();
    const auto perScan = [&state](size_t count) {
        return benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
    };
    state.counters["allocs_per_scan"] = perScan(bench::allocations.load() - before);
    state.counters["physics_allocs_per_scan"] = perScan(bench::physicsAllocations.load() - physicsBefore);
    state.counters["colliders"] = static_cast<double>(sensor->ResultCount());
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_SensorTagScan40Bodies3Queries)->Unit(benchmark::kMicrosecond);

// The scan's overlap sphere alone, in the same scene: the part of the scan the physics layer takes.
void BM_OverlapSphereNonAlloc40Bodies(benchmark::State& state) {
    engine::Runtime runtime;
    PlaceBodies();
    runtime.Step(2);
    std::vector<engine::Ref<engine::Collider>> buffer(64);
    int32_t found = 0;
    const size_t before = bench::allocations.load();
    for (auto _ : state) found = engine::Physics::OverlapSphereNonAlloc(engine::Vector3::zero(), 12.0f, buffer);
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["colliders"] = found;
}
BENCHMARK(BM_OverlapSphereNonAlloc40Bodies)->Unit(benchmark::kMicrosecond);

} // namespace
