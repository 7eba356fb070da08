#pragma once
// Resets its object's rotation; level content reaches it by message. The factors and the
// step limit scale the amounts it hands to the emitters below it.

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
