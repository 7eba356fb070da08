#pragma once
// A joint with each of its six axes locked, limited or free, limits with springs and
// drives towards target positions, rotations and velocities. Targets are in the joint
// frame and, as in the engine, describe the connected body's pose seen from this body.

#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJointMotion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointDrive.h"
#include "engine/physics/JointProjectionMode.h"
#include "engine/physics/RotationDriveMode.h"
#include "engine/physics/SoftJointLimit.h"
#include "engine/physics/SoftJointLimitSpring.h"

namespace engine {

class ConfigurableJoint : public Joint {
public:
    ConfigurableJoint() = default;

    /// The joint frame's second axis in local space.
    Vector3 secondaryAxis() const;
    void set_secondaryAxis(const Vector3& value);
    /// Freedom along x, y and z.
    ConfigurableJointMotion xMotion() const;
    void set_xMotion(ConfigurableJointMotion value);
    ConfigurableJointMotion yMotion() const;
    void set_yMotion(ConfigurableJointMotion value);
    ConfigurableJointMotion zMotion() const;
    void set_zMotion(ConfigurableJointMotion value);
    /// Freedom about x, y and z.
    ConfigurableJointMotion angularXMotion() const;
    void set_angularXMotion(ConfigurableJointMotion value);
    ConfigurableJointMotion angularYMotion() const;
    void set_angularYMotion(ConfigurableJointMotion value);
    ConfigurableJointMotion angularZMotion() const;
    void set_angularZMotion(ConfigurableJointMotion value);
    /// Springiness of the linear limit.
    SoftJointLimitSpring linearLimitSpring() const;
    void set_linearLimitSpring(const SoftJointLimitSpring& value);
    /// Distance the limited linear axes may move from the rest pose.
    SoftJointLimit linearLimit() const;
    void set_linearLimit(const SoftJointLimit& value);
    /// Springiness of the angular x limits.
    SoftJointLimitSpring angularXLimitSpring() const;
    void set_angularXLimitSpring(const SoftJointLimitSpring& value);
    /// Lower and upper angular x limits (degrees).
    SoftJointLimit lowAngularXLimit() const;
    void set_lowAngularXLimit(const SoftJointLimit& value);
    SoftJointLimit highAngularXLimit() const;
    void set_highAngularXLimit(const SoftJointLimit& value);
    /// Springiness of the angular y and z limits.
    SoftJointLimitSpring angularYZLimitSpring() const;
    void set_angularYZLimitSpring(const SoftJointLimitSpring& value);
    /// Angular y and z limits (degrees, both ways).
    SoftJointLimit angularYLimit() const;
    void set_angularYLimit(const SoftJointLimit& value);
    SoftJointLimit angularZLimit() const;
    void set_angularZLimit(const SoftJointLimit& value);
    /// The position the linear drives pull to.
    Vector3 targetPosition() const;
    void set_targetPosition(const Vector3& value);
    /// The velocity the linear drives pull to.
    Vector3 targetVelocity() const;
    void set_targetVelocity(const Vector3& value);
    /// Linear drives along x, y and z.
    JointDrive xDrive() const;
    void set_xDrive(const JointDrive& value);
    JointDrive yDrive() const;
    void set_yDrive(const JointDrive& value);
    JointDrive zDrive() const;
    void set_zDrive(const JointDrive& value);
    /// The rotation the angular drives pull to.
    Quaternion targetRotation() const;
    void set_targetRotation(const Quaternion& value);
    /// The angular velocity the angular drives pull to (radians per second).
    Vector3 targetAngularVelocity() const;
    void set_targetAngularVelocity(const Vector3& value);
    /// The X and YZ drives, or the slerp drive.
    RotationDriveMode rotationDriveMode() const;
    void set_rotationDriveMode(RotationDriveMode value);
    /// Angular drive about x.
    JointDrive angularXDrive() const;
    void set_angularXDrive(const JointDrive& value);
    /// Angular drive about y and z.
    JointDrive angularYZDrive() const;
    void set_angularYZDrive(const JointDrive& value);
    /// Angular drive about all axes at once.
    JointDrive slerpDrive() const;
    void set_slerpDrive(const JointDrive& value);
    /// Snapping back of a drifting joint (stored).
    JointProjectionMode projectionMode() const;
    void set_projectionMode(JointProjectionMode value);
    float projectionDistance() const;
    void set_projectionDistance(float value);
    float projectionAngle() const;
    void set_projectionAngle(float value);
    /// Stored only: drive targets stay in the joint frame, and the frame (axis, secondary
    /// axis, anchors) stays in the body's local space whatever the flag. A caller with a
    /// world direction converts it with InverseTransformDirection before setting the axis.
    bool configuredInWorldSpace() const;
    void set_configuredInWorldSpace(bool value);
    /// Whether the two bodies' roles are swapped (stored).
    bool swapBodies() const;
    void set_swapBodies(bool value);

    Vector3 SecondaryAxis() const override { return secondaryAxis_; }
    void Configure(bullet::JointHandle& handle) const override;
    void BeforeStep(bullet::JointHandle& handle) const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Vector3 secondaryAxis_ = Vector3::up();
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimitSpring linearLimitSpring_;
    SoftJointLimit linearLimit_;
    SoftJointLimitSpring angularXLimitSpring_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimitSpring angularYZLimitSpring_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    Vector3 targetPosition_;
    Vector3 targetVelocity_;
    JointDrive drives_[3];
    Quaternion targetRotation_ = Quaternion::identity();
    Vector3 targetAngularVelocity_;
    RotationDriveMode rotationDriveMode_ = RotationDriveMode::XYAndZ;
    JointDrive angularXDrive_;
    JointDrive angularYZDrive_;
    JointDrive slerpDrive_;
    JointProjectionMode projectionMode_ = JointProjectionMode::None;
    float projectionDistance_ = 0.1f;
    float projectionAngle_ = 180.0f;
    bool configuredInWorldSpace_ = false;
    bool swapBodies_ = false;
};

} // namespace engine
