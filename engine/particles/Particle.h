#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One live particle, as GetParticles and SetParticles exchange it (positions and velocities
/// in the system's simulation space).
struct Particle {
    Vector3 position;
    Vector3 velocity;
    /// Seconds left; the particle dies when it reaches zero.
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 0.0f;
    /// Degrees.
    float rotation = 0.0f;
    /// Degrees per second.
    float angularVelocity = 0.0f;
    Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    uint32_t randomSeed = 0;
};

} // namespace engine
