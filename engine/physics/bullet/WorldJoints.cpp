// Joints as six-axis constraints between bodies in the world, rebuilt when a body
// changes, and broken past their force or torque.

#include <cmath>

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ScriptMessages.h"
#include "engine/physics/bullet/World.h"
#include "engine/physics/bullet/WorldDetail.h"

namespace engine::bullet {

// Turns each joint into a Bullet constraint between its own body and either a connected body or
// the world. Adding or changing a joint only sets flags and anyDirty_; RebuildJoint later makes
// the constraint once the bodies it needs are in the world. The attachment frames are taken once
// and kept in the handle, so later rebuilds reuse them until JointChanged asks for new ones.
// CheckBreaks reads the loads Bullet writes into the handle and drops, reports and destroys the
// joints that exceed their limits.
void World::AddJoint(Joint& joint) {
    if (joint.handle_) return;
    joint.handle_ = std::make_unique<JointHandle>();
    joint.handle_->joint = &joint;
    joints_.push_back(joint.handle_.get());
    anyDirty_ = true;
}

void World::RemoveJoint(Joint& joint) {
    if (!joint.handle_) return;
    // The constraint points at feedback stored inside the handle, so it has to go before the
    // handle does.
    DropConstraint(*joint.handle_);
    std::erase(joints_, joint.handle_.get());
    joint.handle_.reset();
}

// With frames set, the attachment is measured again and the constraint rebuilt; without it, only
// the settings are due to be applied again.
void World::JointChanged(Joint& joint, bool frames) {
    JointHandle* handle = joint.handle_.get();
    if (!handle) return;
    if (frames) {
        handle->framesTaken = false;
        handle->rebuild = true;
    }
    handle->reconfigure = true;
    anyDirty_ = true;
}

void World::DropConstraint(JointHandle& joint) {
    // The world keeps a raw pointer to the constraint, so it is removed there before the reset
    // destroys it. A second call finds nothing left to do.
    if (joint.inWorld) dynamics_->removeConstraint(joint.constraint.get());
    joint.inWorld = false;
    joint.constraint.reset();
}

// The old constraint goes first, even when the bodies turn out not to be ready. In that case the
// method returns with the rebuild flag untouched and the joint simply has no effect meanwhile.
void World::RebuildJoint(JointHandle& handle) {
    DropConstraint(handle);
    Joint& joint = *handle.joint;
    GameObject& object = *joint.OwnerUnchecked();
    BodyHandle* body = BodyOn(object);
    Rigidbody* connectedComponent = joint.connectedBody_.Get();
    const bool wantsConnected = !joint.connectedBody_.IsEmpty();
    BodyHandle* connected = connectedComponent && joint.connectedBody_ ? connectedComponent->handle_.get() : nullptr;
    // Wait until both bodies are in the world (a destroyed connected body leaves a joint to the world).
    if (!body || !body->inWorld || (wantsConnected && joint.connectedBody_ && (!connected || !connected->inWorld)))
        return;
    if (connected == body) connected = nullptr;
    handle.body = body;
    handle.connected = connected;

    const Transform& transform = object.TransformUnchecked();
    // The poses at this moment define the joint's rest position. Taking them again on every
    // rebuild would make whatever offset the bodies have reached the new rest position.
    if (!handle.framesTaken) {
        Vector3 x = joint.axis_.normalized();
        if (x.sqrMagnitude() == 0.0f) x = Vector3::right();
        Vector3 y = joint.SecondaryAxis();
        // Removes the part of y that lies along x, so the two are perpendicular: x (1,0,0) and y
        // (1,1,0) give (0,1,0).
        y = y - x * Vector3::Dot(x, y);
        // The secondary axis was zero or parallel to x, so a perpendicular is made from a helper
        // direction not close to x. For x (0,1,0) the helper is forward, the first cross gives
        // (1,0,0) and the second (0,0,1).
        if (y.sqrMagnitude() < 1e-10f) {
            y = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward());
            y = Vector3::Cross(y, x);
        }
        y.Normalize();
        const Vector3 z = Vector3::Cross(x, y);
        handle.frameRotation = Quaternion::LookRotation(z, y);
        // Frames carry no scale, so it is multiplied in here: anchor (0,1,0) under scale 2 becomes
        // (0,2,0).
        handle.framePosition = Vector3::Scale(joint.anchor_, transform.lossyScale());
        const Vector3 worldPoint = transform.TransformPoint(joint.anchor_);
        const Quaternion worldRotation = transform.rotation() * handle.frameRotation;
        if (connected) {
            const Transform& other = TransformOf(*connected->rigidbody);
            if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = other.InverseTransformPoint(worldPoint);
            const Quaternion inverse = Quaternion::Inverse(other.rotation());
            // The joint's anchor is in the other object's scaled local space, the frame in
            // unscaled lengths. With the other object unrotated at the origin, scale 2 and a world
            // point (4,0,0), the anchor is (2,0,0) and the frame position (4,0,0).
            handle.connectedFramePosition = joint.autoConfigureConnectedAnchor_
                                                ? inverse * (worldPoint - other.position())
                                                : Vector3::Scale(joint.connectedAnchor_, other.lossyScale());
            handle.connectedFrameRotation = inverse * worldRotation;
        } else {
            if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = worldPoint;
            handle.connectedFramePosition = joint.connectedAnchor_;
            handle.connectedFrameRotation = worldRotation;
        }
        handle.framesTaken = true;
    }
    // The frames are measured from the object's origin, but Bullet places a body at its centre of
    // mass, hence the inverse.
    const btTransform frameB = body->centerOfMass.inverse() * Pose(handle.framePosition, handle.frameRotation);
    const btTransform connectedFrame = Pose(handle.connectedFramePosition, handle.connectedFrameRotation);
    if (connected) {
        const btTransform frameA = connected->centerOfMass.inverse() * connectedFrame;
        // The joint's own body is always side B, which is the side CheckBreaks reads its loads
        // from.
        handle.constraint = std::make_unique<SixAxisConstraint>(*connected->body, *body->body, frameA, frameB, RO_XYZ);
    } else {
        handle.constraint = std::make_unique<SixAxisConstraint>(btTypedConstraint::getFixedBody(), *body->body,
                                                                connectedFrame, frameB, RO_XYZ);
    }
    handle.constraint->setJointFeedback(&handle.feedback);
    handle.constraint->enableFeedback(true);
    // Cleared so that loads left by the previous constraint cannot break the new one before a step
    // has filled them in.
    handle.feedback = btJointFeedback();
    joint.Configure(handle);
    // The second argument switches off collisions between the linked bodies, so it is the opposite
    // of enableCollision_.
    dynamics_->addConstraint(handle.constraint.get(), !joint.enableCollision_);
    handle.inWorld = true;
    handle.rebuild = false;
    handle.reconfigure = false;
    // Sleeping bodies would not respond to the new constraint until something else woke them.
    body->body->activate(true);
    if (connected) connected->body->activate(true);
}

