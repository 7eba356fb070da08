#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "AllocationCounter.h"
#include "actions/attack/AttackAction.h"
#include "actions/attack/ImpulseModule.h"
#include "actors/root/ActorRoot.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

// An actor facing right with ten small bodies inside its default strike spheres.
struct StrikeScene {
    engine::Runtime runtime;
    engine::Ref<skarvel::ActorRoot> actor;
    std::shared_ptr<skarvel::ImpulseModule> impulse;
    skarvel::ImpulseModule::Spheres spheres;

    StrikeScene() {
        auto object = engine::GameObject::Create("actor");
        object->SetActive(false);
        object->transform()->set_eulerAngles({0.0f, 90.0f, 0.0f});
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        object->AddComponent<engine::BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
        actor = object->AddComponent<skarvel::ActorRoot>();
        auto attack = object->AddComponent<skarvel::AttackAction>();
        object->SetActive(true);
        for (int i = 0; i < 10; ++i) {
            auto body = engine::GameObject::Create("body" + std::to_string(i));
            body->transform()->set_position({0.6f + 0.05f * static_cast<float>(i), 0.4f - 0.08f * static_cast<float>(i), 0.0f});
            body->AddComponent<engine::SphereCollider>()->set_radius(0.05f);
            body->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        }
        runtime.Step(2);
        impulse = actor->GetModule<skarvel::ImpulseModule>();
        spheres = attack->get_HitSpheres();
    }
};

// One strike of the three default spheres over ten bodies, with the attack's hit set and list;
// argument 1 sends the default hit code (the router keeps a throttle record per target), 0 a signal,
// 2 no code at all, which leaves the strike's own cost without the router's.
void BM_AttackStrikeTenBodies(benchmark::State& state) {
    const int32_t codes[] = {0x8000000 | 0x8FC, 0x4008FC, 0};
    const int32_t code = codes[state.range(0)];
    StrikeScene scene;
    skarvel::ImpulseModule::ObjectSet hitSet;
    skarvel::ImpulseModule::ObjectList hits;
    hitSet.reserve(64);
    hits.reserve(64);
    int found = 0;
    const auto strike = [&] {
        hitSet.clear();
        hits.clear();
        scene.impulse->ApplyAreaImpulse(code, scene.spheres, &hitSet, true, &hits, false, 100.0f,
                                        {1.0f, 0.3f, 0.0f});
        found = static_cast<int>(hits.size());
    };
    strike();
    const size_t before = bench::allocations.load();
    for (auto _ : state) strike();
    state.counters["allocs_per_strike"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["bodies"] = found;
}
BENCHMARK(BM_AttackStrikeTenBodies)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
