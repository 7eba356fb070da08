// Fifty upright creatures pacing over a floor, each with the balance, look, walk and
// airborne controllers, their head tracking a bird: one whole frame (one fixed step) per
// iteration, reported per creature, with the heap allocations of a warm frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "bodies/airborne/AirborneController.h"
#include "bodies/balance/BalanceController.h"
#include "bodies/balance/BodyReference.h"
#include "bodies/ground/GroundContactDetector.h"
#include "bodies/look/LookController.h"
#include "bodies/walk/WalkAnimator.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/tags/TagListSource.h"
#include "tween/host/Tweens.h"

namespace {

// Sets both the size of the scene and the divisor of the per-creature time, so the two cannot
// drift apart.
constexpr int kCreatures = 50;

// Makes a clip that moves two nodes from local height 0 to 0.2 over its first second. The paths
// are names of children under the animated object and must match the parts MakeCreature hangs
// below its model.
engine::Ref<engine::AnimationClip> LegClip(const char* name) {
    auto clip = engine::AnimationClip::Create(name);
    for (const char* path : {"Legs", "Arms"})
        clip->SetCurve(path, engine::Type::Of<engine::Transform>(), "localPosition.y",
                       engine::AnimationCurve::Linear(0, 0, 1, 0.2f));
    return clip;
}

// What the pacing needs for each creature: the body to push, through which the benchmark also
// reaches the other components, and a time offset into the shared wave.
struct Creature {
    engine::Ref<engine::Rigidbody> body;
    float phase;
};

// Builds one creature with its model, head, torso and arm as children. Creatures stand 3 units
// apart along x, from 0 to 147. The box is 1 high and centred at 0.55, so it starts 0.05 above a
// floor whose top is at 0.
Creature MakeCreature(int index) {
    auto object = engine::GameObject::Create("Creature");
    object->transform()->set_position({static_cast<float>(index) * 3.0f, 0.55f, 0.0f});
    // A quarter turn about the vertical lines the body's z axis up with x, the axis it paces
    // along.
    object->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto body = object->AddComponent<engine::Rigidbody>();
    body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
    object->AddComponent<engine::BoxCollider>()->set_size({0.5f, 1.0f, 0.5f});
    object->AddComponent<skarvel::ActorRoot>();
    auto model = engine::GameObject::Create("Model");
    model->transform()->SetParent(object->transform(), false);
    for (const char* part : {"Legs", "Arms"})
        engine::GameObject::Create(part)->transform()->SetParent(model->transform(), false);
    auto animation = model->AddComponent<engine::Animation>();
    // Each name gets its own clip with the same curves. The list must include "run", which the
    // walk animator is given as a choice below.
    for (const char* clip : {skarvel::BodyTexts::WalkClip, "run", skarvel::BodyTexts::IdleClip,
                             skarvel::BodyTexts::AirborneClip, skarvel::BodyTexts::CarryingAirborneClip,
                             skarvel::BodyTexts::LandingClip})
        animation->AddClip(LegClip(clip), clip);
    auto head = engine::GameObject::Create("Head");
    head->transform()->SetParent(object->transform(), false);
    head->transform()->set_localPosition({0.0f, 0.6f, 0.0f});
    engine::GameObject::Create("Eyes")->transform()->SetParent(head->transform(), false);
    head->AddComponent<skarvel::LookController>();
    auto torso = engine::GameObject::Create("Torso");
    torso->transform()->SetParent(object->transform(), false);
    torso->AddComponent<skarvel::BodyReference>();
    auto arm = engine::GameObject::Create("Arm");
    arm->transform()->SetParent(object->transform(), false);
    object->AddComponent<skarvel::BalanceController>()->PrimaryLimb = arm->transform();
    object->AddComponent<skarvel::GroundContactDetector>();
    auto walk = object->AddComponent<skarvel::WalkAnimator>();
    walk->WalkAnimation.Choices.push_back(skarvel::AnimationChoice{true, std::string("run"), 1.0f});
    // Both lists have two entries. Pacing reaches 1.5, which stays under the second threshold of
    // 2.
    walk->SpeedThresholds = {0.0f, 2.0f};
    walk->StepDistances = {0.4f, 0.8f};
    object->AddComponent<skarvel::AirborneController>();
    // Offsets of 0.37 s per creature spread the group over the wave, so in one frame some walk
    // left, some right and some stand, and the load stays even from frame to frame.
    return {body, static_cast<float>(index) * 0.37f};
}

void BM_FiftyUprightCreaturesFrame(benchmark::State& state) {
    bench::CountPhysicsAllocations();
    engine::Runtime runtime;
    // With a frame as long as a fixed step, each Step(1) advances physics by one step; otherwise
    // some frames could hold none or several.
    runtime.time().frameTime = runtime.time().fixedDeltaTime;
    skarvel::Tweens::Configure();
    auto floor = engine::GameObject::Create("Floor");
    // The slab is 1 thick, so its top lies at y = 0. It spans x from -130 to 270, well past the
    // creatures at both ends.
    floor->transform()->set_position({70.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->set_size({400.0f, 1.0f, 4.0f});
    floor->AddComponent<skarvel::TagListSource>()->Tags = {skarvel::BodyTexts::GroundTag};
    auto bird = engine::GameObject::Create("Bird");
    bird->transform()->set_position({70.0f, 6.0f, 0.0f});
    std::vector<Creature> creatures;
    for (int i = 0; i < kCreatures; ++i) creatures.push_back(MakeCreature(i));
    runtime.Step(2);
    for (const Creature& c : creatures)
        c.body->GetComponent<skarvel::ActorRoot>()->GetModule<skarvel::TargetAwareness>()->SetSecondaryTarget(bird);
    // Pacing: each creature walks a second one way, a second the other, and stands between.
    auto frame = [&] {
        const float now = engine::Time::time();
        for (const Creature& c : creatures) {
            // The wave repeats about every 2.09 s. Values within 0.3 of zero mean standing,
            // roughly 0.2 s at each turn; beyond that only the sign counts. A wave of 0.2 gives
            // speed 0, and -0.7 gives -1.5.
            const float wave = std::sin(3.0f * (now + c.phase));
            const float speed = std::abs(wave) < 0.3f ? 0.0f : wave > 0.0f ? 1.5f : -1.5f;
            const engine::Vector3 v = c.body->velocity();
            // The vertical velocity is passed through, so falling and landing stay with physics.
            // Zero on z keeps the creature on the 4-wide floor.
            c.body->set_velocity({speed, v.y, 0.0f});
        }
        runtime.Step(1);
    };
    // Warm: every creature has walked both ways, idled and stepped.
    for (int i = 0; i < 300; ++i) frame();
    const size_t before = bench::allocations.load();
    const size_t physicsBefore = bench::physicsAllocations.load();
    for (auto _ : state) frame();
    // Runs after the loop, when iterations() is final. The division is in floating point, so rare
    // allocations remain visible: 3 over 1000 frames read 0.003.
    const auto perFrame = [&state](size_t count) {
        return benchmark::Counter(static_cast<double>(count) / static_cast<double>(state.iterations()));
    };
    state.counters["allocs_per_frame"] = perFrame(bench::allocations.load() - before);
    state.counters["physics_allocs_per_frame"] = perFrame(bench::physicsAllocations.load() - physicsBefore);
    // Rate and invert together give elapsed time divided by the count, here frames times
    // creatures. A frame of 1000 us reads as 20 us per creature.
    state.counters["us_per_creature"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kCreatures,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    // Counts the creatures walking at the end of the last frame only. It shows that the pacing
    // really drove the walk animators, and it varies with the frame on which the run stops.
    int walking = 0;
    for (const Creature& c : creatures)
        walking += c.body->GetComponent<skarvel::WalkAnimator>()->walk ? 1 : 0;
    state.counters["walkers"] = walking;
}
BENCHMARK(BM_FiftyUprightCreaturesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
