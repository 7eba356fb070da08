#pragma once

namespace engine {

/// The springiness of joint limits; a spring of 0 makes them hard.
struct SoftJointLimitSpring {
    /// Stiffness pulling back inside the limit.
    float spring = 0.0f;
    /// Damping of that pull.
    float damper = 0.0f;
};

} // namespace engine
