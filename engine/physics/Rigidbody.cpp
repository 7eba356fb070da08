/*
 * Keeps a body's settings in plain fields and mirrors them into the Bullet body held by handle_
 * while the component is in the physics world. Setters store the value first, then either adjust
 * the live body, have the world reapply settings, or tell it through BodyChanged that the body
 * itself is affected. Getters for simulated state read the live body and fall back to the fields
 * or the transform without one. Forces and moves are only collected in the handle for the next
 * step. Without a handle, forces are dropped and moves go straight to the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/BodyHandle.h"
#include "engine/physics/bullet/ColliderHandle.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/World.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bullet::FromBt;
using bullet::Same;
using bullet::ToBt;

namespace {
// The engine keeps masses positive.
constexpr float kMinimumMass = 1e-7f;
} // namespace

// Defined here because the header only forward declares BodyHandle, and unique_ptr needs the
// complete type to delete it.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// ---- settings -------------------------------------------------------------

float Rigidbody::mass() const {
    ThrowIfDead();
    return mass_;
}

void Rigidbody::set_mass(float value) {
    ThrowIfDead();
    // Zero and negative masses become 1e-7, so the divisions by mass below stay defined.
    const float mass = std::max(value, kMinimumMass);
    if (mass == mass_) return;
    mass_ = mass;
    // The shortcut needs a live dynamic body with no rebuild waiting; in the other cases the world
    // is told and works from mass_.
    if (handle_ && handle_->body && !isKinematic_ && !handle_->dirty) {
        // Same shapes: only the mass properties scale.
        btRigidBody& body = *handle_->body;
        // Bullet stores the inverse mass, and 0 there means immovable; 1 then stands in for the
        // old mass to avoid dividing by zero.
        const btScalar old = body.getInvMass() > 0 ? 1 / body.getInvMass() : 1;
        // Inertia grows in proportion to mass for an unchanged shape: going from 2 to 6 multiplies
        // each axis by 3.
        body.setMassProps(mass, body.getLocalInertia() * (mass / old));
        // The world-space inertia is cached by Bullet and must be recomputed after the local one
        // changes.
        body.updateInertiaTensor();
    } else if (auto* world = bullet::World::Find()) {
        world->BodyChanged(*this);
    }
}

float Rigidbody::drag() const {
    ThrowIfDead();
    return drag_;
}

void Rigidbody::set_drag(float value) {
    ThrowIfDead();
    drag_ = value;
    SettingsChanged();
}

float Rigidbody::angularDrag() const {
    ThrowIfDead();
    return angularDrag_;
}

void Rigidbody::set_angularDrag(float value) {
    ThrowIfDead();
    angularDrag_ = value;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    ThrowIfDead();
    if (handle_ && handle_->body) return FromBt(handle_->body->getLinearVelocity());
    return velocity_;
}

// The field keeps the value even without a live body. A kinematic body's Bullet velocity is left
// alone, so velocity() goes on reporting what the body has.
void Rigidbody::set_velocity(const Vector3& value) {
    ThrowIfDead();
    velocity_ = value;
    if (handle_ && handle_->body && !isKinematic_) {
        handle_->body->setLinearVelocity(ToBt(value));
        // Bullet does not wake a body when its velocity is set, so a sleeper would ignore the new
        // motion. Writing zero skips the wake-up, which lets scripts hold a resting body still
        // without keeping it awake.
        if (!Same(value, Vector3::zero())) handle_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    ThrowIfDead();
    if (handle_ && handle_->body) return FromBt(handle_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
    ThrowIfDead();
    angularVelocity_ = value;
    if (handle_ && handle_->body && !isKinematic_) {
        handle_->body->setAngularVelocity(ToBt(value));
        if (!Same(value, Vector3::zero())) handle_->body->activate(true);
    }
}

bool Rigidbody::useGravity() const {
    ThrowIfDead();
    return useGravity_;
}

void Rigidbody::set_useGravity(bool value) {
    ThrowIfDead();
    useGravity_ = value;
    SettingsChanged();
}

bool Rigidbody::isKinematic() const {
    ThrowIfDead();
    return isKinematic_;
}

void Rigidbody::set_isKinematic(bool value) {
    ThrowIfDead();
    // Writing the same value returns early, so it neither disturbs the body nor overwrites the
    // stored velocities.
    if (isKinematic_ == value) return;
    // Saves the live motion before the flag flips and the world is told, so the fields hold the
    // latest velocities when the body is changed.
    if (handle_ && handle_->body) {
        velocity_ = FromBt(handle_->body->getLinearVelocity());
        angularVelocity_ = FromBt(handle_->body->getAngularVelocity());
    }
    isKinematic_ = value;
    if (auto* world = bullet::World::Find()) world->BodyChanged(*this);
}

RigidbodyConstraints Rigidbody::constraints() const {
    ThrowIfDead();
    return constraints_;
}

void Rigidbody::set_constraints(RigidbodyConstraints value) {
    ThrowIfDead();
    constraints_ = value;
    SettingsChanged();
}

bool Rigidbody::freezeRotation() const {
    ThrowIfDead();
    return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation);
}

// Touches just the rotation flags; position axes frozen earlier stay frozen. Going through
// set_constraints also pushes the result to the live body.
void Rigidbody::set_freezeRotation(bool value) {
    ThrowIfDead();
    set_constraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

// The handle's centerOfMass is a transform in the object's local space: its origin is the centre
// of mass and its rotation gives the inertia axes. PrepareCurrent has to run before handle_ is
// read, here and in the other getters that call it, so that the read sees the state it leaves.
Vector3 Rigidbody::centerOfMass() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (handle_ && handle_->body) return FromBt(handle_->centerOfMass.getOrigin());
    return centerOfMass_;
}

void Rigidbody::set_centerOfMass(const Vector3& value) {
    ThrowIfDead();
    centerOfMass_ = value;
    // The flag, not the value, marks the centre as chosen by script, so even (0, 0, 0) counts as
    // custom until ResetCenterOfMass clears it.
    customCenterOfMass_ = true;
    if (auto* world = bullet::World::Find()) world->BodyChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (handle_ && handle_->body) return FromBt(handle_->body->getCenterOfMassPosition());
    return transform()->TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::inertiaTensor() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    // A kinematic body answers with the stored tensor instead of Bullet's.
    if (handle_ && handle_->body && !isKinematic_) return FromBt(handle_->body->getLocalInertia());
    return inertiaTensor_;
}

void Rigidbody::set_inertiaTensor(const Vector3& value) {
    ThrowIfDead();
    inertiaTensor_ = value;
    // Tensor and axes share one custom flag, so the first write of either half must capture the
    // other half's current value. The capture comes before the flag is set; on later writes the
    // stored half is kept as it is.
    if (!customInertia_) inertiaTensorRotation_ = inertiaTensorRotation();
    customInertia_ = true;
    if (auto* world = bullet::World::Find()) world->BodyChanged(*this);
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (handle_ && handle_->body) return FromBt(handle_->centerOfMass.getRotation());
    return inertiaTensorRotation_;
}

void Rigidbody::set_inertiaTensorRotation(const Quaternion& value) {
    ThrowIfDead();
    // Mirror of set_inertiaTensor: keeps the current diagonal when only the axes are being
    // overridden.
    if (!customInertia_) inertiaTensor_ = inertiaTensor();
    inertiaTensorRotation_ = value;
    customInertia_ = true;
    if (auto* world = bullet::World::Find()) world->BodyChanged(*this);
}

// Only the flag is cleared. centerOfMass_ keeps its old value, which centerOfMass() still returns
// while there is no live body.
void Rigidbody::ResetCenterOfMass() {
    ThrowIfDead();
    customCenterOfMass_ = false;
    if (auto* world = bullet::World::Find()) world->BodyChanged(*this);
}

void Rigidbody::ResetInertiaTensor() {
    ThrowIfDead();
    customInertia_ = false;
    if (auto* world = bullet::World::Find()) world->BodyChanged(*this);
}

RigidbodyInterpolation Rigidbody::interpolation() const {
    ThrowIfDead();
    return interpolation_;
}

// Stored without telling the world, as nothing in the step depends on it.
void Rigidbody::set_interpolation(RigidbodyInterpolation value) {
    ThrowIfDead();
    interpolation_ = value;
}

CollisionDetectionMode Rigidbody::collisionDetectionMode() const {
    ThrowIfDead();
    return collisionDetectionMode_;
}

void Rigidbody::set_collisionDetectionMode(CollisionDetectionMode value) {
    ThrowIfDead();
    collisionDetectionMode_ = value;
    SettingsChanged();
}

float Rigidbody::maxAngularVelocity() const {
    ThrowIfDead();
    return maxAngularVelocity_;
}

void Rigidbody::set_maxAngularVelocity(float value) {
    ThrowIfDead();
    maxAngularVelocity_ = value;
    SettingsChanged();
}

int32_t Rigidbody::solverIterations() const {
    ThrowIfDead();
    return solverIterations_;
}

void Rigidbody::set_solverIterations(int32_t value) {
    ThrowIfDead();
    // At least one iteration is kept: 0 or -3 both become 1.
    solverIterations_ = std::max(1, value);
    SettingsChanged();
}

int32_t Rigidbody::solverVelocityIterations() const {
    ThrowIfDead();
    return solverVelocityIterations_;
}

void Rigidbody::set_solverVelocityIterations(int32_t value) {
    ThrowIfDead();
    solverVelocityIterations_ = std::max(1, value);
}

bool Rigidbody::detectCollisions() const {
    ThrowIfDead();
    return detectCollisions_;
}

void Rigidbody::set_detectCollisions(bool value) {
    ThrowIfDead();
    // BodyChanged is the heavier route compared with SettingsChanged, so an unchanged value stops
    // here.
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    if (auto* world = bullet::World::Find()) world->BodyChanged(*this);
}

float Rigidbody::sleepThreshold() const {
    ThrowIfDead();
    return sleepThreshold_;
}

void Rigidbody::set_sleepThreshold(float value) {
    ThrowIfDead();
    sleepThreshold_ = value;
    SettingsChanged();
}

// Pushes the fields to an existing body without asking for a rebuild. With no live body there is
// nothing to update and the fields alone carry the values.
void Rigidbody::SettingsChanged() {
    if (handle_ && handle_->body) {
        if (auto* world = bullet::World::Find()) world->ApplySettings(*handle_);
    }
}

// ---- pose -----------------------------------------------------------------

Vector3 Rigidbody::position() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (handle_ && handle_->body) {
        // Bullet places a body's origin at its centre of mass, so the offset is undone to get the
        // object's pose. With no rotation, a centre at local (0, 1, 0) and a Bullet origin at (0,
        // 5, 0), the object is at (0, 4, 0).
        const btTransform pose = handle_->body->getWorldTransform() * handle_->centerOfMass.inverse();
        return FromBt(pose.getOrigin());
    }
    return transform()->position();
}

// The transform is written first because WakeUp runs PrepareCurrent, which then works with the new
// pose.
void Rigidbody::set_position(const Vector3& value) {
    ThrowIfDead();
    transform()->set_position(value);
    // The world's sync teleports the body to the moved transform.
    WakeUp();
}

Quaternion Rigidbody::rotation() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (handle_ && handle_->body) {
        // The centre-of-mass transform also carries the inertia axes' rotation; without the
        // inverse, a body with turned axes would report a wrong rotation.
        const btTransform pose = handle_->body->getWorldTransform() * handle_->centerOfMass.inverse();
        return FromBt(pose.getRotation());
    }
    return transform()->rotation();
}

void Rigidbody::set_rotation(const Quaternion& value) {
    ThrowIfDead();
    transform()->set_rotation(value);
    // The world's sync teleports the body to the turned transform.
    WakeUp();
}

void Rigidbody::MovePosition(const Vector3& position) {
    ThrowIfDead();
    if (!handle_) {
        transform()->set_position(position);
        return;
    }
    // Calls before the step overwrite each other, so the last target wins. Position and rotation
    // have separate flags and can both be pending for the same step.
    handle_->movePending = true;
    handle_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    ThrowIfDead();
    if (!handle_) {
        transform()->set_rotation(rotation);
        return;
    }
    handle_->rotatePending = true;
    // A rotation must have unit length, so scripted input is normalized before it is kept.
    handle_->moveRotation = rotation.normalized();
}

// ---- sleeping -------------------------------------------------------------

bool Rigidbody::IsSleeping() const {
    ThrowIfDead();
    return handle_ && handle_->body && handle_->body->getActivationState() == ISLAND_SLEEPING;
}

// A kinematic body is left as it is, and so is one without a live Bullet body.
void Rigidbody::Sleep() {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (!handle_ || !handle_->body || isKinematic_) return;
    // Velocities are cleared before the state changes, so the body does not resume its old motion
    // when something wakes it.
    handle_->body->setLinearVelocity(btVector3(0, 0, 0));
    handle_->body->setAngularVelocity(btVector3(0, 0, 0));
    handle_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (handle_ && handle_->body) handle_->body->activate(true);
}

// ---- forces ---------------------------------------------------------------

void Rigidbody::ApplyForce(const Vector3& force, ForceMode mode) {
    // Does not check for a dead object itself; the public callers do that first. Outside the world
    // or on a kinematic body the force is discarded, not saved for later.
    if (!handle_ || isKinematic_) return;
    switch (mode) {
        // Each mode has its own running sum, because mass and step length enter differently when
        // the step applies them. Two Force calls of (1, 0, 0) leave (2, 0, 0) in forceOverStep.
        case ForceMode::Force: handle_->forceOverStep += force; break;
        case ForceMode::Impulse: handle_->impulse += force; break;
        case ForceMode::VelocityChange: handle_->velocityChange += force; break;
        case ForceMode::Acceleration: handle_->accelerationOverStep += force; break;
    }
    // Tells the step that sums are waiting; it is set even while the handle has no Bullet body
    // yet.
    handle_->forcesPending = true;
    if (handle_->body) handle_->body->activate(true);
}

// Angular twin of ApplyForce, with separate sums but the same forcesPending flag.
void Rigidbody::ApplyTorque(const Vector3& torque, ForceMode mode) {
    if (!handle_ || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: handle_->torqueOverStep += torque; break;
        case ForceMode::Impulse: handle_->angularImpulse += torque; break;
        case ForceMode::VelocityChange: handle_->angularVelocityChange += torque; break;
        case ForceMode::Acceleration: handle_->angularAccelerationOverStep += torque; break;
    }
    handle_->forcesPending = true;
    if (handle_->body) handle_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    ThrowIfDead();
    ApplyForce(force, mode);
}

void Rigidbody::AddForce(float x, float y, float z, ForceMode mode) { AddForce(Vector3(x, y, z), mode); }

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    ThrowIfDead();
    // The sums are in world space, so the direction is turned now, using the pose at the time of
    // the call; turning the object later does not turn the force.
    ApplyForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddRelativeForce(float x, float y, float z, ForceMode mode) {
    AddRelativeForce(Vector3(x, y, z), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    ThrowIfDead();
    ApplyTorque(torque, mode);
}

void Rigidbody::AddTorque(float x, float y, float z, ForceMode mode) { AddTorque(Vector3(x, y, z), mode); }

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    ThrowIfDead();
    ApplyTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddRelativeTorque(float x, float y, float z, ForceMode mode) {
    AddRelativeTorque(Vector3(x, y, z), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    ThrowIfDead();
    ApplyForce(force, mode);
    // The lever arm runs from the centre of mass to the point. An arm of (1, 0, 0) and a force of
    // (0, 2, 0) give a torque of (0, 0, 2); a force through the centre gives none.
    ApplyTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    ThrowIfDead();
    // Distance is measured from the true blast position to the collider bounds, so a large body is
    // reached when its edge is in range, even if its centre is not.
    const Vector3 nearest = ClosestPointOnBounds(explosionPosition);
    const float distance = Vector3::Distance(nearest, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // The blast centre sinks by the upwards modifier, which lifts what it pushes.
    const Vector3 center = explosionPosition - Vector3::up() * upwardsModifier;
    // Only the direction uses the lowered centre; range and fall-off do not. With a modifier of 2,
    // a body 3 units to the side at the same height is pushed along (3, 2, 0) normalized.
    Vector3 direction = (worldCenterOfMass() - center).normalized();
    // A blast right at the centre of mass has no direction, so it pushes straight up.
    if (direction.sqrMagnitude() == 0.0f) direction = Vector3::up();
    // Linear fall-off: radius 10 and distance 4 leave 0.6, so a force of 100 becomes 60. At
    // exactly the radius it reaches 0.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Pushing at the nearest point instead of the centre also makes the body spin when that point
    // lies off the line of force.
    AddForceAtPosition(direction * (explosionForce * falloff), nearest, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (!handle_ || !handle_->body) return Vector3::zero();
    // Despite its name, Bullet's call takes a world-axis offset from the centre of mass and
    // returns linear velocity plus spin cross offset. At rest with a spin of (0, 0, 2), the point
    // at offset (1, 0, 0) moves at (0, 2, 0).
    return FromBt(handle_->body->getVelocityInLocalPoint(ToBt(worldPoint) - handle_->body->getCenterOfMassPosition()));
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& relativePoint) const {
    return GetPointVelocity(transform()->TransformPoint(relativePoint));
}

// Merges the bounds of solid and trigger colliders into one box. Without a handle or a shaped
// collider the input comes back unchanged, which callers see as distance 0.
Vector3 Rigidbody::ClosestPointOnBounds(const Vector3& position) const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (!handle_) return position;
    bool any = false;
    Bounds total;
    for (const auto* list : {&handle_->solids, &handle_->triggers})
        for (const bullet::ColliderHandle* collider : *list) {
            if (!collider->shape) continue;
            const Bounds bounds = collider->collider->bounds();
            // The first box is taken whole; encapsulating into a default Bounds would mix that
            // default box into the result.
            if (!any)
                total = bounds;
            else
                total.Encapsulate(bounds);
            any = true;
        }
    return any ? total.ClosestPoint(position) : position;
}

// ---- lifecycle ------------------------------------------------------------

void Rigidbody::OnEngineEnable() { bullet::World::Require().AddBody(*this); }

// Uses Find, so teardown does nothing when no world exists, whereas enabling calls Require.
void Rigidbody::OnEngineDisable() {
    if (auto* world = bullet::World::Find()) world->RemoveBody(*this);
}

void Rigidbody::OnEngineParentChanged() {
    if (auto* world = bullet::World::Find()) world->BodyParentChanged(*this);
}

void Rigidbody::OnEngineDestroy() {
    if (auto* world = bullet::World::Find()) world->RemoveBody(*this);
}

// The source must be a Rigidbody, as the cast is unchecked. Settings are copied one by one, so a
// new setting has to be added here too. Velocities and the handle are left out: the copy keeps its
// own motion and never shares a Bullet body.
void Rigidbody::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Component::CopyFieldsFrom(source, remap);
    const auto& from = static_cast<const Rigidbody&>(source);
    mass_ = from.mass_;
    drag_ = from.drag_;
    angularDrag_ = from.angularDrag_;
    useGravity_ = from.useGravity_;
    isKinematic_ = from.isKinematic_;
    constraints_ = from.constraints_;
    customCenterOfMass_ = from.customCenterOfMass_;
    centerOfMass_ = from.centerOfMass_;
    customInertia_ = from.customInertia_;
    inertiaTensor_ = from.inertiaTensor_;
    inertiaTensorRotation_ = from.inertiaTensorRotation_;
    interpolation_ = from.interpolation_;
    collisionDetectionMode_ = from.collisionDetectionMode_;
    maxAngularVelocity_ = from.maxAngularVelocity_;
    solverIterations_ = from.solverIterations_;
    solverVelocityIterations_ = from.solverVelocityIterations_;
    detectCollisions_ = from.detectCollisions_;
    sleepThreshold_ = from.sleepThreshold_;
    SettingsChanged();
}

} // namespace engine

// Properties are bound to the accessors, not the fields, so a value written through them passes
// the same limits: a mass of 0 becomes 1e-7 and solverIterations of 0 becomes 1.
ENGINE_REGISTRATION {
    using engine::Rigidbody;
    engine::Registration::Class<Rigidbody>("engine.Rigidbody")
        .Base<engine::Component>()
        .StoredProperty("mass", &Rigidbody::mass, &Rigidbody::set_mass)
        .StoredProperty("drag", &Rigidbody::drag, &Rigidbody::set_drag)
        .StoredProperty("angularDrag", &Rigidbody::angularDrag, &Rigidbody::set_angularDrag)
        .StoredProperty("useGravity", &Rigidbody::useGravity, &Rigidbody::set_useGravity)
        .StoredProperty("isKinematic", &Rigidbody::isKinematic, &Rigidbody::set_isKinematic)
        .StoredProperty("solverIterations", &Rigidbody::solverIterations, &Rigidbody::set_solverIterations);
}
