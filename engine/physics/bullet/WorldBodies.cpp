// Rigid bodies in the world: gathering their colliders, mass properties and settings,
// and teleports from their transforms.

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/World.h"
#include "engine/physics/bullet/WorldDetail.h"

namespace engine::bullet {

namespace {

// Gives each solid its share of the body's mass, so only the ratios between results matter. The
// collider must already have a shape, because the fallback reads its bounds.
btScalar Volume(const ColliderHandle& collider) {
    switch (collider.geometry.kind) {
        case ColliderShape::Kind::Box:
            return 8 * collider.halfExtents.x() * collider.halfExtents.y() * collider.halfExtents.z();
        case ColliderShape::Kind::Sphere: return btScalar(4.18879) * collider.radius * collider.radius * collider.radius;
        case ColliderShape::Kind::Capsule: {
            const btScalar r = collider.radius;
            // A cylinder of length 2 * halfSegment plus the two end caps, which make one full
            // sphere. With r = 0.5 and halfSegment = 0.5 this is about 0.785 + 0.524 = 1.309.
            return SIMD_PI * r * r * (2 * collider.halfSegment) + btScalar(4.18879) * r * r * r;
        }
        // Other kinds count as the box around the shape at the identity pose, so a mesh that fills
        // little of its bounds weighs more than its true volume would give.
        default: {
            btVector3 min, max;
            collider.shape->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 size = max - min;
            return size.x() * size.y() * size.z();
        }
    }
}

// Counts the transforms above the component's own: 0 for a root object, 2 for a grandchild.
int32_t DepthOf(const Component& component) {
    int32_t depth = 0;
    for (const Transform* at = TransformOf(component).ParentUnchecked(); at; at = at->ParentUnchecked()) ++depth;
    return depth;
}

} // namespace

// Does nothing for a body outside the world, so rebuilds and removals can both call it. The
// contact tracker completes first because Bullet frees the contact manifolds of the body's pairs
// when the body is removed.
void World::Withdraw(BodyHandle& body) {
    if (!body.inWorld) return;
    contacts_.Complete();
    dynamics_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

// Only creates the handle and takes over colliders; the Bullet body itself is made later by
// RebuildBody. A second call for the same component returns at once.
void World::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.handle_) return;
    rigidbody.handle_ = std::make_unique<BodyHandle>();
    BodyHandle& body = *rigidbody.handle_;
    body.rigidbody = &rigidbody;
    body.id = rigidbody.GetInstanceID();
    body.object = rigidbody.OwnerUnchecked();
    bodies_.push_back(&body);
    bodiesSorted_ = false;
    anyDirty_ = true;
    // Gather the colliders of the object and of the children without a body of their own.
    std::vector<ColliderHandle*> gathered;
    // A descendant with a body of its own ends the walk there, since its whole subtree belongs to
    // that body. The root is exempt from the test because it carries the body being added.
    std::function<void(GameObject&, bool)> visit = [&](GameObject& object, bool root) {
        if (!root && BodyOn(object)) return;
        for (const auto& component : object.ComponentsUnchecked())
            if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->handle_)
                gathered.push_back(collider->handle_.get());
        for (const auto& child : object.TransformUnchecked().ChildObjects()) visit(*child, false);
    };
    visit(*rigidbody.OwnerUnchecked(), true);
    // Colliders move only after the walk is complete, each leaving its former place before it
    // joins this body.
    for (ColliderHandle* collider : gathered) {
        Detach(*collider);
        AttachTo(*collider, &body);
    }
    // No joint handle can point at a body this new, so the affected ones cannot be picked by
    // comparing pointers as RebuildBody does; all are rebuilt.
    for (JointHandle* joint : joints_) joint->rebuild = true;
}

void World::RemoveBody(Rigidbody& rigidbody) {
    if (!rigidbody.handle_) return;
    // The component loses its handle at once, while the local owner keeps it alive until the
    // function returns. By then no joint or collider may still refer to it.
    std::unique_ptr<BodyHandle> owned = std::move(rigidbody.handle_);
    BodyHandle& body = *owned;
    // Saves the motion in the component, where RebuildBody reads it when it creates a new Bullet
    // body for a later handle.
    if (body.body) {
        rigidbody.velocity_ = FromBt(body.body->getLinearVelocity());
        rigidbody.angularVelocity_ = FromBt(body.body->getAngularVelocity());
    }
    // Constraints go before the body is withdrawn, as a Bullet constraint refers directly to its
    // rigid bodies. Both ends are cleared even when only one of them is this body.
    for (JointHandle* joint : joints_)
        if (joint->body == &body || joint->connected == &body) {
            DropConstraint(*joint);
            joint->body = nullptr;
            joint->connected = nullptr;
            joint->rebuild = true;
        }
    Withdraw(body);
    // A copy, so the loop below does not depend on what Detach does to the body's own lists.
    std::vector<ColliderHandle*> members = body.solids;
    members.insert(members.end(), body.triggers.begin(), body.triggers.end());
    std::erase(bodies_, &body);
    for (ColliderHandle* collider : members) {
        Detach(*collider);
        collider->shapeDirty = true;  // a concave mesh may become itself again
        // The body is looked up again now that this one is out of the list and off its component:
        // the collider joins a body above it or becomes static.
        AttachTo(*collider, BodyFor(*collider->collider));
    }
    anyDirty_ = true;
}

