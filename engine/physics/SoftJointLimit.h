#pragma once

namespace engine {

/// One limit of a joint axis.
struct SoftJointLimit {
    /// Degrees for angular limits, metres for the linear one.
    float limit = 0.0f;
    /// 0 stops at the limit, 1 bounces back fully.
    float bounciness = 0.0f;
    /// Distance inside the limit where it starts acting.
    float contactDistance = 0.0f;
};

} // namespace engine
