/*
 * Maps a joint with separately set axes onto a six-axis Bullet constraint. Configure sets each
 * axis to locked, free or limited and then calls BeforeStep, which applies the position and
 * rotation drives through ApplyDrive. BeforeStep can also run on its own, because a drive's force
 * bound depends on where the axis is and how fast it moves at that moment. The property accessors
 * only keep values in fields and name the change to report; the constraint is written in Configure
 * and BeforeStep.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/Convert.h"
#include "engine/physics/JointProperty.h"
#include "engine/physics/bullet/JointAxes.h"
#include "engine/physics/bullet/World.h"

namespace engine {

namespace {

// A drive as Bullet's spring on one axis, bounded by the drive's force; target and
// rate are in the constraint's measure. Bullet's spring does not know a force bound, so
// its stiffness and damping are scaled down for this step when the spring would pull
// harder; a damper alone becomes a velocity motor.
void ApplyDrive(bullet::SixAxisConstraint& c, int axis, const JointDrive& drive, float target, float targetVelocity) {
    // Negative settings count as zero, so a drive cannot push away from its target or feed energy
    // in through its damper.
    const float k = std::max(0.0f, drive.positionSpring);
    const float d = std::max(0.0f, drive.positionDamper);
    const float limit = std::max(0.0f, drive.maximumForce);
    // With neither spring nor damper, or with no force allowed, there is nothing to apply. The
    // axis is released so that a drive set earlier does not go on acting.
    if ((k == 0.0f && d == 0.0f) || limit == 0.0f) {
        bullet::ReleaseAxis(c, axis);
        return;
    }
    // Both are sampled now and the force bound below is worked out from them, so the result fits
    // only the current state and has to be refreshed as the bodies move.
    const float position = bullet::AxisPosition(c, axis);
    const float velocity = bullet::AxisVelocity(c, axis);
    // A pure damper needs its own path, since the spring form below divides by k.
    if (k == 0.0f) {
        c.enableSpring(axis, false);
        // The motor's force is what the damper would give at the present speed, capped by the
        // limit. With d = 10, a target rate of 2 and a rate of 0.5 the damper gives 15; a limit of
        // 8 would cut that to 8.
        bullet::DriveAxisRate(c, axis, targetVelocity, std::min(limit, d * std::fabs(targetVelocity - velocity)));
        return;
    }
    // The reverse of the damper path: the motor goes off before the spring goes on, so the two do
    // not both act on the axis if the drive has changed kind.
    c.enableMotor(axis, false);
    // k (p - x) + d (v - x') is a spring to p + d v / k damped towards rest.
    const float equilibrium = target + d * targetVelocity / k;
    // The force the unscaled spring and damper would give now. With k = 100, d = 10, target 1 and
    // target rate 2 the equilibrium is 1.2, so an axis at rest at 0 is pulled with 120. A limit of
    // 60 then gives a scale of 0.5, so stiffness 50 and damping 5, which pull with exactly 60.
    const float force = std::fabs(k * (equilibrium - position) - d * velocity);
    const float scale = force > limit ? limit / force : 1.0f;
    c.enableSpring(axis, true);
    // Stiffness and damping take the same factor, which scales the whole force and keeps their
    // ratio.
    c.setStiffness(axis, k * scale, true);
    c.setDamping(axis, d * scale, true);
    // The equilibrium needs no scaling: it depends on d / k, and the common factor cancels out.
    c.setEquilibriumPoint(axis, equilibrium);
}

} // namespace

// As in CharacterJoint, the secondary axis reports FrameChanged and the other settings
// SettingsChanged. The motions fill motion_ in the order linear x, y, z, then angular x, y, z, and
// the linear drives fill drives_ as x, y, z. Configure and BeforeStep index these arrays with the
// axis number, so the order must match the bullet axis constants.
ENGINE_JOINT_PROPERTY(ConfigurableJoint, Vector3, const Vector3&, secondaryAxis, secondaryAxis_, FrameChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, ConfigurableJointMotion, ConfigurableJointMotion, xMotion, motion_[0],
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, ConfigurableJointMotion, ConfigurableJointMotion, yMotion, motion_[1],
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, ConfigurableJointMotion, ConfigurableJointMotion, zMotion, motion_[2],
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, ConfigurableJointMotion, ConfigurableJointMotion, angularXMotion, motion_[3],
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, ConfigurableJointMotion, ConfigurableJointMotion, angularYMotion, motion_[4],
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, ConfigurableJointMotion, ConfigurableJointMotion, angularZMotion, motion_[5],
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimitSpring, const SoftJointLimitSpring&, linearLimitSpring,
                      linearLimitSpring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimit, const SoftJointLimit&, linearLimit, linearLimit_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimitSpring, const SoftJointLimitSpring&, angularXLimitSpring,
                      angularXLimitSpring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimit, const SoftJointLimit&, lowAngularXLimit, lowAngularXLimit_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimit, const SoftJointLimit&, highAngularXLimit, highAngularXLimit_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimitSpring, const SoftJointLimitSpring&, angularYZLimitSpring,
                      angularYZLimitSpring_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimit, const SoftJointLimit&, angularYLimit, angularYLimit_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, SoftJointLimit, const SoftJointLimit&, angularZLimit, angularZLimit_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, Vector3, const Vector3&, targetPosition, targetPosition_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, Vector3, const Vector3&, targetVelocity, targetVelocity_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, JointDrive, const JointDrive&, xDrive, drives_[0], SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, JointDrive, const JointDrive&, yDrive, drives_[1], SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, JointDrive, const JointDrive&, zDrive, drives_[2], SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, Quaternion, const Quaternion&, targetRotation, targetRotation_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, Vector3, const Vector3&, targetAngularVelocity, targetAngularVelocity_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, RotationDriveMode, RotationDriveMode, rotationDriveMode, rotationDriveMode_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, JointDrive, const JointDrive&, angularXDrive, angularXDrive_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, JointDrive, const JointDrive&, angularYZDrive, angularYZDrive_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, JointDrive, const JointDrive&, slerpDrive, slerpDrive_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, JointProjectionMode, JointProjectionMode, projectionMode, projectionMode_,
                      SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, float, float, projectionDistance, projectionDistance_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, float, float, projectionAngle, projectionAngle_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, bool, bool, configuredInWorldSpace, configuredInWorldSpace_, SettingsChanged)
ENGINE_JOINT_PROPERTY(ConfigurableJoint, bool, bool, swapBodies, swapBodies_, SettingsChanged)

void ConfigurableJoint::Configure(bullet::JointHandle& handle) const {
    bullet::SixAxisConstraint& c = *handle.constraint;
    // The springs set by SoftenAxis are worked out for the length of the world's last step.
    const float step = bullet::World::Require().LastStep();
    for (int axis = bullet::LinearX; axis <= bullet::AngularZ; ++axis) {
        // Clears what an earlier configuration or drive left on the axis before its new motion is
        // set. The drives come back in the BeforeStep call at the end.
        bullet::ReleaseAxis(c, axis);
        switch (motion_[axis]) {
            case ConfigurableJointMotion::Locked: bullet::LockAxis(c, axis); break;
            case ConfigurableJointMotion::Free: bullet::FreeAxis(c, axis); break;
            case ConfigurableJointMotion::Limited:
                if (axis <= bullet::LinearZ) {
                    // One limit serves all three linear axes and reaches equally far both ways:
                    // 0.5 allows travel from -0.5 to 0.5 on each limited axis.
                    bullet::LimitAxis(c, axis, -linearLimit_.limit, linearLimit_.limit, linearLimit_.bounciness);
                    bullet::SoftenAxis(c, axis, linearLimitSpring_, step);
                } else if (axis == bullet::AngularX) {
                    // Angular x is the one axis with separate ends, so its range need not be
                    // centred on zero. The bounciness for both ends is taken from the low limit.
                    bullet::LimitAxis(c, axis, lowAngularXLimit_.limit, highAngularXLimit_.limit,
                                      lowAngularXLimit_.bounciness);
                    bullet::SoftenAxis(c, axis, angularXLimitSpring_, step);
                } else {
                    // Angular y and z each have their own limit, applied both ways, but share one
                    // spring.
                    const SoftJointLimit& limit = axis == bullet::AngularY ? angularYLimit_ : angularZLimit_;
                    bullet::LimitAxis(c, axis, -limit.limit, limit.limit, limit.bounciness);
                    bullet::SoftenAxis(c, axis, angularYZLimitSpring_, step);
                }
                break;
        }
    }
    // Must follow the loop, which has released every axis; without it the drives would be missing
    // until the next call to BeforeStep.
    BeforeStep(handle);
}

void ConfigurableJoint::BeforeStep(bullet::JointHandle& handle) const {
    // Rewrites the drives of all six axes and leaves locks and limits as Configure set them.
    // Because of the reversed linear measure, a target position of 2 on x is passed on as -2, and
    // the target velocity changes sign with it.
    bullet::SixAxisConstraint& c = *handle.constraint;
    // Targets give the connected body's pose seen from this body, as the constraint measures
    // turns; along linear axes it measures this body's offset, the reverse.
    for (int axis = bullet::LinearX; axis <= bullet::LinearZ; ++axis)
        ApplyDrive(c, axis, drives_[axis], -targetPosition_[axis], -targetVelocity_[axis]);
    // The target rotation is split into one angle per angular axis, the form in which ApplyDrive
    // compares a target with the axis position.
    const btVector3 angles = bullet::SixAxisConstraint::EulerOf(bullet::ToBt(Quaternion::Inverse(targetRotation_)));
    for (int i = 0; i < 3; ++i) {
        // In Slerp mode one drive serves all three angular axes; otherwise x has its own and y and
        // z share one. Either way each axis is driven separately, so the force limit applies per
        // axis and not to the turn as a whole.
        const JointDrive& drive = rotationDriveMode_ == RotationDriveMode::Slerp ? slerpDrive_
                                  : i == 0                                     ? angularXDrive_
                                                                               : angularYZDrive_;
        // Adding i relies on the three angular axes being numbered consecutively.
        ApplyDrive(c, bullet::AngularX + i, drive, angles[i], targetAngularVelocity_[i]);
    }
}

void ConfigurableJoint::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Joint::CopyFieldsFrom(source, remap);
    // Unchecked cast, so source must be a ConfigurableJoint. The fields are written directly,
    // without the change reports the setters name, and a setting added to the class has to be
    // added here too or copies will lose it.
    const auto& from = static_cast<const ConfigurableJoint&>(source);
    secondaryAxis_ = from.secondaryAxis_;
    std::copy(std::begin(from.motion_), std::end(from.motion_), std::begin(motion_));
    linearLimitSpring_ = from.linearLimitSpring_;
    linearLimit_ = from.linearLimit_;
    angularXLimitSpring_ = from.angularXLimitSpring_;
    lowAngularXLimit_ = from.lowAngularXLimit_;
    highAngularXLimit_ = from.highAngularXLimit_;
    angularYZLimitSpring_ = from.angularYZLimitSpring_;
    angularYLimit_ = from.angularYLimit_;
    angularZLimit_ = from.angularZLimit_;
    targetPosition_ = from.targetPosition_;
    targetVelocity_ = from.targetVelocity_;
    // Covers the linear drives; the angular ones are separate fields, copied below.
    std::copy(std::begin(from.drives_), std::end(from.drives_), std::begin(drives_));
    targetRotation_ = from.targetRotation_;
    targetAngularVelocity_ = from.targetAngularVelocity_;
    rotationDriveMode_ = from.rotationDriveMode_;
    angularXDrive_ = from.angularXDrive_;
    angularYZDrive_ = from.angularYZDrive_;
    slerpDrive_ = from.slerpDrive_;
    projectionMode_ = from.projectionMode_;
    projectionDistance_ = from.projectionDistance_;
    projectionAngle_ = from.projectionAngle_;
    configuredInWorldSpace_ = from.configuredInWorldSpace_;
    swapBodies_ = from.swapBodies_;
}

} // namespace engine
