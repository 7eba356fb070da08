// One fixed step: what changed is rebuilt, moved transforms teleport their bodies,
// pending forces and moves are applied, Bullet steps, and poses are written back.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/World.h"
#include "engine/physics/bullet/WorldDetail.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TransformWrites.h"

namespace engine::bullet {

namespace {

// Bullet damps by (1 - d)^dt per step; the engine keeps 1 - drag * dt of the velocity.
btScalar DampingFor(float drag, float step) {
    const float keep = std::max(0.0f, 1.0f - drag * step);
    if (keep >= 1.0f) return 0;
    if (keep <= 0.0f || step <= 0.0f) return 1;
    return 1 - std::pow(keep, 1.0f / step);
}

} // namespace

void World::Prepare() {
    if (stepping_) return;
    // A rebuild frees manifolds that queued contact messages may still read.
    contacts_.Complete();
    // The layer matrix changes only through the physics settings, which refilter the world.
    if (!layersRead_) {
        uint32_t ignoredLayers = 0;
        for (uint32_t row : Runtime::Require().IgnoredLayerRows()) ignoredLayers |= row;
        layersIgnored_ = ignoredLayers != 0;
        layersRead_ = true;
    }
    filterColliders_ = layersIgnored_ || !ignoredPairs_.empty();
    // Queries prepare the world again and again: with nothing to rebuild and no transform moved since
    // the last sync, it already matches the scene.
    const uint64_t writes = TransformWriteCount();
    if (!anyDirty_ && changed_.empty() && bodiesSorted_ && writes == syncedTransformWrites_) return;
    ApplyHierarchyChanges();
    if (anyDirty_) {
        anyDirty_ = false;
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i]->dirty) RebuildBody(*bodies_[i]);
        for (size_t i = 0; i < colliders_.size(); ++i) {
            ColliderHandle& collider = *colliders_[i];
            if (!collider.body && (!collider.objectInWorld || collider.shapeDirty)) AddStatic(collider);
        }
        for (JointHandle* joint : joints_) {
            if (joint->broken) continue;
            if (joint->rebuild) RebuildJoint(*joint);
            if (joint->rebuild) anyDirty_ = true;  // still waiting for its bodies
            if (joint->reconfigure && joint->constraint) {
                joint->joint->Configure(*joint);
                joint->reconfigure = false;
                if (joint->body) joint->body->body->activate(true);
            }
        }
    }
    if (!changed_.empty()) ApplyLayerChanges();
    if (!bodiesSorted_) {
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const BodyHandle* a, const BodyHandle* b) { return a->depth < b->depth; });
        bodiesSorted_ = true;
    }
    SyncFromTransforms();
    syncedTransformWrites_ = writes;
}

void World::SyncFromTransforms() {
    for (BodyHandle* body : bodies_) {
        if (!body->inWorld) continue;
        const Transform& transform = TransformOf(*body);
        // At the top of the scene the local pose is the world pose, without building the matrix.
        const bool root = !transform.ParentUnchecked();
        const Vector3 position = root ? transform.localPosition() : transform.position();
        const Quaternion rotation = root ? transform.localRotation() : transform.rotation();
        if (!Same(position, body->syncedPosition) || !Same(rotation, body->syncedRotation))
            Teleport(*body, position, rotation);
    }
    for (ColliderHandle* collider : colliders_) {
        if (collider->body || !collider->objectInWorld) continue;
        const Transform& transform = TransformOf(*collider->collider);
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        if (Same(position, collider->syncedPosition) && Same(rotation, collider->syncedRotation)) continue;
        collider->syncedPosition = position;
        collider->syncedRotation = rotation;
        collider->object->setWorldTransform(Pose(transform.TransformPoint(collider->geometry.center), rotation));
        dynamics_->updateSingleAabb(collider->object.get());
    }
}

