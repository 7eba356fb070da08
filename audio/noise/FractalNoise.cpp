/*
 * Layers samples of one gradient noise at rising frequencies, multiplying the coordinates by the
 * lacunarity from octave to octave. The constructor fixes the octave count and a table of equal
 * weights, and the three combinations only read them. They differ in how an octave affects the
 * next: the hybrid form carries a running product, the ridged form feeds back its last signal, and
 * OctaveNoise carries nothing over.
 */
#include "audio/noise/FractalNoise.h"

#include <algorithm>
#include <cmath>

#include "engine/lang/Exceptions.h"

namespace skarvel {

FractalNoise::FractalNoise(float h, float lacunarity, float octaves) : FractalNoise(h, lacunarity, octaves, nullptr) {}

FractalNoise::FractalNoise(float h, float lacunarity, float octaves, std::shared_ptr<PerlinNoise> noise)
    : Noise(noise ? std::move(noise) : std::make_shared<PerlinNoise>()),
      IntOctaves(static_cast<int32_t>(octaves)),
      Octaves(octaves),
      Lacunarity(lacunarity) {
    // Tested before the table is sized from the count. Octaves of -0.5 truncate to 0 and pass,
    // while -1 throws.
    if (IntOctaves < 0) throw engine::OverflowError("Arithmetic operation resulted in an overflow.");
    // Lacunarity 2 with h 1 gives 0.5 for every entry. The extra entry serves the fractional
    // octave.
    const auto weight = static_cast<float>(std::pow(static_cast<double>(lacunarity), -static_cast<double>(h)));
    Exponents.assign(static_cast<std::size_t>(IntOctaves) + 1, weight);
}

float FractalNoise::Exponent(int32_t index) const {
    return Exponents[static_cast<std::size_t>(std::min(index, static_cast<int32_t>(Exponents.size()) - 1))];
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (Noise->Noise2(x, y) + offset) * Exponents[0];
    float weight = result;
    x *= Lacunarity;
    y *= Lacunarity;
    for (int32_t i = 1; i < IntOctaves; ++i) {
        // The cap at 1 keeps strong octaves from amplifying later ones, while a small product
        // damps them. There is no lower cap, so the weight may turn negative.
        weight = std::min(weight, 1.0f);
        const float signal = (Noise->Noise2(x, y) + offset) * Exponents[static_cast<std::size_t>(i)];
        weight *= signal;
        result += weight;
        x *= Lacunarity;
        y *= Lacunarity;
    }
    // For 8.36 octaves the remaining 0.36 scales one more sample, without offset or running
    // weight. With no whole octave the index is 1, which Exponent reads as entry 0.
    return result + (Octaves - static_cast<float>(IntOctaves)) * Noise->Noise2(x, y) * Exponent(std::max(1, IntOctaves));
}

float FractalNoise::RidgedMultifractal(float x, float y, float offset, float gain) const {
    // Captures x and y by reference, so each call samples the current octave. Zero crossings of
    // the noise give the peaks: with offset 1, a sample of 0.2 gives 0.8 squared, 0.64.
    const auto ridge = [&] {
        const float r = offset - std::abs(Noise->Noise2(x, y));
        return r * r;
    };
    float signal = ridge();
    float result = signal;
    for (int32_t i = 1; i < IntOctaves; ++i) {
        x *= Lacunarity;
        y *= Lacunarity;
        // Detail gathers on the ridges, as a weak signal damps the next octave. A signal of 0.64
        // with gain 2 gives 1.28, held to 1.
        const float weight = std::clamp(signal * gain, 0.0f, 1.0f);
        signal = ridge() * weight;
        result += signal * Exponents[static_cast<std::size_t>(i)];
    }
    return result;
}

float FractalNoise::OctaveNoise(float x, float y) const {
    float value = 0.0f;
    for (int32_t i = 0; i < IntOctaves; ++i) {
        value = Noise->Noise2(x, y) * Exponents[static_cast<std::size_t>(i)];
        x *= Lacunarity;
        y *= Lacunarity;
    }
    // The index is valid because the table holds IntOctaves + 1 entries. With no whole octave,
    // only this sample at the unscaled coordinates counts.
    return value + (Octaves - static_cast<float>(IntOctaves)) * Noise->Noise2(x, y) * Exponents[static_cast<std::size_t>(IntOctaves)];
}

} // namespace skarvel
