#pragma once
// The engine's random numbers: a static facade over one xorshift128 generator state that can
// be seeded, saved and restored, so that runs are reproducible.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Random {
    /// The whole generator state; copy it to save a sequence and assign it back to replay it.
    struct State {
        uint32_t s0 = 0;
        uint32_t s1 = 0;
        uint32_t s2 = 0;
        uint32_t s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    /// Seeds the generator; the same seed always gives the same sequence.
    static void InitState(int32_t seed);
    /// A copy of the current generator state.
    static State state() { return CurrentState(); }
    /// Restores a saved generator state.
    static void set_state(const State& value) { CurrentState() = value; }

    /// A float in [0, 1], both ends included.
    static float value();
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An int in [min, max); in (max, min] when max < min; min when they are equal.
    static int32_t Range(int32_t min, int32_t max);
    /// A point inside the unit sphere, uniformly spread.
    static Vector3 insideUnitSphere();
    /// A point on the unit sphere, uniformly spread.
    static Vector3 onUnitSphere();
    /// A point inside the unit circle, uniformly spread.
    static Vector2 insideUnitCircle();
    /// A random rotation (normalised random components; not uniformly spread).
    static Quaternion rotation();
    /// A random rotation, uniformly spread over all rotations.
    static Quaternion rotationUniform();
    /// An opaque colour with any hue, saturation and value.
    static Color ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    /// An opaque colour with hue, saturation and value within the given ranges.
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin = 0.0f, float saturationMax = 1.0f,
                          float valueMin = 0.0f, float valueMax = 1.0f) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
    }
    /// A colour with hue, saturation, value and alpha within the given ranges.
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin, float alphaMax);

    /// The one generator state every call above draws from.
    static State& CurrentState();
    /// Puts the generator back to its start-up state (seed 0).
    static void ResetState() { InitState(0); }
    /// The state the given seed starts from.
    static State StateFromSeed(int32_t seed);
    /// Advances state by one step and returns the next 32 random bits.
    static uint32_t NextBits(State& state);
};

} // namespace engine
