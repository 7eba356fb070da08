#pragma once
// Sits on the anchor child of a carried object and says how the object turns in the hand.

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class SlotMarker : public engine::MonoBehaviour {
public:
    /// Turn the carried object so that the anchor faces like the body part.
    bool AlignRotation = true;
    /// Degrees per axis: a random whole number of such steps about each non-zero axis.
    engine::Vector3 StepAngles;
    /// Degrees per axis: a random angle within plus or minus each value.
    engine::Vector3 RandomAngles;
};

} // namespace skarvel
