#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointMotor.h"
#include "engine/physics/JointSpring.h"

namespace engine {

/// Lets the body turn about one axis only, with an optional spring, motor and angle limits.
class HingeJoint : public Joint {
public:
    HingeJoint() = default;

    /// Whether the spring acts.
    bool useSpring() const;
    void set_useSpring(bool value);
    /// The spring.
    JointSpring spring() const;
    void set_spring(const JointSpring& value);
    /// Whether the motor acts.
    bool useMotor() const;
    void set_useMotor(bool value);
    /// The motor.
    JointMotor motor() const;
    void set_motor(const JointMotor& value);
    /// Whether the limits act.
    bool useLimits() const;
    void set_useLimits(bool value);
    /// The limits.
    JointLimits limits() const;
    void set_limits(const JointLimits& value);
    /// The current angle from the rest pose, in degrees.
    float angle() const;
    /// The current angular velocity about the axis, in degrees per second.
    float velocity() const;

    void Configure(bullet::JointHandle& handle) const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    bool useSpring_ = false;
    JointSpring spring_;
    bool useMotor_ = false;
    JointMotor motor_;
    bool useLimits_ = false;
    JointLimits limits_;
};

} // namespace engine
