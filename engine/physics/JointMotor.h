#pragma once

namespace engine {

/// The motor of a hinge: drives the angular velocity about the hinge axis.
struct JointMotor {
    /// Target angular velocity in degrees per second.
    float targetVelocity = 0.0f;
    /// The largest torque the motor may use.
    float force = 0.0f;
    /// The motor only accelerates, never brakes.
    bool freeSpin = false;
};

} // namespace engine
