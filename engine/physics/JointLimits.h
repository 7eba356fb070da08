#pragma once

namespace engine {

/// The angle limits of a hinge.
struct JointLimits {
    /// Lower limit in degrees.
    float min = 0.0f;
    /// Upper limit in degrees.
    float max = 0.0f;
    /// 0 stops at the limit, 1 bounces back fully.
    float bounciness = 0.0f;
    /// Slower approaches do not bounce.
    float bounceMinVelocity = 0.2f;
    /// Distance inside the limit where it starts acting.
    float contactDistance = 0.0f;
};

} // namespace engine
