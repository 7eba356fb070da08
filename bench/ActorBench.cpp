/*
 * Measures three frequent actor operations: the fixed-step pass over many actors, raising an event
 * and looking up a module. Each benchmark builds its scene, does its first-time work, notes the
 * allocation counter and only then enters the timed loop. CountAllocations turns the counter's
 * growth into a figure per iteration.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "actors/events/ActorEventBus.h"
#include "actors/locks/LockChangedEventArgs.h"
#include "actors/locks/LockRegistry.h"
#include "actors/root/ActorRoot.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

// Call it after the timed loop, with a count read just before it: the iteration total is complete
// only then, and anything allocated in between is charged to the loop.
void CountAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}

// The fixed-step callbacks of 1,000 started actors with nothing pending: one pass per iteration.
void BM_FixedStep1000StartedActors(benchmark::State& state) {
    // The runtime comes first in each benchmark, so it outlives the references to the objects made
    // in it.
    engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("actor")->AddComponent<skarvel::ActorRoot>();
    runtime.Step(2);
    auto& fixed = runtime.List(engine::FrameList::FixedUpdate);
    const size_t before = bench::allocations.load();
    // Runs the FixedUpdate list directly, so the rest of the frame is not part of the time.
    for (auto _ : state) fixed.Run([](engine::MonoBehaviour& script) { script.FixedUpdate(); });
    CountAllocations(state, before);
    // The size of the list that was really run, which shows whether the time covers the expected
    // number of scripts.
    state.counters["actors"] = static_cast<double>(fixed.Count());
}
BENCHMARK(BM_FixedStep1000StartedActors)->Unit(benchmark::kMicrosecond);

struct Listener : std::enable_shared_from_this<Listener> {
    void OnChanged(const engine::Box&, const std::shared_ptr<skarvel::LockChangedEventArgs>& args) {
        // Keeps the compiler from dropping the use of the arguments, so each call has some work
        // that stays.
        benchmark::DoNotOptimize(args.get());
        ++calls;
    }
    int calls = 0;
};

// A typed actor-event raise to four listeners.
void BM_ActorEventRaiseFourListeners(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = engine::GameObject::Create("actor")->AddComponent<skarvel::ActorRoot>();
    auto channel = actor->Events->GetEvent<skarvel::LockChangedEventArgs>("Changed");
    // Holds the listeners for the whole benchmark, so they stay alive while the channel calls
    // them.
    std::vector<std::shared_ptr<Listener>> listeners;
    for (int i = 0; i < 4; ++i) {
        listeners.push_back(std::make_shared<Listener>());
        channel->AddHandler(
            engine::EventHandler<skarvel::LockChangedEventArgs>::Bind<&Listener::OnChanged>(listeners.back()));
    }
    const auto args = std::make_shared<skarvel::LockChangedEventArgs>("Key", true, engine::Box());
    const engine::Box sender(actor);
    // One raise outside the timing, so that whatever only the first raise allocates is not
    // counted.
    channel->Invoke(sender, args);
    const size_t before = bench::allocations.load();
    for (auto _ : state) channel->Invoke(sender, args);
    CountAllocations(state, before);
}
BENCHMARK(BM_ActorEventRaiseFourListeners);

// GetModule of a module the actor already has.
void BM_GetModuleExisting(benchmark::State& state) {
    engine::Runtime runtime;
    auto actor = engine::GameObject::Create("actor")->AddComponent<skarvel::ActorRoot>();
    // Asked for once beforehand, so the timed calls find the module already there.
    actor->GetModule<skarvel::LockRegistry>();
    // The plain pointer is fetched once, which leaves the cost of going through the reference out
    // of the loop.
    skarvel::ActorRoot* raw = actor.Get();
    const size_t before = bench::allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(raw->GetModule<skarvel::LockRegistry>());
    CountAllocations(state, before);
}
BENCHMARK(BM_GetModuleExisting);

} // namespace
