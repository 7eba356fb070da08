#pragma once

namespace engine {

/// The spring of a hinge: a torque towards a target angle.
struct JointSpring {
    /// Torque per radian of error.
    float spring = 0.0f;
    /// Torque per radian per second of angular velocity.
    float damper = 0.0f;
    /// The angle the spring pulls to, in degrees.
    float targetPosition = 0.0f;
};

} // namespace engine
