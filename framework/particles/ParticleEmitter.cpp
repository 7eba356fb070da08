/*
 * Feeds a ParticleSystem single particles, each with freshly drawn random overrides. Start finds
 * the system; Update then measures the emitter's velocity from lastPosition_ and either destroys
 * the object, emits a burst or continues the stream. Both ways of emitting go through
 * BuildEmitParams, which uses the velocity Update has just measured. A move that should not count
 * as motion must be followed by ResetPosition.
 */
#include "framework/particles/ParticleEmitter.h"

#include <cmath>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/lang/Convert.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::ParticleSystemSimulationSpace;
using engine::Quaternion;
using engine::Random;
using engine::Vector3;

namespace {
constexpr double kSeedRange = 4294967296.0;  // 2^32
} // namespace

void ParticleEmitter::Start() {
    system_ = GetComponent<engine::ParticleSystem>();
    if (!system_) {
        // A prefab set up without its system: say so once and stay out of every frame.
        LOG_ERROR(engine::Ref<ParticleEmitter>(this), "The particle emitter on {0} has no ParticleSystem to drive.",
                  name());
        set_enabled(false);
        return;
    }
    // Covers a move made between OnEnable and Start, which would otherwise be measured as speed in
    // the first frame.
    ResetPosition();
}

// Pooled debris is moved while inactive: without this its first frame would measure a jump.
void ParticleEmitter::OnEnable() { ResetPosition(); }

void ParticleEmitter::ResetPosition() { lastPosition_ = transform()->position(); }

void ParticleEmitter::Update() {
    if (!Emitting || !system_ || !system_->isPlaying()) return;
    const float deltaTime = engine::Time::deltaTime();
    const Vector3 position = transform()->position();
    // Moving 0.5 units in 0.02 seconds gives 25 units per second. A frame of zero length yields
    // zero velocity, since the division would give infinity or NaN.
    EmitterVelocity = engine::Mathf::Approximately(deltaTime, 0.0f) ? Vector3() : (position - lastPosition_) / deltaTime;
    // Tested before the emission branches, so a burst emitter with AutoDestruct fires once and
    // then goes instead of bursting again. A stream ends here too if its last particle dies before
    // the next one is due.
    if (AutoDestruct && engine::Application::isPlaying() && HasEmitted && system_->particleCount() == 0) {
        Destroy(gameObject());
    } else if (Burst) {
        // The next burst waits until the last particle of the previous one is gone.
        if (system_->particleCount() == 0) EmitBurst();
    } else {
        EmitStream(deltaTime);
    }
    lastPosition_ = position;
}

void ParticleEmitter::EmitBurst() {
    // Set even when the draw below yields no particles; otherwise an AutoDestruct emitter with a
    // zero rate would never be removed.
    HasEmitted = true;
    const float n = Random::Range(RateMin, RateMax);
    if (n <= 0.0f) return;
    // Rounded up, so 2.1 gives 3 particles and a positive draw gives at least one.
    const auto count = static_cast<int32_t>(std::ceil(n));
    for (int32_t i = 0; i < count; ++i) system_->Emit(BuildEmitParams(), 1);
}

void ParticleEmitter::EmitStream(float deltaTime) {
    // The fraction left over carries into the next frame, which keeps the average rate independent
    // of frame length. At a rate of 6 and 0.25 seconds per frame, the sum reaches 1.5: one
    // particle goes out and 0.5 stays. The next frame reaches 2.0 and emits two.
    accumulator_ += Random::Range(RateMin, RateMax) * deltaTime;
    while (accumulator_ >= 1.0f) {
        HasEmitted = true;
        system_->Emit(BuildEmitParams(), 1);
        accumulator_ -= 1.0f;
    }
}

