/*
 * Turns hinge settings into limits, a spring and a motor on the angular x axis of a six-axis
 * constraint, and reads the angle and velocity back from it. Property setters only store a value
 * and call SettingsChanged; Configure is what writes the stored fields to the constraint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/JointProperty.h"
#include "engine/physics/bullet/JointAxes.h"
#include "engine/physics/bullet/World.h"

namespace engine {

ENGINE_JOINT_PROPERTY(HingeJoint, bool, bool, useSpring, useSpring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(HingeJoint, JointSpring, const JointSpring&, spring, spring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(HingeJoint, bool, bool, useMotor, useMotor_, SettingsChanged)
ENGINE_JOINT_PROPERTY(HingeJoint, JointMotor, const JointMotor&, motor, motor_, SettingsChanged)
ENGINE_JOINT_PROPERTY(HingeJoint, bool, bool, useLimits, useLimits_, SettingsChanged)
ENGINE_JOINT_PROPERTY(HingeJoint, JointLimits, const JointLimits&, limits, limits_, SettingsChanged)

float HingeJoint::angle() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    // Zero also stands for a joint with no constraint, so it does not prove the body is at its
    // rest pose.
    if (!Handle() || !Handle()->constraint) return 0.0f;
    // The constraint measures the connected body's turn; the hinge angle is this body's.
    return -bullet::AxisPosition(*Handle()->constraint, bullet::AngularX) * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (!Handle() || !Handle()->constraint) return 0.0f;
    // Bullet refreshes the joint's frames and axes from the bodies' current poses here, before the
    // velocity about the axis is read.
    Handle()->constraint->calculateTransforms();
    return -bullet::AxisVelocity(*Handle()->constraint, bullet::AngularX) * Mathf::Rad2Deg;
}

void HingeJoint::Configure(bullet::JointHandle& handle) const {
    bullet::SixAxisConstraint& c = *handle.constraint;
    for (int axis : {bullet::LinearX, bullet::LinearY, bullet::LinearZ, bullet::AngularY, bullet::AngularZ}) {
        bullet::LockAxis(c, axis);
        bullet::ReleaseAxis(c, axis);
    }
    // The constraint measures the connected body's turn: every angle of this body changes sign.
    const int x = bullet::AngularX;
    // Negation swaps the bounds: min -30 and max 90 are passed as -90 and 30, keeping the lower
    // one first.
    if (useLimits_)
        bullet::LimitAxis(c, x, -limits_.max, -limits_.min, limits_.bounciness);
    else
        bullet::FreeAxis(c, x);
    // Passing the flag either way lets a cleared useSpring_ switch off a spring set earlier. A
    // target of 90 degrees becomes about -1.571 radians.
    c.enableSpring(x, useSpring_);
    if (useSpring_) {
        c.setStiffness(x, spring_.spring, true);
        c.setDamping(x, spring_.damper, true);
        c.setEquilibriumPoint(x, -spring_.targetPosition * Mathf::Deg2Rad);
    }
    // Switched off first, so that a motor from an earlier call stops once useMotor_ is cleared.
    c.enableMotor(x, false);
    if (useMotor_) bullet::DriveAxisRate(c, x, -motor_.targetVelocity * Mathf::Deg2Rad, motor_.force);
}

void HingeJoint::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Joint::CopyFieldsFrom(source, remap);
    const auto& from = static_cast<const HingeJoint&>(source);
    useSpring_ = from.useSpring_;
    spring_ = from.spring_;
    useMotor_ = from.useMotor_;
    motor_ = from.motor_;
    useLimits_ = from.useLimits_;
    limits_ = from.limits_;
}

} // namespace engine
