#pragma once
// Octave combinations of gradient noise. Every octave carries the same weight,
// lacunarity^-H; the camera shake is tuned on that, so it is no falling series.

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/noise/PerlinNoise.h"

namespace skarvel {

class FractalNoise {
public:
    std::shared_ptr<PerlinNoise> Noise;
    /// IntOctaves + 1 weights.
    std::vector<float> Exponents;
    /// Octaves truncated toward zero.
    int32_t IntOctaves = 0;
    /// May have a fractional part, which weighs one further octave.
    float Octaves = 0.0f;
    /// Frequency factor between octaves.
    float Lacunarity = 0.0f;

    /// Over a new gradient noise.
    FractalNoise(float h, float lacunarity, float octaves);
    /// Over noise, or a new one when none is given.
    FractalNoise(float h, float lacunarity, float octaves, std::shared_ptr<PerlinNoise> noise);

    float HybridMultifractal(float x, float y, float offset) const;
    float RidgedMultifractal(float x, float y, float offset, float gain) const;
    /// Only the last whole octave remains, plus the fractional one.
    float OctaveNoise(float x, float y) const;

private:
    // Exponents[index], with an index past the table (fewer than one whole octave) read as its last entry.
    float Exponent(int32_t index) const;
};

} // namespace skarvel
