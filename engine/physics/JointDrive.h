#pragma once

namespace engine {

/// A drive of a configurable joint: a spring-damper towards the target, with a force bound.
struct JointDrive {
    /// Force per unit of position error.
    float positionSpring = 0.0f;
    /// Force per unit of velocity error.
    float positionDamper = 0.0f;
    /// The largest force the drive may use.
    float maximumForce = 3.402823466e+38f;
};

} // namespace engine
