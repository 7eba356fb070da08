#pragma once
// One axis of an oscillating motion: a sine offset along a direction, with a
// configured amplitude, speed and phase that are spread per object on start.

#include "engine/math/Vector3.h"

namespace skarvel {

class OscillationAxis {
public:
    /// Axis of the motion; its length scales the motion.
    engine::Vector3 direction;
    /// Half the travel along the axis.
    float amplitude = 0.0f;
    /// Random spread of amplitude.
    float amplitudeVariance = 0.0f;
    /// Average speed in units per second (a full cycle covers 4 x amplitude).
    float speed = 0.0f;
    /// Random spread of speed.
    float speedVariance = 0.0f;
    /// Starting phase in whole cycles.
    float phase = 0.0f;
    /// Random spread of phase.
    float phaseVariance = 0.0f;
    /// The running angle in radians (state, not configured).
    float angle = 0.0f;

    /// Spreads amplitude, speed and phase by their variances and sets the angle from the phase.
    void Randomize();
    /// Advances the angle by dt and returns this axis's offset.
    engine::Vector3 Advance(float dt);
};

} // namespace skarvel