engine::EmitParams ParticleEmitter::BuildEmitParams() {
    engine::EmitParams params;
    params.set_startSize(Random::Range(StartSizeMin, StartSizeMax));
    params.set_startLifetime(Random::Range(StartLifetimeMin, StartLifetimeMax));
    params.set_randomSeed(engine::Convert::TruncToUInt32(Random::Range(0.0f, static_cast<float>(kSeedRange))));

    const Quaternion rotation = transform()->rotation();
    Vector3 velocity = Velocity + rotation * LocalVelocity;
    // The spread is symmetric and runs along the world axes, not the emitter's: a RandomVelocity.x
    // of 2 adds between -2 and 2.
    velocity.x += RandomVelocity.x * Random::Range(-1.0f, 1.0f);
    velocity.y += RandomVelocity.y * Random::Range(-1.0f, 1.0f);
    velocity.z += RandomVelocity.z * Random::Range(-1.0f, 1.0f);
    const Vector3 offset = Vector3::Scale(Random::insideUnitSphere(), Scatter);

    auto main = system_->main();
    // The velocity is in world axes at this point, so each case turns it into the space the system
    // simulates in. In local space a lone LocalVelocity of (0, 0, 5) is rotated above and rotated
    // back here, arriving as (0, 0, 5) whatever way the emitter faces. The offset is still in the
    // emitter's axes, so the world case has to rotate it.
    switch (main.simulationSpace()) {
    case ParticleSystemSimulationSpace::World:
        params.set_velocity(velocity + EmitterVelocity * InheritVelocity);
        params.set_position(transform()->position() + rotation * offset);
        break;
    case ParticleSystemSimulationSpace::Local:
        params.set_velocity(Quaternion::Inverse(rotation) * velocity);
        params.set_position(offset);
        break;
    case ParticleSystemSimulationSpace::Custom:
        // The system's own transform stands in while no custom one is set, as the engine does.
        if (const auto space = main.customSimulationSpace())
            params.set_velocity(Quaternion::Inverse(space->rotation()) * velocity);
        else
            params.set_velocity(Quaternion::Inverse(rotation) * velocity);
        params.set_position(offset);
        break;
    }

    // An AngularVelocity of 90 with a spread of 30 gives 60 to 120.
    params.set_angularVelocity(AngularVelocity + Random::Range(-AngularVelocitySpread, AngularVelocitySpread));
    if (RandomRotation) params.set_rotation(Random::Range(0.0f, 360.0f));
    return params;
}

} // namespace skarvel

// HasEmitted and EmitterVelocity are marked as not serialized because they are run-time state. A
// saved true HasEmitted would make an AutoDestruct emitter destroy itself before its first
// particle.
ENGINE_REGISTRATION {
    using skarvel::ParticleEmitter;
    const engine::FieldOptions runtimeOnly{.attributes = {{std::string(engine::attributes::NonSerialized)}}};
    engine::Registration::Class<ParticleEmitter>("skarvel.ParticleEmitter")
        .Base<engine::MonoBehaviour>()
        .Field("Emitting", &ParticleEmitter::Emitting)
        .Field("StartSizeMin", &ParticleEmitter::StartSizeMin)
        .Field("StartSizeMax", &ParticleEmitter::StartSizeMax)
        .Field("StartLifetimeMin", &ParticleEmitter::StartLifetimeMin)
        .Field("StartLifetimeMax", &ParticleEmitter::StartLifetimeMax)
        .Field("RateMin", &ParticleEmitter::RateMin)
        .Field("RateMax", &ParticleEmitter::RateMax)
        .Field("Velocity", &ParticleEmitter::Velocity)
        .Field("LocalVelocity", &ParticleEmitter::LocalVelocity)
        .Field("RandomVelocity", &ParticleEmitter::RandomVelocity)
        .Field("InheritVelocity", &ParticleEmitter::InheritVelocity)
        .Field("AngularVelocity", &ParticleEmitter::AngularVelocity)
        .Field("AngularVelocitySpread", &ParticleEmitter::AngularVelocitySpread)
        .Field("RandomRotation", &ParticleEmitter::RandomRotation)
        .Field("Burst", &ParticleEmitter::Burst)
        .Field("Scatter", &ParticleEmitter::Scatter)
        .Field("AutoDestruct", &ParticleEmitter::AutoDestruct)
        .Field("HasEmitted", &ParticleEmitter::HasEmitted, runtimeOnly)
        .Field("EmitterVelocity", &ParticleEmitter::EmitterVelocity, runtimeOnly)
        .Method("ResetPosition", &ParticleEmitter::ResetPosition);
}
