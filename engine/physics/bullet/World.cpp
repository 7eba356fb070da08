#include "engine/physics/bullet/World.h"

#include <typeinfo>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/WorldDetail.h"
#include "engine/runtime/Runtime.h"

namespace engine::bullet {

class World::Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const World& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return world_.ShouldCollide(*proxy0, *proxy1);
    }

private:
    const World& world_;
};

World::World() {
    InstallCallbacks();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<IslandSolverWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                    configuration_.get(), &World::IterationsOf, &World::Solved);
    filter_ = std::make_unique<Filter>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders only get new bounds when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    gravity_ = Physics::gravity();
    dynamics_->setGravity(ToBt(gravity_));
}

World::~World() {
    for (JointHandle* joint : joints_) DropConstraint(*joint);
    for (BodyHandle* body : bodies_) Withdraw(*body);
    for (ColliderHandle* collider : colliders_) Withdraw(*collider);
}

// The counts live in the Bullet body, which the solver has at hand: user index 2 holds the
// body's iteration count, user index 3 the count its island was solved with in the last step.
int32_t World::IterationsOf(const btCollisionObject& object) {
    if (static_cast<ObjectKind>(object.getUserIndex()) != ObjectKind::Body) return 1;
    return object.getUserIndex2();
}

void World::Solved(btCollisionObject& object, int32_t iterations) {
    if (static_cast<ObjectKind>(object.getUserIndex()) != ObjectKind::Body) return;
    object.setUserIndex3(iterations);
}

int32_t World::SolvedIterations(const Rigidbody& rigidbody) const {
    const BodyHandle* body = rigidbody.Handle();
    return body && body->inWorld ? body->body->getUserIndex3() : 0;
}

World* World::Find() {
    Runtime* runtime = Runtime::Current();
    PhysicsSystem* physics = runtime ? runtime->FindSystem<PhysicsSystem>() : nullptr;
    IPhysicsWorld* world = physics ? physics->World() : nullptr;
    // World is final: its exact type is the whole test, and reads ask for it at every call.
    return world && typeid(*world) == typeid(World) ? static_cast<World*>(world) : nullptr;
}

void World::PrepareCurrent() {
    if (World* world = Find()) world->Prepare();
}

World& World::Require() {
    if (World* world = Find()) return *world;
    auto world = std::make_unique<World>();
    World& result = *world;
    Runtime::Require().GetSystem<PhysicsSystem>().SetWorld(std::move(world));
    return result;
}

} // namespace engine::bullet
