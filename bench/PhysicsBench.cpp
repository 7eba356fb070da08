// The physics layer against the same world built directly on Bullet: 1,000 boxes and
// spheres settling in a pile, one fixed step per iteration, and the layer's heap
// allocations per step with no script listening to contacts.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr int kBodies = 1000;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 50;

struct Placement {
    float x, y, z;
    bool sphere;
};

// A loose column of bodies above a floor, the same for both worlds.
std::vector<Placement> Pile() {
    std::vector<Placement> pile;
    for (int i = 0; i < kBodies; ++i) {
        const int layer = i / 100;
        const int cell = i % 100;
        pile.push_back({static_cast<float>(cell % 10) * 1.1f - 5.0f + 0.05f * static_cast<float>(layer % 3),
                        0.6f + static_cast<float>(layer) * 1.1f,
                        static_cast<float>(cell / 10) * 1.1f - 5.0f, i % 2 == 1});
    }
    return pile;
}

// The layer: a runtime whose frames run one fixed step each.
class LayerWorld {
public:
    LayerWorld() {
        runtime_ = std::make_unique<engine::Runtime>();
        runtime_->time().fixedDeltaTime = kStep;
        runtime_->time().frameTime = kStep;
        auto floor = engine::GameObject::Create("Floor");
        floor->transform()->set_position({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->set_size({100.0f, 1.0f, 100.0f});
        for (const Placement& p : Pile()) {
            auto object = engine::GameObject::Create(p.sphere ? "Ball" : "Crate");
            object->transform()->set_position({p.x, p.y, p.z});
            if (p.sphere)
                object->AddComponent<engine::SphereCollider>();
            else
                object->AddComponent<engine::BoxCollider>();
            object->AddComponent<engine::Rigidbody>();
        }
    }
    void Step() { runtime_->Step(); }

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

// The same world straight on Bullet, with the layer's solver settings and friction.
class RawWorld {
public:
    RawWorld()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          box_(btVector3(0.5f, 0.5f, 0.5f)), sphere_(0.5f), floorShape_(btVector3(50.0f, 0.5f, 50.0f)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_numIterations = engine::Physics::defaultSolverIterations();
        world_.getSolverInfo().m_restitutionVelocityThreshold = engine::Physics::bounceThreshold();
        // The layer combines two default materials (0.6 each) by their average; Bullet multiplies.
        const btScalar friction = std::sqrt(btScalar(0.6));
        floor_ = std::make_unique<btRigidBody>(0, nullptr, &floorShape_);
        floor_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor_->setFriction(friction);
        world_.addRigidBody(floor_.get());
        for (const Placement& p : Pile()) {
            btCollisionShape* shape = p.sphere ? static_cast<btCollisionShape*>(&sphere_) : &box_;
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            auto body = std::make_unique<btRigidBody>(1, nullptr, shape, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setFriction(friction);
            body->setDamping(0, 1 - std::pow(1 - 0.05f * kStep, 1 / kStep));
            body->setSleepingThresholds(0.1f, 0.1f);
            world_.addRigidBody(body.get());
            bodies_.push_back(std::move(body));
        }
    }
    ~RawWorld() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
        world_.removeRigidBody(floor_.get());
    }
    void Step() { world_.stepSimulation(kStep, 0, kStep); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape box_;
    btSphereShape sphere_;
    btBoxShape floorShape_;
    std::unique_ptr<btRigidBody> floor_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

template <class World>
void Settle(World& world) {
    for (int i = 0; i < kSettleSteps; ++i) world.Step();
}

void BM_PileStepLayer(benchmark::State& state) {
    LayerWorld world;
    Settle(world);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_PileStepLayer)->Unit(benchmark::kMillisecond);

void BM_PileStepBullet(benchmark::State& state) {
    RawWorld world;
    Settle(world);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_PileStepBullet)->Unit(benchmark::kMillisecond);

// The thread's processor time: on a loaded machine wall time also counts the time the
// thread waited for a core.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Both worlds stepped alternately in one run; the counters are the layer's cost over Bullet's,
// in wall time and in the thread's processor time.
void BM_PileStepRatio(benchmark::State& state) {
    LayerWorld layer;
    RawWorld raw;
    Settle(layer);
    Settle(raw);
    using Clock = std::chrono::steady_clock;
    Clock::duration layerTime{};
    Clock::duration rawTime{};
    double layerCpu = 0;
    double rawCpu = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadSeconds();
        const auto start = Clock::now();
        layer.Step();
        const auto middle = Clock::now();
        const double cpuMiddle = ThreadSeconds();
        raw.Step();
        const auto end = Clock::now();
        const double cpuEnd = ThreadSeconds();
        layerTime += middle - start;
        rawTime += end - middle;
        layerCpu += cpuMiddle - cpuStart;
        rawCpu += cpuEnd - cpuMiddle;
    }
    state.counters["layer_over_bullet"] =
        std::chrono::duration<double>(layerTime).count() / std::chrono::duration<double>(rawTime).count();
    state.counters["layer_over_bullet_cpu"] = layerCpu / rawCpu;
}
BENCHMARK(BM_PileStepRatio)->Unit(benchmark::kMillisecond)->Iterations(500);

// Heap allocations of the layer per step once the pile has settled into its contacts.
void BM_PileStepAllocations(benchmark::State& state) {
    LayerWorld world;
    Settle(world);
    const size_t before = bench::allocations.load();
    for (auto _ : state) world.Step();
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PileStepAllocations)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