// Only marks the body, so several changes before the next preparation cost one rebuild.
void World::BodyChanged(Rigidbody& rigidbody) {
    BodyHandle* body = rigidbody.handle_.get();
    if (!body) return;
    body->dirty = true;
    anyDirty_ = true;
}

void World::BodyParentChanged(Rigidbody& rigidbody) {
    BodyHandle* body = rigidbody.handle_.get();
    if (!body) return;
    body->depth = DepthOf(rigidbody);
    bodiesSorted_ = false;
}

// Withdraws the body, sorts its members into solids and triggers, derives the mass frame, then
// places everything again from the transform. An existing btRigidBody is reused, which lets a
// dynamic body keep its velocity across rebuilds.
void World::RebuildBody(BodyHandle& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = TransformOf(rigidbody);
    Withdraw(body);
    // Trigger objects leave before the regrouping, so a collider that has turned solid does not
    // keep its own object in the world.
    for (ColliderHandle* collider : body.triggers) Withdraw(*collider);

    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    const Quaternion inverseRotation = Quaternion::Inverse(rotation);
    std::vector<ColliderHandle*> members = body.solids;
    members.insert(members.end(), body.triggers.begin(), body.triggers.end());
    body.solids.clear();
    body.triggers.clear();
    body.below.clear();
    for (ColliderHandle* collider : members) {
        const Transform& at = TransformOf(*collider->collider);
        if (collider->shapeDirty || !Same(collider->scale, at.lossyScale())) BuildShape(*collider);
        collider->trigger = collider->collider->isTrigger_;
        collider->childIndex = -1;
        const Vector3 center = at.TransformPoint(collider->geometry.center);
        // Only position and rotation are taken out, so offsets stay in world lengths and the scale
        // lives in the shape. For an unrotated body at (2,0,0), a collider centre at (3,1,0)
        // becomes (1,1,0).
        collider->inBodyTransform = Pose(inverseRotation * (center - position), inverseRotation * at.rotation());
        if (&at != &transform) {
            collider->inBodyLocal = PoseBelow(at, transform);
            body.below.push_back(collider);
        }
        // Shapeless colliders (a mesh collider without a mesh) stay members but take no part.
        if (!collider->shape) {
            body.triggers.push_back(collider);
            continue;
        }
        (collider->trigger ? body.triggers : body.solids).push_back(collider);
    }
    // Shapeless members were parked with the triggers; they have no object to place.

    // Mass properties: volume shares of the mass, centre and axes of inertia from the shapes.
    const btScalar mass = std::max(rigidbody.mass_, 1e-7f);
    btTransform centerOfMass = btTransform::getIdentity();
    // This value stays in use when the body has no solids: a mass of 2 then gives an inertia of
    // (2,2,2).
    btVector3 inertia(mass, mass, mass);
    // An existing btRigidBody may point at this compound until setCollisionShape below, so it must
    // stay out of the world in between.
    body.compound.reset();
    btCollisionShape* shape = nullptr;
    if (body.solids.size() == 1) {
        ColliderHandle& only = *body.solids[0];
        only.shape->calculateLocalInertia(mass, inertia);
        centerOfMass = only.inBodyTransform;
    } else if (body.solids.size() > 1) {
        auto compound = std::make_unique<btCompoundShape>(body.solids.size() > 8);
        std::vector<btScalar> masses;
        btScalar total = 0;
        for (ColliderHandle* collider : body.solids) total += Volume(*collider);
        for (ColliderHandle* collider : body.solids) {
            compound->addChildShape(collider->inBodyTransform, collider->shape.get());
            // With mass 10 and volumes 1 and 3, the children get 2.5 and 7.5. When no child has
            // volume, the mass is split evenly instead of dividing by zero.
            masses.push_back(total > 0 ? mass * Volume(*collider) / total
                                       : mass / static_cast<btScalar>(body.solids.size()));
        }
        compound->calculatePrincipalAxisTransform(masses.data(), centerOfMass, inertia);
        body.compound = std::move(compound);
    }
    // A custom centre replaces the origin only; the axes and inertia stay as computed from the
    // shapes unless custom inertia replaces them too.
    if (rigidbody.customCenterOfMass_) centerOfMass.setOrigin(ToBt(rigidbody.centerOfMass_));
    if (rigidbody.customInertia_) {
        centerOfMass.setRotation(ToBt(rigidbody.inertiaTensorRotation_));
        inertia = ToBt(rigidbody.inertiaTensor_);
    }
    body.centerOfMass = centerOfMass;
    const btTransform toCom = centerOfMass.inverse();
    body.centerOfMassInverse = toCom;
    body.centred = centerOfMass == btTransform::getIdentity();
    // Bullet puts a body's origin at its centre of mass, so the solids are moved into that frame.
    // childIndex must equal both the place in solids and the compound's child number, because
    // ColliderOf maps a hit back through it. Bounds are recalculated once after the loop.
    for (size_t i = 0; i < body.solids.size(); ++i) {
        ColliderHandle& collider = *body.solids[i];
        collider.inBodyCom = toCom * collider.inBodyTransform;
        collider.childIndex = static_cast<int32_t>(i);
        if (body.compound) body.compound->updateChildTransform(static_cast<int>(i), collider.inBodyCom, false);
    }
    if (body.compound) body.compound->recalculateLocalAabb();
    if (body.solids.size() == 1) {
        const btTransform& local = body.solids[0]->inBodyCom;
        // The shape can be used directly only if it sits at the centre of mass. A lone collider at
        // (0,1,0) does by default, but a custom centre at the origin leaves it 1 off and needs a
        // one-child compound. The absolute value accepts w near -1, which is the same rotation.
        const bool centred = local.getOrigin().length2() < btScalar(1e-12) &&
                             std::fabs(std::fabs(local.getRotation().w()) - 1) < btScalar(1e-7);
        if (centred) {
            shape = body.solids[0]->shape.get();
        } else {
            body.compound = std::make_unique<btCompoundShape>(false);
            body.compound->addChildShape(local, body.solids[0]->shape.get());
        }
    }
    if (body.compound) shape = body.compound.get();
    body.sole = !body.compound && !body.solids.empty() ? body.solids[0] : nullptr;
    body.soleId = body.sole ? body.sole->id : 0;
    if (!shape) {
        if (!body.empty) body.empty = std::make_unique<btEmptyShape>();
        shape = body.empty.get();
    }

    if (!body.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setLinearVelocity(ToBt(rigidbody.velocity_));
        body.body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    } else {
        body.body->setCollisionShape(shape);
    }
    btRigidBody& bt = *body.body;
    bt.setUserPointer(&body);
    bt.setUserIndex(static_cast<int>(ObjectKind::Body));
    // The callback flag is cleared and set again only if a solid has a material, so a removed
    // material does not linger.
    int flags = bt.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    for (const ColliderHandle* collider : body.solids)
        if (collider->collider->material_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    bt.setFriction(kDefaultFriction);
    bt.setRestitution(0);
    if (rigidbody.isKinematic_) {
        bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setMassProps(0, btVector3(0, 0, 0));
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
        bt.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bt.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setMassProps(mass, inertia);
        // Only the state left by a kinematic phase is replaced, so a sleeping body stays asleep.
        // It has to be forced, since setActivationState ignores a body in DISABLE_DEACTIVATION.
        if (bt.getActivationState() == DISABLE_DEACTIVATION) bt.forceActivationState(ACTIVE_TAG);
    }
    bt.updateInertiaTensor();
    const btTransform pose = Pose(position, rotation) * centerOfMass;
    bt.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the step between the interpolation pose and
    // the current one; leaving the old pose here would turn the placement into motion.
    bt.setInterpolationWorldTransform(pose);
    bt.setInterpolationLinearVelocity(bt.getLinearVelocity());
    bt.setInterpolationAngularVelocity(bt.getAngularVelocity());
    body.dynamic = !rigidbody.isKinematic_;
    body.detectCollisions = rigidbody.detectCollisions_;
    dynamics_->addRigidBody(&bt, GroupOf(&body, false, body.solids.size() == 1), -1);
    body.inWorld = true;
    // Has to follow addRigidBody, which gives dynamic bodies the world's gravity, and
    // setMassProps, since Bullet stores gravity as a force scaled by mass.
    ApplySettings(body);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    body.depth = DepthOf(rigidbody);
    body.dirty = false;
    bodiesSorted_ = false;

    for (ColliderHandle* collider : body.triggers) {
        if (!collider->shape) continue;
        if (!collider->object) collider->object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *collider->object;
        object.setCollisionShape(collider->shape.get());
        object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.setUserPointer(collider);
        object.setUserIndex(static_cast<int>(ObjectKind::Collider));
        // Bullet skips a pair when both objects are inactive, so an always active trigger keeps
        // its overlaps with sleeping bodies.
        object.forceActivationState(DISABLE_DEACTIVATION);
        object.setWorldTransform(Pose(position, rotation) * collider->inBodyTransform);
        dynamics_->addCollisionObject(&object, GroupOf(&body, true, true), -1);
        collider->objectInWorld = true;
    }
    // Constraint frames are relative to the centre of mass, which may just have moved.
    for (JointHandle* joint : joints_)
        if (joint->body == &body || joint->connected == &body) joint->rebuild = true;
}

void World::ApplySettings(BodyHandle& body) {
    if (!body.body) return;
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bt = *body.body;
    bt.setUserIndex2(rigidbody.solverIterations_);
    body.drag = rigidbody.drag_;
    body.angularDrag = rigidbody.angularDrag_;
    body.maxAngularVelocity = rigidbody.maxAngularVelocity_;
    body.dampedStep = -1;
    const RigidbodyConstraints c = rigidbody.constraints_;
    // Factor 0 stops motion on an axis and 1 leaves it free: freezing only position Y gives
    // (1,0,1).
    auto free = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? btScalar(0) : btScalar(1); };
    bt.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                        free(RigidbodyConstraints::FreezePositionZ)});
    bt.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                         free(RigidbodyConstraints::FreezeRotationZ)});
    if (rigidbody.useGravity_ && !rigidbody.isKinematic_) {
        bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(ToBt(gravity_));
    } else {
        // The flag keeps a later change of the world's gravity from overwriting the zero.
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(btVector3(0, 0, 0));
    }
    // Turns an energy per unit of mass into a speed, v = sqrt(2e): 0.005 gives 0.1. The same
    // number limits linear and angular speed, and a negative threshold counts as 0.
    const btScalar sleep = std::sqrt(2 * std::max(0.0f, rigidbody.sleepThreshold_));
    bt.setSleepingThresholds(sleep, sleep);
    if (rigidbody.collisionDetectionMode_ != CollisionDetectionMode::Discrete) {
        btVector3 min, max;
        bt.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // Bullet sweeps a sphere only when a step moves the body further than the threshold.
        // Bounds of 1 x 0.2 x 1 give a threshold of 0.1 and a radius of 0.08; the floor keeps flat
        // shapes from reaching 0, which would switch sweeping off.
        const btScalar smallest = std::max(btScalar(0.001), std::min({size.x(), size.y(), size.z()}));
        bt.setCcdMotionThreshold(smallest * btScalar(0.5));
        bt.setCcdSweptSphereRadius(smallest * btScalar(0.4));
    } else {
        bt.setCcdMotionThreshold(0);
        bt.setCcdSweptSphereRadius(0);
    }
}

