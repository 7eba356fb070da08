#pragma once
// Game-time driven noise vectors and values for shakes and wobbles, all read
// from one shared fractal noise made on first use.

#include "audio/noise/FractalNoise.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace skarvel {

class NoiseMotion {
public:
    NoiseMotion() = delete;

    /// H 1.27, lacunarity 2.04, octaves 8.36 over a new gradient noise.
    static FractalNoise& GetShared();
    static engine::Vector3 Vector3At(float speed);
    /// Octave noise at the scaled game time on the two rows yA and yB.
    static engine::Vector2 Vector2At(float speed, float yA, float yB);
    static float FloatAt(float speed);
};

} // namespace skarvel
