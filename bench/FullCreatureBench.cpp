// One warm creature with every module of the arena's (balance, dodge, sensor, sounds,
// animation, ground, health, hits): its idle clip loops in the idle slot, its sensor scans, and a body it
// watches drifts to and fro in view, never near enough to be dodged. One iteration is 500
// physics steps after 2 s of warm-up, with the heap allocations of every thread over them
// (the audio thread's apart) and the commands started meanwhile, which must be none.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "bodies/animation/AnimationController.h"
#include "bodies/dodge/DodgeController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/events/GameEvents.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/TagListSource.h"
#include "tween/host/Tweens.h"

namespace {

constexpr int kFullCreatureWarmSteps = 100;  // 2 s at the 0.02 s step
constexpr int kFullCreatureMeasuredSteps = 500;
constexpr int32_t kFullCreatureIdleSlot = 17;
constexpr const char* kFullCreatureIdleClip = "Idle";  // the name in resources/animations/CreatureIdle.json

void BM_FullCreatureWarmSteps(benchmark::State& state) {
    bench::CountPhysicsAllocations();
    engine::Runtime runtime;
    runtime.time().frameTime = runtime.time().fixedDeltaTime;
    skarvel::Tweens::Configure();
    // Run from the source root, as the player and the scene tests are.
    engine::ContentFolder::set_Root("content");
    auto floor = engine::GameObject::Create("Floor");
    floor->transform()->set_position({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->set_size({60.0f, 1.0f, 4.0f});
    floor->AddComponent<skarvel::TagListSource>()->Tags = {skarvel::BodyTexts::GroundTag};
    const auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/ArenaCreature");
    if (!prefab) {
        state.SkipWithError("content/resources/prefabs/ArenaCreature.json not found: run from the source root");
        return;
    }
    const auto creature = engine::Object::Instantiate(prefab, engine::Vector3(0.0f, 0.6f, 0.0f),
                                                      engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The watched body drifts 8 to 12 units ahead, slowly: seen and tracked, never a threat.
    const auto dodge = creature->GetComponent<skarvel::DodgeController>();
    const auto tags = dodge ? skarvel::ObjectTags::SplitTags(dodge->WatchedTags) : std::vector<std::string>{};
    if (tags.empty()) {
        state.SkipWithError("the creature has no dodge controller watching a tag");
        return;
    }
    auto drifter = engine::GameObject::Create("Drifter");
    drifter->transform()->set_position({10.0f, 1.5f, 0.0f});
    drifter->AddComponent<engine::SphereCollider>()->set_radius(0.4f);
    auto drifterBody = drifter->AddComponent<engine::Rigidbody>();
    drifterBody->set_useGravity(false);
    drifter->AddComponent<skarvel::TaggedObject>()->SetTag(tags[0]);

    int commands = 0;
    const auto counter = engine::EventHandler<engine::EventArgs>::FromFunction(
        [&commands](const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { ++commands; });
    skarvel::GameEvents::Bus().Subscribe<engine::EventArgs>(skarvel::GameEvents::kCommandStarted, counter, true);
    auto step = [&] {
        const float phase = std::sin(0.8f * engine::Time::time());
        drifterBody->set_velocity({2.0f * phase, 0.0f, 0.0f});
        runtime.Step(1);
    };
    // The controller stops the model's clips when it starts: idle loops once it is played in its slot.
    step();
    const auto animations = creature->GetComponent<skarvel::ActorRoot>()->GetModule<skarvel::AnimationController>();
    const auto idle = animations->PlayWithMode(
        skarvel::AnimationChoiceList::Single(kFullCreatureIdleSlot, kFullCreatureIdleClip), true);
    if (!idle || !idle->Current) {
        state.SkipWithError("the creature's model has no idle clip");
        return;
    }
    for (int i = 1; i < kFullCreatureWarmSteps; ++i) step();
    const float idleTimeBefore = idle->Current->time();
    bench::watchedThread.store(runtime.GetSystem<engine::AudioSystem>().AudioThreadId());
    const size_t before = bench::allocations.load();
    const size_t physicsBefore = bench::physicsAllocations.load();
    const size_t watchedBefore = bench::watchedThreadAllocations.load();
    const int commandsBefore = commands;
    for (auto _ : state)
        for (int i = 0; i < kFullCreatureMeasuredSteps; ++i) step();
    const double runs = static_cast<double>(state.iterations());
    state.counters["allocs_per_500_steps"] =
        benchmark::Counter(static_cast<double>(bench::allocations.load() - before) / runs);
    state.counters["physics_allocs"] =
        benchmark::Counter(static_cast<double>(bench::physicsAllocations.load() - physicsBefore) / runs);
    state.counters["audio_thread_allocs"] =
        benchmark::Counter(static_cast<double>(bench::watchedThreadAllocations.load() - watchedBefore) / runs);
    state.counters["commands"] = commands - commandsBefore;
    state.counters["tracked"] = dodge->TrackedCount();
    // Seconds the idle clip ran over the measured steps (10 per run when it loops at speed 1).
    state.counters["idle_seconds"] = (idle->Current->time() - idleTimeBefore) / runs;
    state.counters["idle_weight"] = idle->Current->weight();
    state.counters["us_per_step"] = benchmark::Counter(runs * kFullCreatureMeasuredSteps, benchmark::Counter::kIsRate |
                                                          benchmark::Counter::kInvert,
                                                      benchmark::Counter::OneK::kIs1000);
    bench::watchedThread.store({});
    skarvel::GameEvents::Bus().Subscribe<engine::EventArgs>(skarvel::GameEvents::kCommandStarted, counter, false);
}
BENCHMARK(BM_FullCreatureWarmSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
