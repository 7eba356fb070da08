#pragma once
// The stored settings of a particle system, as scene and prefab files give them. Game code
// reads and writes them through the module accessors (ParticleModules.h).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"

namespace engine {

class Transform;

/// The space particle positions and velocities live in.
enum class ParticleSystemSimulationSpace : int32_t {
    Local = 0,   ///< the system's own transform: particles follow it
    World = 1,   ///< world space: particles stay where they were emitted
    Custom = 2,  ///< the custom simulation transform (the system's own while none is set)
};

/// What Stop does with the particles alive.
enum class ParticleSystemStopBehavior : int32_t {
    StopEmittingAndClear = 0,  ///< clears them at once
    StopEmitting = 1,          ///< lets them live out their lifetimes
};

/// A number of particles emitted at a time of each cycle.
struct ParticleBurst {
    /// Seconds into the cycle.
    float time = 0.0f;
    /// Particles emitted.
    int32_t count = 30;
};

/// The main module's settings.
struct ParticleMainSettings {
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    /// Radians, as the engine's main module keeps it.
    float startRotation = 0.0f;
    Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    int32_t maxParticles = 1000;
    bool playOnAwake = true;
};

/// The emission module's settings.
struct ParticleEmissionSettings {
    bool enabled = true;
    /// Particles per second.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
};

} // namespace engine