void World::CheckBreaks() {
    // Broken joints are gathered first because the scripts called below may add or remove joints
    // and so change joints_ under the loop.
    std::vector<std::pair<Ref<Joint>, float>> broken;
    for (JointHandle* handle : joints_) {
        if (!handle->inWorld) continue;
        const Joint& joint = *handle->joint;
        const btScalar force = handle->feedback.m_appliedForceBodyB.length();
        const btScalar torque = handle->feedback.m_appliedTorqueBodyB.length();
        if (force > joint.breakForce_ || torque > joint.breakTorque_) broken.emplace_back(handle->joint, force);
    }
    // Scripts run below: the step's queued contact messages must not depend on its manifolds.
    if (!broken.empty()) contacts_.Complete();
    for (auto& [joint, force] : broken) {
        // An earlier script in this loop may have destroyed this joint or taken its handle away.
        if (!joint || !joint->handle_) continue;
        // The constraint is gone and no rebuild is pending before scripts run, so the joint no
        // longer holds when they hear of it.
        DropConstraint(*joint->handle_);
        joint->handle_->rebuild = false;
        joint->handle_->reconfigure = false;
        joint->handle_->broken = true;
        // The script receives the force even when it was the torque that passed its limit.
        SendToScripts(*joint->OwnerUnchecked(), ScriptCallback::OnJointBreak,
                      [&](MonoBehaviour& script) { script.OnJointBreak(force); });
        Object::Destroy(Ref<Object>(joint.Get()));
    }
}

} // namespace engine::bullet