void World::ApplyPending(BodyHandle& body, float step) {
    btRigidBody& bt = *body.body;
    bt.setUserIndex3(0);  // not solved until the step solves its island
    if (body.movePending || body.rotatePending) {
        const Transform& transform = TransformOf(body);
        const Vector3 position = body.movePending ? body.movePosition : transform.position();
        const Quaternion rotation = body.rotatePending ? body.moveRotation : transform.rotation();
        const btTransform pose = Pose(position, rotation) * body.centerOfMass;
        // A kinematic body keeps its last pose as the interpolation pose, so the step derives its sweep velocity.
        bt.setWorldTransform(pose);
        if (body.dynamic) bt.setInterpolationWorldTransform(pose);
        body.movedThisStep = true;
        body.movePending = body.rotatePending = false;
        bt.activate(true);
    }
    if (body.forcesPending) {
        body.forcesPending = false;
        const Vector3 impulse = body.impulse + body.forceOverStep * step;
        const Vector3 velocityChange = body.velocityChange + body.accelerationOverStep * step;
        const Vector3 angularImpulse = body.angularImpulse + body.torqueOverStep * step;
        const Vector3 angularChange = body.angularVelocityChange + body.angularAccelerationOverStep * step;
        body.impulse = body.velocityChange = body.forceOverStep = body.accelerationOverStep = Vector3::zero();
        body.angularImpulse = body.torqueOverStep = body.angularVelocityChange = Vector3::zero();
        body.angularAccelerationOverStep = Vector3::zero();
        if (body.dynamic) {
            if (!Same(impulse, Vector3::zero())) bt.applyCentralImpulse(ToBt(impulse));
            if (!Same(velocityChange, Vector3::zero()))
                bt.setLinearVelocity(bt.getLinearVelocity() + ToBt(velocityChange) * bt.getLinearFactor());
            if (!Same(angularImpulse, Vector3::zero())) bt.applyTorqueImpulse(ToBt(angularImpulse));
            if (!Same(angularChange, Vector3::zero()))
                bt.setAngularVelocity(bt.getAngularVelocity() + ToBt(angularChange) * bt.getAngularFactor());
        }
    }
    if (!body.dynamic) return;

    // The damping follows the drags and the step; both change rarely.
    if (body.dampedStep != step) {
        bt.setDamping(DampingFor(body.drag, step), DampingFor(body.angularDrag, step));
        body.dampedStep = step;
    }
    const btScalar maxAngular = std::max(0.0f, body.maxAngularVelocity);
    const btScalar angularSquared = bt.getAngularVelocity().length2();
    // The square test only spares the root; the limit itself is the one on the speed.
    if (angularSquared > maxAngular * maxAngular * btScalar(0.999)) {
        const btScalar angularSpeed = std::sqrt(angularSquared);
        if (angularSpeed > maxAngular) bt.setAngularVelocity(bt.getAngularVelocity() * (maxAngular / angularSpeed));
    }
    body.stepStartVelocity = FromBt(bt.getLinearVelocity());
}

void World::Simulate(float step) {
    lastStep_ = step;
    Prepare();
    const Vector3 gravity = Physics::gravity();
    if (!Same(gravity, gravity_)) {
        gravity_ = gravity;
        dynamics_->setGravity(ToBt(gravity));
        for (BodyHandle* body : bodies_)
            if (body->body) ApplySettings(*body);
    }
    // Each island takes the largest count of its bodies, at least the default (IslandSolverWorld).
    dynamics_->SetMinimumIterations(Physics::defaultSolverIterations());
    btContactSolverInfo& solver = dynamics_->getSolverInfo();
    solver.m_restitutionVelocityThreshold = Physics::bounceThreshold();

    for (BodyHandle* body : bodies_)
        if (body->inWorld) ApplyPending(*body, step);
    for (JointHandle* joint : joints_)
        if (joint->inWorld) joint->joint->BeforeStep(*joint);

    stepping_ = true;
    dynamics_->stepSimulation(step, 0, step);
    stepping_ = false;
    WriteBack();
    contacts_.Gather(*dispatcher_);
    CheckBreaks();
}

void World::WriteBack() {
    // When no transform moved since the last sync, the world matches the scene again after these
    // writes, and the next preparation need not compare every body, unless a body carried others.
    const bool synced = TransformWriteCount() == syncedTransformWrites_;
    bool carried = false;
    for (BodyHandle* body : bodies_) {
        if (!body->inWorld) continue;
        btRigidBody& bt = *body->body;
        if (!body->dynamic) {
            // A kinematic body's velocity is the one its move took in the step.
            body->stepStartVelocity = FromBt(bt.getLinearVelocity());
            if (!body->movedThisStep) continue;
        } else if (!bt.isActive() && !body->movedThisStep) {
            continue;
        }
        body->movedThisStep = false;
        const btTransform pose = body->centred ? bt.getWorldTransform() : bt.getWorldTransform() * body->centerOfMassInverse;
        Transform& transform = TransformOf(*body);
        carried = carried || !transform.ChildObjects().empty();
        const Vector3 position = FromBt(pose.getOrigin());
        const Quaternion rotation = FromBt(pose.getRotation());
        if (!transform.ParentUnchecked()) {
            transform.set_localPosition(position);
            transform.set_localRotation(rotation);
            body->syncedPosition = position;
            body->syncedRotation = rotation;
        } else {
            // Below a parent the stored local pose rounds: remember what reads back.
            transform.set_position(position);
            transform.set_rotation(rotation);
            body->syncedPosition = transform.position();
            body->syncedRotation = transform.rotation();
        }
        if (!body->triggers.empty()) SyncTriggers(*body);
    }
    if (synced && !carried) syncedTransformWrites_ = TransformWriteCount();
}

void World::DispatchTriggers() { contacts_.DispatchTriggers(); }
void World::DispatchCollisions() { contacts_.DispatchCollisions(); }

} // namespace engine::bullet
