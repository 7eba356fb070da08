// The physics-object registry's fixed step over 1,000 awake dynamic objects with impact
// tables, speed drag, plane lock and facing, rolling on the play plane, and its heap
// allocations per step.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/physics/PhysicsObject.h"
#include "framework/physics/PhysicsObjectRegistry.h"

namespace {

constexpr int kObjects = 1000;

class GuardedObjects {
public:
    GuardedObjects() {
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->time().frameTime = runtime_->time().fixedDeltaTime;
        for (int i = 0; i < kObjects; ++i) {
            auto object = engine::GameObject::Create("Prop");
            // Spread out so that nothing touches: every body keeps its velocity and stays awake.
            object->transform()->set_position({static_cast<float>(i % 40) * 3.0f, static_cast<float>(i / 40) * 3.0f, 0.0f});
            object->AddComponent<engine::BoxCollider>();
            auto body = object->AddComponent<engine::Rigidbody>();
            body->set_useGravity(false);
            body->set_velocity({3.0f, 0.0f, 0.0f});
            // Rolling on the play plane, as props do.
            body->set_angularVelocity({0.0f, 0.0f, 2.0f});
            auto physics = object->AddComponent<skarvel::PhysicsObject>();
            physics->Impacts = {{2.0f, 0x200064}, {5.0f, 0x4004B0}, {9.0f, 0x2001FA4}};
            physics->DragSpeed = 5.0f;
            physics->LockPlane = true;
            physics->KeepFacing = true;
        }
        runtime_->Step(3);
        registry_ = skarvel::PhysicsObjectRegistry::Instance();
    }
    void Step() { registry_->FixedUpdate(); }
    void StepWorld() { runtime_->Step(); }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Ref<skarvel::PhysicsObjectRegistry> registry_;
};

void BM_PhysicsObjectRegistryStep(benchmark::State& state) {
    GuardedObjects objects;
    // Some steps of rolling first, so the poses are the world's and not the set-up's.
    for (int i = 0; i < 20; ++i) objects.StepWorld();
    objects.Step();
    const size_t before = bench::allocations.load();
    for (auto _ : state) objects.Step();
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsObjectRegistryStep)->Unit(benchmark::kMicrosecond);

} // namespace
