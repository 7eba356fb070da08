#pragma once
// A particle system simulated on the CPU: the main and emission modules' settings, playing
// state, emission by rate and bursts, Emit with overrides, and the live particles, which
// ParticleSimulation ages and moves once per frame. Storage is reserved for the maximum
// number of particles, so a warm system allocates nothing per frame.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/particles/EmitParams.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleModules.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/reflection/RegistrationBlock.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem final : public Component {
public:
    using MainModule = ParticleMainModule;
    using EmissionModule = ParticleEmissionModule;
    using Burst = ParticleBurst;

    ParticleSystem();

    /// The main module (durations, start values, simulation space, capacity).
    MainModule main() { return MainModule(*this); }
    /// The emission module (rate over time, bursts).
    EmissionModule emission() { return EmissionModule(*this); }

    /// Playing: emitting, or stopped from emitting while particles live on.
    bool isPlaying() const;
    bool isPaused() const;
    /// Stopped: not playing and not paused.
    bool isStopped() const;
    /// Whether the system still emits by rate and bursts.
    bool isEmitting() const;
    /// Live particles.
    int32_t particleCount() const;
    /// Seconds into the current cycle.
    float time() const;

    /// The seed of the system's own generator, used when useAutoRandomSeed is off.
    uint32_t randomSeed() const;
    void set_randomSeed(uint32_t value);
    /// Seeds each play from the engine's random numbers instead of randomSeed.
    bool useAutoRandomSeed() const;
    void set_useAutoRandomSeed(bool value);

    /// Starts (or resumes) playing; a stopped system starts a new cycle.
    void Play();
    /// Stops emitting; the particles alive live on or are cleared.
    void Stop(ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freezes the system where it is.
    void Pause();
    /// Removes every live particle.
    void Clear();
    /// Fast-forwards by t seconds in fixed steps (from a new cycle when restart is set), then pauses.
    void Simulate(float t, bool restart = true);
    /// Emits count particles with the main module's start values.
    void Emit(int32_t count);
    /// Emits count particles, the fields set in emitParams replacing the start values.
    void Emit(const EmitParams& emitParams, int32_t count);
    /// Copies up to particles.size() live particles into particles; returns how many.
    int32_t GetParticles(std::span<Particle> particles) const;
    /// Replaces the live particles by the first size of particles (at most maxParticles).
    void SetParticles(std::span<const Particle> particles, int32_t size);
    void SetParticles(std::span<const Particle> particles) {
        SetParticles(particles, static_cast<int32_t>(particles.size()));
    }

    /// Engine-internal: one frame of simulation (dt seconds, scaled) with the world's gravity.
    void Tick(float dt, Vector3 worldGravity);
    /// Engine-internal: the live particles.
    std::span<const Particle> LiveParticles() const { return particles_; }
    /// Engine-internal: from the simulation space to world space.
    Matrix4x4 SimulationToWorld() const;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
    void OnEngineDestroy() override;

private:
    ENGINE_REGISTRATION_FRIEND
    friend class ParticleMainModule;
    friend class ParticleEmissionModule;

    enum class PlayState : uint8_t { Stopped, Playing, Paused };

    // Where a particle starts without overrides, in the simulation space.
    struct Origin {
        Vector3 position;
        Vector3 velocity;
        float unborn = 0.0f;  // see unborn_
    };

    // The transform whose space the particles live in (null for World).
    Transform* SimulationTransform() const;
    void Reserve();
    void Seed();
    void StartCycle();
    void WakeForParticles();
    // Where a new particle starts; unborn is the part of the frame it has not lived yet.
    Origin EmitOrigin(float unborn) const;
    // Adds one particle with the start values, then the overrides; false when full.
    bool Spawn(const Origin& origin, const EmitParams* overrides);
    void EmitMany(const EmitParams* overrides, int32_t count);
    void Advance(float dt, Vector3 worldGravity);
    void AgeParticles(float dt, Vector3 gravity);
    // Emission over dt seconds of the cycle, wrapping or ending it at the duration.
    void RunEmission(float dt);
    // Bursts and rate between two times of one cycle.
    void EmitSpan(float from, float to);

    ParticleMainSettings mainSettings_;
    ParticleEmissionSettings emissionSettings_;
    uint32_t randomSeed_ = 0;
    bool useAutoRandomSeed_ = true;

    PlayState state_ = PlayState::Stopped;
    bool emitting_ = false;
    bool seeded_ = false;
    bool joined_ = false;
    float time_ = 0.0f;
    // Bursts after this time of the cycle are still due (below 0 at a cycle's start).
    float burstCursor_ = -1.0f;
    double rateAccumulator_ = 0.0;
    // The part of the next frame's delta before the cycle started.
    float cycleUnborn_ = 0.0f;
    Random::State generator_{};
    std::vector<Particle> particles_;
    // Per particle: the part of the next frame's delta before it was born (it ages only by the rest).
    std::vector<float> unborn_;
};

} // namespace engine