// Sets the Bullet pose and the synced pose, keeps the velocity and wakes the body. A body outside
// the world is skipped, as RebuildBody reads its transform anyway.
void World::Teleport(BodyHandle& body, const Vector3& position, const Quaternion& rotation) {
    if (!body.inWorld) return;
    btRigidBody& bt = *body.body;
    const btTransform pose = Pose(position, rotation) * body.centerOfMass;
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
    bt.activate(true);
    // Refreshes the bounds at once, so queries before the next step find the body in its new
    // place.
    dynamics_->updateSingleAabb(&bt);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    SyncTriggers(body);
}

// Needs the Bullet body to exist. Undoes the centre of mass offset to get the transform's pose:
// with the centre at (0,1,0) and an unrotated Bullet body at (0,5,0), the pose is (0,4,0), and a
// trigger offset by (1,0,0) lands at (1,4,0).
void World::SyncTriggers(BodyHandle& body) {
    if (body.triggers.empty()) return;
    const btTransform pose = body.body->getWorldTransform() * body.centerOfMassInverse;
    for (ColliderHandle* collider : body.triggers) {
        // Shapeless members are kept in this list without an object in the world.
        if (!collider->objectInWorld) continue;
        collider->object->setWorldTransform(pose * collider->inBodyTransform);
        dynamics_->updateSingleAabb(collider->object.get());
    }
}

} // namespace engine::bullet
