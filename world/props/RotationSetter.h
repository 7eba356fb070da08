#pragma once
// Resets its object's rotation, and turns an amount into changes of the x components of
// two vector settings of the components below it; level content reaches both by message.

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
};

} // namespace skarvel
