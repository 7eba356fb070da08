/*
 * Holds the settings common to joints and tells the physics world when they change. Enabling a
 * joint adds it to the world, and disabling or destroying it takes it out. Setters for the bodies,
 * anchors and axis report through FrameChanged, which asks for a rebuild, while break thresholds
 * and preprocessing are stored without a report. With no world present, a change report does
 * nothing and the field simply keeps its new value.
 */
#include "engine/physics/Joint.h"

#include <limits>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/JointHandle.h"
#include "engine/physics/bullet/World.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RemapTable.h"

namespace engine {

// Infinite thresholds make a new joint unbreakable, since no finite force or torque exceeds them.
Joint::Joint()
    : breakForce_(std::numeric_limits<float>::infinity()), breakTorque_(std::numeric_limits<float>::infinity()) {}
// Defined here because handle_ is a unique_ptr to a type the header only declares, and deleting it
// needs the full definition.
Joint::~Joint() = default;

Ref<Rigidbody> Joint::connectedBody() const {
    ThrowIfDead();
    return connectedBody_;
}

void Joint::set_connectedBody(const Ref<Rigidbody>& value) {
    ThrowIfDead();
    connectedBody_ = value;
    FrameChanged();
}

Vector3 Joint::anchor() const {
    ThrowIfDead();
    return anchor_;
}

void Joint::set_anchor(const Vector3& value) {
    ThrowIfDead();
    anchor_ = value;
    FrameChanged();
}

Vector3 Joint::connectedAnchor() const {
    ThrowIfDead();
    // Runs before the read because an automatic anchor is computed when the joint is created, not
    // by a setter.
    bullet::World::PrepareCurrent();
    return connectedAnchor_;
}

void Joint::set_connectedAnchor(const Vector3& value) {
    ThrowIfDead();
    connectedAnchor_ = value;
    FrameChanged();
}

bool Joint::autoConfigureConnectedAnchor() const {
    ThrowIfDead();
    return autoConfigureConnectedAnchor_;
}

void Joint::set_autoConfigureConnectedAnchor(bool value) {
    ThrowIfDead();
    autoConfigureConnectedAnchor_ = value;
    FrameChanged();
}

Vector3 Joint::axis() const {
    ThrowIfDead();
    return axis_;
}

void Joint::set_axis(const Vector3& value) {
    ThrowIfDead();
    axis_ = value;
    FrameChanged();
}

float Joint::breakForce() const {
    ThrowIfDead();
    return breakForce_;
}

void Joint::set_breakForce(float value) {
    ThrowIfDead();
    breakForce_ = value;
}

float Joint::breakTorque() const {
    ThrowIfDead();
    return breakTorque_;
}

void Joint::set_breakTorque(float value) {
    ThrowIfDead();
    breakTorque_ = value;
}

bool Joint::enableCollision() const {
    ThrowIfDead();
    return enableCollision_;
}

void Joint::set_enableCollision(bool value) {
    ThrowIfDead();
    // An unchanged value returns early and so avoids a needless rebuild.
    if (enableCollision_ == value) return;
    enableCollision_ = value;
    if (handle_) {
        // Has to be set before SettingsChanged, which reports no frame change and so would not ask
        // for a rebuild by itself. Bullet takes the choice of collision between linked bodies when
        // a constraint is added, so an existing one can't just be updated.
        handle_->rebuild = true;
        SettingsChanged();
    }
}

bool Joint::enablePreprocessing() const {
    ThrowIfDead();
    return enablePreprocessing_;
}

void Joint::set_enablePreprocessing(bool value) {
    ThrowIfDead();
    enablePreprocessing_ = value;
}

Vector3 Joint::currentForce() const {
    ThrowIfDead();
    // The B side of Bullet's joint feedback is taken as this body's share. Out of the world the
    // result is zero, not a leftover from an earlier step.
    return handle_ && handle_->inWorld ? bullet::FromBt(handle_->feedback.m_appliedForceBodyB) : Vector3::zero();
}

Vector3 Joint::currentTorque() const {
    ThrowIfDead();
    return handle_ && handle_->inWorld ? bullet::FromBt(handle_->feedback.m_appliedTorqueBodyB) : Vector3::zero();
}

// Empty by default, so only joints with per-step work need to override it.
void Joint::BeforeStep(bullet::JointHandle&) const {}

void Joint::SettingsChanged() {
    if (auto* world = bullet::World::Find()) world->JointChanged(*this, false);
}

void Joint::FrameChanged() {
    if (auto* world = bullet::World::Find()) world->JointChanged(*this, true);
}

// The body is ensured before the joint is added, and Require is used because enabling needs a
// world, whereas the other paths use Find and accept having none.
void Joint::OnEngineEnable() {
    // A joint needs a body on its object, as the engine adds one with the joint.
    if (!GetComponent<Rigidbody>()) gameObject()->AddComponent<Rigidbody>();
    bullet::World::Require().AddJoint(*this);
}

void Joint::OnEngineDisable() {
    if (auto* world = bullet::World::Find()) world->RemoveJoint(*this);
}

void Joint::OnEngineDestroy() {
    if (auto* world = bullet::World::Find()) world->RemoveJoint(*this);
}

// Assigns fields directly, so no change is reported to the world. The handle is not copied: it
// belongs to the source joint alone. The source has to be a Joint, as the cast is unchecked.
void Joint::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Component::CopyFieldsFrom(source, remap);
    const auto& from = static_cast<const Joint&>(source);
    // Goes through the table so that the reference can lead to the copied body instead of the
    // source's.
    connectedBody_ = remap.Map(from.connectedBody_);
    anchor_ = from.anchor_;
    connectedAnchor_ = from.connectedAnchor_;
    autoConfigureConnectedAnchor_ = from.autoConfigureConnectedAnchor_;
    axis_ = from.axis_;
    breakForce_ = from.breakForce_;
    breakTorque_ = from.breakTorque_;
    enableCollision_ = from.enableCollision_;
    enablePreprocessing_ = from.enablePreprocessing_;
}

} // namespace engine

ENGINE_REGISTRATION {
    using engine::Joint;
    engine::Registration::Class<Joint>("engine.Joint")
        .Base<engine::Component>()
        .StoredProperty("connectedBody", &Joint::connectedBody, &Joint::set_connectedBody)
        .StoredProperty("anchor", &Joint::anchor, &Joint::set_anchor)
        .StoredProperty("connectedAnchor", &Joint::connectedAnchor, &Joint::set_connectedAnchor)
        .StoredProperty("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
                        &Joint::set_autoConfigureConnectedAnchor)
        .StoredProperty("axis", &Joint::axis, &Joint::set_axis)
        .StoredProperty("breakForce", &Joint::breakForce, &Joint::set_breakForce)
        .StoredProperty("breakTorque", &Joint::breakTorque, &Joint::set_breakTorque)
        .StoredProperty("enableCollision", &Joint::enableCollision, &Joint::set_enableCollision)
        .StoredProperty("enablePreprocessing", &Joint::enablePreprocessing, &Joint::set_enablePreprocessing);
}
