#pragma once
// The module accessors of a particle system: small values that read and write the system's
// settings through, as the engine exposes them (`auto main = system->main(); main.set_loop(false);`).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

class ParticleSystem;
class Transform;

class ParticleMainModule {
public:
    explicit ParticleMainModule(ParticleSystem& system) : system_(&system) {}

    /// Seconds of one cycle.
    float duration() const;
    void set_duration(float value);
    /// Whether a cycle follows the last one.
    bool loop() const;
    void set_loop(bool value);
    float startLifetime() const;
    void set_startLifetime(float value);
    /// Speed along the system's forward axis.
    float startSpeed() const;
    void set_startSpeed(float value);
    float startSize() const;
    void set_startSize(float value);
    /// Radians.
    float startRotation() const;
    void set_startRotation(float value);
    Color startColor() const;
    void set_startColor(Color value);
    /// Share of the world's gravity the particles fall with.
    float gravityModifier() const;
    void set_gravityModifier(float value);
    ParticleSystemSimulationSpace simulationSpace() const;
    void set_simulationSpace(ParticleSystemSimulationSpace value);
    /// The transform of the Custom space.
    Ref<Transform> customSimulationSpace() const;
    void set_customSimulationSpace(const Ref<Transform>& value);
    /// Live particles at most; storage is reserved for this many.
    int32_t maxParticles() const;
    void set_maxParticles(int32_t value);
    bool playOnAwake() const;
    void set_playOnAwake(bool value);

private:
    ParticleMainSettings& settings() const;
    ParticleSystem* system_;
};

class ParticleEmissionModule {
public:
    explicit ParticleEmissionModule(ParticleSystem& system) : system_(&system) {}

    bool enabled() const;
    void set_enabled(bool value);
    /// Particles per second.
    float rateOverTime() const;
    void set_rateOverTime(float value);
    int32_t burstCount() const;
    ParticleBurst GetBurst(int32_t index) const;
    void SetBurst(int32_t index, const ParticleBurst& burst);
    std::vector<ParticleBurst> GetBursts() const;
    void SetBursts(const std::vector<ParticleBurst>& bursts);

private:
    ParticleEmissionSettings& settings() const;
    ParticleSystem* system_;
};

} // namespace engine
