#pragma once
// Drives the engine particle system on its object by emitting single particles with
// randomised overrides, as a stream at a random rate or in bursts; optionally inherits its
// own motion and destroys its object once its particles are gone. Debris prefabs carry it.

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/particles/EmitParams.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ParticleEmitter : public engine::MonoBehaviour {
public:
    /// Emission on or off.
    bool Emitting = true;
    /// Range of the particles' start size.
    float StartSizeMin = 1.0f;
    float StartSizeMax = 1.0f;
    /// Range of the start lifetime in seconds.
    float StartLifetimeMin = 1.0f;
    float StartLifetimeMax = 1.0f;
    /// Particles per second (stream) or particles per burst.
    float RateMin = 1.0f;
    float RateMax = 1.0f;
    /// Base velocity in world space.
    engine::Vector3 Velocity;
    /// Added to the base velocity after rotation from the emitter's axes into world space.
    engine::Vector3 LocalVelocity;
    /// Per-axis spread of the velocity.
    engine::Vector3 RandomVelocity;
    /// Share of the emitter's own velocity the particles get (world simulation space only).
    float InheritVelocity = 0.0f;
    /// Spin of the particles in degrees per second, and its spread.
    float AngularVelocity = 0.0f;
    float AngularVelocitySpread = 0.0f;
    /// Start each particle at a random rotation.
    bool RandomRotation = false;
    /// Bursts instead of a stream.
    bool Burst = false;
    /// Half-sizes of the ellipsoid, in the emitter's axes, in which particles start.
    engine::Vector3 Scatter;
    /// Destroy the object once it has emitted and all its particles are gone.
    bool AutoDestruct = false;

    /// True from the first emission on.
    bool HasEmitted = false;
    /// The emitter's measured velocity over the last frame.
    engine::Vector3 EmitterVelocity;

    /// The overrides for one particle.
    engine::EmitParams BuildEmitParams();
    /// Remembers the current world position, so the next frame measures no jump.
    void ResetPosition();

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void EmitBurst();
    void EmitStream(float deltaTime);

    engine::Ref<engine::ParticleSystem> system_;
    float accumulator_ = 0.0f;
    engine::Vector3 lastPosition_;
};

} // namespace skarvel
