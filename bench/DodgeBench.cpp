// The dodge controller's fixed step with ten tracked crates in sight and two reactions,
// none of whose zones the crates reach, so every step weighs every crate for both, with
// its heap allocations.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "actors/commands/CommandHandler.h"
#include "actors/root/ActorRoot.h"
#include "bodies/dodge/DodgeController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/Tags.h"

namespace {

// Begins and completes its request within Execute, so a reaction that did fire would leave no
// request running into later steps.
class Reaction : public skarvel::CommandHandler {
public:
    using CommandHandler::CommandHandler;
    void Execute(const std::shared_ptr<skarvel::Request>& request) override {
        Begin(request);
        Complete(request);
    }
};

// Registers a handler with the actor and returns a reaction that refers to it by the same word.
// The text is the only link made here between the two, so both must be set from one value. The
// reactions share their zones and differ in word and lead time.
std::shared_ptr<skarvel::DodgeController::Reaction> Configure(const engine::Ref<skarvel::ActorRoot>& actor,
                                                             const std::string& word, float lead) {
    auto handler = std::make_shared<Reaction>(actor, engine::Ref<skarvel::ActorPart>());
    handler->set_Name(word);
    actor->AddAction(handler);
    auto reaction = std::make_shared<skarvel::DodgeController::Reaction>();
    reaction->Command = word;
    reaction->LeadTime = lead;
    reaction->Zones = {{{1.0f, 0.0f, 0.0f}, 1.0f}, {{0.0f, 2.0f, 0.0f}, 1.0f}};
    return reaction;
}

void BM_DodgeFixedStepTenBodies(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.time().frameTime = runtime.time().fixedDeltaTime;
    auto creature = engine::GameObject::Create("Dodger");
    // Nothing holds the creature up in this scene, so gravity is off to keep it at its starting
    // place.
    creature->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    auto actor = creature->AddComponent<skarvel::ActorRoot>();
    auto dodge = creature->AddComponent<skarvel::DodgeController>();
    dodge->WatchedTags = skarvel::Tags::Crate;
    dodge->Sensor->TargetCandidate = true;
    // A braced list is evaluated from left to right, so "duck" is registered with the actor before
    // "jump".
    dodge->Reactions = {Configure(actor, "duck", 0.2f), Configure(actor, "jump", 0.5f)};
    for (int i = 0; i < 10; ++i) {
        auto crate = engine::GameObject::Create("Crate" + std::to_string(i));
        // Spread over both sides and above, drifting slowly enough never to be predicted near.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        // Even crates go to the right and odd ones to the left, at three heights: crate 0 at x =
        // 8, y = 0, crate 5 at x = -13, y = 2.
        crate->transform()->set_position({side * (8.0f + static_cast<float>(i)), static_cast<float>(i % 3), 0.0f});
        crate->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
        auto body = crate->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        // The sign turns each crate towards the creature. At 0.5 per second the nearest covers
        // only 0.25 units within the longer lead time of 0.5 s, out of a distance of about 8.
        body->set_velocity({-side * 0.5f, 0.1f, 0.0f});
        crate->AddComponent<skarvel::TaggedObject>()->SetTag(skarvel::Tags::Crate);
    }
    runtime.Step(5);
    dodge->FixedUpdate();
    // The loop calls the controller without stepping the runtime, so the crates stay where the
    // five steps left them. Every iteration weighs the same scene, however many there are.
    const size_t before = bench::allocations.load();
    for (auto _ : state) {
        dodge->FixedUpdate();
        benchmark::DoNotOptimize(dodge->lastOwnVelocity);
    }
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    // Reads 10 when all crates are tracked. A lower figure means less work per step, and times
    // from such a run cannot be compared with a full one.
    state.counters["tracked"] = dodge->TrackedCount();
    state.counters["reactions"] = static_cast<double>(dodge->reactionList.size());
}
BENCHMARK(BM_DodgeFixedStepTenBodies)->Unit(benchmark::kMicrosecond);

} // namespace
