#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/SoftJointLimit.h"
#include "engine/physics/SoftJointLimitSpring.h"

namespace engine {

/// A ball joint with a twist range about the axis and two swing ranges, for limbs.
class CharacterJoint : public Joint {
public:
    CharacterJoint();

    /// The swing axis in local space.
    Vector3 swingAxis() const;
    void set_swingAxis(const Vector3& value);
    /// Springiness of the twist limits.
    SoftJointLimitSpring twistLimitSpring() const;
    void set_twistLimitSpring(const SoftJointLimitSpring& value);
    /// Lower twist limit (degrees).
    SoftJointLimit lowTwistLimit() const;
    void set_lowTwistLimit(const SoftJointLimit& value);
    /// Upper twist limit (degrees).
    SoftJointLimit highTwistLimit() const;
    void set_highTwistLimit(const SoftJointLimit& value);
    /// Springiness of the swing limits.
    SoftJointLimitSpring swingLimitSpring() const;
    void set_swingLimitSpring(const SoftJointLimitSpring& value);
    /// Swing limit about the swing axis (degrees, both ways).
    SoftJointLimit swing1Limit() const;
    void set_swing1Limit(const SoftJointLimit& value);
    /// Swing limit about the third axis (degrees, both ways).
    SoftJointLimit swing2Limit() const;
    void set_swing2Limit(const SoftJointLimit& value);
    /// Whether projection snaps a drifting joint back (stored).
    bool enableProjection() const;
    void set_enableProjection(bool value);
    /// Distance beyond which projection acts (stored).
    float projectionDistance() const;
    void set_projectionDistance(float value);
    /// Angle beyond which projection acts (stored).
    float projectionAngle() const;
    void set_projectionAngle(float value);

    Vector3 SecondaryAxis() const override { return swingAxis_; }
    void Configure(bullet::JointHandle& handle) const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Vector3 swingAxis_ = Vector3::up();
    SoftJointLimitSpring twistLimitSpring_;
    SoftJointLimit lowTwistLimit_;
    SoftJointLimit highTwistLimit_;
    SoftJointLimitSpring swingLimitSpring_;
    SoftJointLimit swing1Limit_;
    SoftJointLimit swing2Limit_;
    bool enableProjection_ = false;
    float projectionDistance_ = 0.1f;
    float projectionAngle_ = 180.0f;
};

} // namespace engine
