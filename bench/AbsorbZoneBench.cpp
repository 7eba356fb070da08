/*
 * Times AbsorbZone::HandleStay for a body that stays in the zone after it has been handled once.
 * The three benchmarks share one fixture and one timing loop and differ only in the body's tag,
 * which picks the path taken. Each also reports the heap allocations per call.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "core/physics/PhysicsEventArgs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/tags/TagListSource.h"
#include "world/WorldWords.h"
#include "world/absorb/AbsorbZone.h"

namespace {

// A falling crate and one body in its zone, dealt with once before the timing starts.
struct FallingCrate {
    // Declared first, so it exists before the scene objects are made and is destroyed after the
    // references below.
    engine::Runtime runtime;
    engine::Ref<skarvel::AbsorbZone> absorb;
    std::shared_ptr<skarvel::PhysicsEventArgs> args;

    explicit FallingCrate(const char* tag) {
        auto crate = engine::GameObject::Create("crate");
        // Kept inactive while it is put together, so the zone component has its trigger assigned
        // by the time the crate is activated.
        crate->SetActive(false);
        crate->AddComponent<engine::BoxCollider>();
        crate->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        auto zone = engine::GameObject::Create("zone");
        zone->transform()->SetParent(crate->transform(), false);
        auto trigger = zone->AddComponent<engine::BoxCollider>();
        trigger->set_isTrigger(true);
        absorb = crate->AddComponent<skarvel::AbsorbZone>();
        absorb->Zone = trigger;
        crate->SetActive(true);

        auto object = engine::GameObject::Create("body");
        // Placed well away from the crate, with gravity off for both, so the stay calls come from
        // the hand-made arguments and not from a real overlap.
        object->transform()->set_position({10.0f, 0.0f, 0.0f});
        if (tag) object->AddComponent<skarvel::TagListSource>()->Tags = {tag};
        auto collider = object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        runtime.Step(2);
        // Forced by hand, and only after the two steps, so they do not run with the crate already
        // falling.
        absorb->State = skarvel::AbsorbZone::kFalling;
        args = std::make_shared<skarvel::PhysicsEventArgs>(engine::Ref<engine::Collider>(collider));
        // The first call does the one-time work on the body; the timed calls then meet the state
        // it leaves behind.
        absorb->HandleStay(engine::Box(), args);
    }
};

void HandleStay(benchmark::State& state, const char* tag) {
    FallingCrate crate(tag);
    auto* absorb = crate.absorb.Get();
    const engine::Box sender;
    // Read after the fixture is built, so its allocations are left out. The difference is shared
    // out over the iterations: 500 allocations in 1,000 calls would show as 0.5.
    const size_t before = bench::allocations.load();
    for (auto _ : state) absorb->HandleStay(sender, crate.args);
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// A loose prop absorbed on the first call.
void BM_AbsorbZoneHandleStayAbsorbed(benchmark::State& state) { HandleStay(state, nullptr); }
BENCHMARK(BM_AbsorbZoneHandleStayAbsorbed);

// A pass-through body let through the shell on the first call.
void BM_AbsorbZoneHandleStayPassedThrough(benchmark::State& state) { HandleStay(state, skarvel::WorldWords::PassThroughTag); }
BENCHMARK(BM_AbsorbZoneHandleStayPassedThrough);

// A chain link, ignored by its tag on every call.
void BM_AbsorbZoneHandleStayLink(benchmark::State& state) { HandleStay(state, skarvel::WorldWords::LinkTag); }
BENCHMARK(BM_AbsorbZoneHandleStayLink);

} // namespace
