#pragma once
// A sphere around the actor that a reaction guards: a body predicted inside it sets
// the reaction off.

#include "engine/math/Vector3.h"

namespace skarvel {

struct DodgeZone {
    /// Centre relative to the actor; x points towards the side the body is predicted on.
    engine::Vector3 Offset;
    float Radius = 0.0f;
};

} // namespace skarvel
