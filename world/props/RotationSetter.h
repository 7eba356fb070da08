#pragma once
// Resets its object's rotation, and turns amounts into the velocities of the particle emitters
// below it; level content reaches both by message.

#include <limits>

#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class RotationSetter : public engine::MonoBehaviour {
public:
    float SignedFactor = 1.0f;
    float UnsignedFactor = 1.0f;
    float MaxStep = std::numeric_limits<float>::infinity();

    /// Reached by message name.
    void ResetRotation();
    /// Adds the amount, capped at MaxStep, to the x of each emitter's Velocity (signed) and
    /// LocalVelocity (unsigned).
    void Apply(float amount);
};

} // namespace skarvel
