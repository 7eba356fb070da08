/*
 * Times one fixed step of a ground probe, a timed probe and a contact recoil on each of a hundred
 * actors, and reports heap allocations per step and time per actor. The constructor builds the
 * scene and steps the runtime; after that the components' fixed updates are called by hand, so the
 * measured loop contains no physics simulation. One benchmark keeps the probes' default intervals,
 * the other makes both negative to force a cast on each pass.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "actions/probes/ContactRecoil.h"
#include "actions/probes/GroundProbe.h"
#include "actions/probes/TimedProbe.h"
#include "actors/root/ActorRoot.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

// A hundred actors in a row on one floor, each before its own wall, with a ground
// probe, a timed probe looking at the wall and a recoil listening to it.
struct ProbedCrowd {
    static constexpr int kActors = 100;
    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the references below.
    engine::Runtime runtime;
    std::vector<engine::Ref<skarvel::GroundProbe>> ground;
    std::vector<engine::Ref<skarvel::TimedProbe>> timed;
    std::vector<engine::Ref<skarvel::ContactRecoil>> recoil;

    ProbedCrowd() {
        auto floor = engine::GameObject::Create("floor");
        floor->transform()->set_position({0.0f, -0.5f, 0.0f});
        // The top face lies at y = 0 and the floor spans x from -500 to 500, which covers the last
        // actor at 495 and its wall at 497.
        floor->AddComponent<engine::BoxCollider>()->set_size({1000.0f, 1.0f, 4.0f});
        for (int i = 0; i < kActors; ++i) {
            const float x = 5.0f * static_cast<float>(i);
            auto wall = engine::GameObject::Create("wall" + std::to_string(i));
            // Two units ahead is inside the timed probe's length of 3, while the next actor stands
            // 5 units away, so each probe meets its own wall first.
            wall->transform()->set_position({x + 2.0f, 1.0f, 0.0f});
            wall->AddComponent<engine::BoxCollider>();
            auto object = engine::GameObject::Create("actor" + std::to_string(i));
            // Inactive until the tags, direction, length and range are set, so activation finds
            // the components fully configured.
            object->SetActive(false);
            object->transform()->set_position({x, 0.5f, 0.0f});
            object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
            object->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
            object->AddComponent<skarvel::ActorRoot>();
            ground.push_back(object->AddComponent<skarvel::GroundProbe>());
            auto probe = object->AddComponent<skarvel::TimedProbe>();
            probe->ProbeTag = "ahead";
            probe->Direction = {1.0f, 0.0f};
            probe->Length = 3.0f;
            timed.push_back(probe);
            auto brake = object->AddComponent<skarvel::ContactRecoil>();
            brake->ProbeTag = "ahead";
            brake->AccelerationRange = std::make_shared<skarvel::FloatRange>(0.0f, 100.0f);
            recoil.push_back(brake);
            object->SetActive(true);
        }
        runtime.Step(3);
    }

    // The constructor pushes one entry to each vector per actor, so index i names parts of the
    // same actor. The recoil runs after the probe it listens to.
    void StepAll() {
        for (int i = 0; i < kActors; ++i) {
            ground[i]->FixedUpdate();
            timed[i]->FixedUpdate();
            recoil[i]->FixedUpdate();
        }
    }
};

void Report(benchmark::State& state, size_t before) {
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    // Seconds per actor and step.
    state.counters["per_actor"] = benchmark::Counter(
        ProbedCrowd::kActors, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// At rest between probes: every component only checks its clock.
void BM_ProbesAtRest(benchmark::State& state) {
    ProbedCrowd crowd;
    crowd.StepAll();
    const size_t before = bench::allocations.load();
    for (auto _ : state) crowd.StepAll();
    Report(state, before);
}
BENCHMARK(BM_ProbesAtRest)->Unit(benchmark::kMicrosecond);

// Both probes cast on every step; the timed probe hits its wall, the recoil brakes.
void BM_ProbesCasting(benchmark::State& state) {
    ProbedCrowd crowd;
    for (int i = 0; i < ProbedCrowd::kActors; ++i) {
        // The runtime is not stepped in the loop, so no game time passes between passes; a
        // negative interval is exceeded even by zero elapsed time.
        crowd.ground[i]->MaxProbeInterval = -1.0f;
        crowd.timed[i]->Interval = -1.0f;
        crowd.ground[i]->transform()->GetComponent<engine::Rigidbody>()->set_velocity({1.0f, 0.0f, 0.0f});
    }
    crowd.StepAll();
    crowd.StepAll();
    const size_t before = bench::allocations.load();
    for (auto _ : state) crowd.StepAll();
    Report(state, before);
}
BENCHMARK(BM_ProbesCasting)->Unit(benchmark::kMicrosecond);

} // namespace
