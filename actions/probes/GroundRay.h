#pragma once

#include "engine/math/Vector3.h"

namespace skarvel {

/// One ray of the ground probe, for an actor at scale 1.
struct GroundRay {
    engine::Vector3 Offset;
    engine::Vector3 Direction{0.0f, -1.0f, 0.0f};
    float Length = 1.0f;
};

} // namespace skarvel
