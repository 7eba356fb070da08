/*
 * Turns game time into smooth noise by moving along x through one shared fractal noise while y
 * stays on a fixed row. Each component reads its own row, so the components differ at the same
 * moment. Equal arguments at the same game time give equal results, since no call keeps state
 * beyond the shared noise.
 */
#include "audio/noise/NoiseMotion.h"

#include <memory>

#include "engine/lang/StaticState.h"
#include "engine/time/Time.h"

namespace skarvel {

namespace {
std::unique_ptr<FractalNoise> shared;
// After a reset the next GetShared builds new noise with newly drawn gradients.
[[maybe_unused]] const bool sharedReset =
    engine::StaticState::Register("NoiseMotion.Shared", [] { shared.reset(); }, [] { return shared == nullptr; });

// At speed 1, 50 game seconds move the sample by 0.5, half a lattice cell in the first octave.
float ScaledTime(float speed) { return engine::Time::time() * 0.01f * speed; }
} // namespace

FractalNoise& NoiseMotion::GetShared() {
    if (!shared) shared = std::make_unique<FractalNoise>(1.27f, 2.04f, 8.36f);
    return *shared;
}

engine::Vector3 NoiseMotion::Vector3At(float speed) {
    const float t = ScaledTime(speed);
    const FractalNoise& noise = GetShared();
    return {noise.HybridMultifractal(t, 15.73f, 0.58f), noise.HybridMultifractal(t, 63.94f, 0.58f),
            noise.HybridMultifractal(t, 0.2f, 0.58f)};
}

engine::Vector2 NoiseMotion::Vector2At(float speed, float yA, float yB) {
    const float t = ScaledTime(speed);
    const FractalNoise& noise = GetShared();
    return {noise.OctaveNoise(t, yA), noise.OctaveNoise(t, yB)};
}

// Scaled by 0.01 a second time, so this value drifts a hundred times slower than the vectors at
// the same speed.
float NoiseMotion::FloatAt(float speed) { return GetShared().HybridMultifractal(ScaledTime(speed) * 0.01f, 15.7f, 0.65f); }

} // namespace skarvel
