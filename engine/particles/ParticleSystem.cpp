/*
 * Runs a particle system's play state, emission and particle motion. While it plays, Tick calls
 * Advance, which first ages the live particles and then emits new ones by bursts and rate. Those
 * emissions and Emit both create particles through Spawn, while SetParticles replaces the whole
 * list. Particles and their unborn times sit in two parallel vectors that must keep the same
 * length and order. The system counts as playing until emission has ended and the last particle is
 * gone, and only then does it fall back to Stopped.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Stepped clocks add up float deltas; a lifetime of 1 s must end on the frame that reaches 1 s.
constexpr float kDeathSlack = 1e-5f;
// The same for the rate's running sum: rate 10 over 60 frames of 1/60 s is ten particles.
constexpr double kRateSlack = 1e-4;
// A cycle shorter than this would make a loop spin without end.
constexpr float kShortestCycle = 1e-3f;

// Seconds of the coming frame's delta that pass before now (work done earlier in the frame).
float SinceLastFrame() {
    // With no runtime or no simulation there is no last frame to measure from, so new particles
    // count as born at its end.
    auto* simulation = Runtime::Current() ? Runtime::Current()->FindSystem<ParticleSimulation>() : nullptr;
    if (!simulation) return 0.0f;
    // If the last phase ran at 1.00 s and the clock now reads 1.02 s, this gives 0.02 s. A
    // particle emitted now then ages by 0.02 - 0.02 = 0 in the coming phase. Emitted after that
    // phase, it gets 0 here and ages by the whole next delta.
    return static_cast<float>(std::max(0.0, Time::timeAsDouble() - simulation->LastFrameTime()));
}
} // namespace

ParticleSystem::ParticleSystem() { Reserve(); }

bool ParticleSystem::isPlaying() const {
    ThrowIfDead();
    return state_ == PlayState::Playing;
}

bool ParticleSystem::isPaused() const {
    ThrowIfDead();
    return state_ == PlayState::Paused;
}

bool ParticleSystem::isStopped() const {
    ThrowIfDead();
    return state_ == PlayState::Stopped;
}

// False while paused, even though emitting_ keeps its value so that Play can carry on with the
// cycle.
bool ParticleSystem::isEmitting() const {
    ThrowIfDead();
    return state_ == PlayState::Playing && emitting_;
}

int32_t ParticleSystem::particleCount() const {
    ThrowIfDead();
    return static_cast<int32_t>(particles_.size());
}

float ParticleSystem::time() const {
    ThrowIfDead();
    return time_;
}

uint32_t ParticleSystem::randomSeed() const {
    ThrowIfDead();
    return randomSeed_;
}

void ParticleSystem::set_randomSeed(uint32_t value) {
    ThrowIfDead();
    randomSeed_ = value;
    // Makes the next Emit reseed. Rate and burst emission already under way keeps drawing from the
    // old generator until something calls Seed.
    seeded_ = false;
}

bool ParticleSystem::useAutoRandomSeed() const {
    ThrowIfDead();
    return useAutoRandomSeed_;
}

void ParticleSystem::set_useAutoRandomSeed(bool value) {
    ThrowIfDead();
    useAutoRandomSeed_ = value;
    seeded_ = false;
}

// ---- playing ------------------------------------------------------------------

void ParticleSystem::Seed() {
    // An automatic seed draws from the engine's shared random state; a fixed seed gives the same
    // sequence of particle seeds on each play.
    const uint32_t seed = useAutoRandomSeed_ ? Random::NextBits(Random::CurrentState()) : randomSeed_;
    generator_ = Random::StateFromSeed(static_cast<int32_t>(seed));
    seeded_ = true;
}

// Live particles and the generator are left alone, so a new cycle can begin while particles of the
// last one are still flying.
void ParticleSystem::StartCycle() {
    time_ = 0.0f;
    // Below zero so that a burst at time 0 passes the strict comparison in EmitSpan.
    burstCursor_ = -1.0f;
    rateAccumulator_ = 0.0;
    emitting_ = true;
    cycleUnborn_ = SinceLastFrame();
}

void ParticleSystem::Play() {
    ThrowIfDead();
    switch (state_) {
    // Resuming keeps the cycle time, the generator and the particles as they were.
    case PlayState::Paused: state_ = PlayState::Playing; return;
    case PlayState::Playing:
        // Emission had ended but particles still live: they stay, and a new cycle begins without
        // reseeding. A system that is still emitting is left untouched.
        if (!emitting_) StartCycle();
        return;
    case PlayState::Stopped:
        Seed();
        StartCycle();
        state_ = PlayState::Playing;
        return;
    }
}

void ParticleSystem::Stop(ParticleSystemStopBehavior stopBehavior) {
    ThrowIfDead();
    emitting_ = false;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
    // With particles still alive the state stays as it is, so a playing system goes on ageing
    // them; Advance sets Stopped when the last one dies.
    if (particles_.empty()) state_ = PlayState::Stopped;
}

void ParticleSystem::Pause() {
    ThrowIfDead();
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

// Both vectors are emptied together to stay parallel. The play state does not change, so an
// emitting system goes on emitting.
void ParticleSystem::Clear() {
    ThrowIfDead();
    particles_.clear();
    unborn_.clear();
}

void ParticleSystem::Simulate(float t, bool restart) {
    ThrowIfDead();
    if (restart) Clear();
    // A stopped system needs a seed and a cycle even without restart. Otherwise the run continues
    // from the current cycle time and particles.
    if (restart || state_ == PlayState::Stopped) {
        Seed();
        StartCycle();
    }
    state_ = PlayState::Playing;
    // Simulated time is not tied to the frame clock, so the unborn parts are dropped; else the
    // first step would be cut short for the cycle and for particles just emitted.
    cycleUnborn_ = 0.0f;
    std::fill(unborn_.begin(), unborn_.end(), 0.0f);
    // The lower bound keeps the loop below moving even if the fixed delta is 0.
    const float step = std::max(Time::fixedDeltaTime(), kShortestCycle);
    const Vector3 gravity = Physics::gravity();
    // The last step takes what is left: 0.05 s in steps of 0.02 s runs as 0.02, 0.02 and 0.01. The
    // loop also ends early once emission is over and no particle lives. A t of zero or less runs
    // no step.
    for (float left = t; left > 0.0f && state_ == PlayState::Playing; left -= step) Advance(std::min(step, left), gravity);
    // A system that ran out during the loop stays Stopped rather than becoming Paused.
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void ParticleSystem::WakeForParticles() {
    // Particles put into a stopped system live out their lives without it emitting more.
    if (state_ != PlayState::Stopped || particles_.empty()) return;
    state_ = PlayState::Playing;
    // Keeps the system from starting a cycle of its own; Advance returns it to Stopped when these
    // particles have died.
    emitting_ = false;
}

// ---- particles in and out ------------------------------------------------------

ParticleSystem::Origin ParticleSystem::EmitOrigin(float unborn) const {
    const auto& main = mainSettings_;
    const Vector3 forward(0.0f, 0.0f, main.startSpeed);
    Transform& own = *OwnerUnchecked()->transform().Get();
    switch (main.simulationSpace) {
    case ParticleSystemSimulationSpace::World: return {own.position(), own.rotation() * forward, unborn};
    case ParticleSystemSimulationSpace::Custom:
        // SimulationTransform falls back to the own transform when no custom one is set, and that
        // case is the same as Local. Otherwise the world position and direction are brought into
        // the custom space. The velocity is only rotated, so the transforms' scale does not change
        // the start speed.
        if (Transform* space = SimulationTransform(); space && space != &own)
            return {space->InverseTransformPoint(own.position()),
                    Quaternion::Inverse(space->rotation()) * (own.rotation() * forward), unborn};
        [[fallthrough]];
    case ParticleSystemSimulationSpace::Local: break;
    }
    // In the system's own space the emitter is the origin and forward is the z axis, so no
    // transform is needed.
    return {Vector3(), forward, unborn};
}

bool ParticleSystem::Spawn(const Origin& origin, const EmitParams* overrides) {
    // Compares with the limit and not the vector's capacity, which may be larger after the limit
    // was lowered. Callers stop their loops on false.
    if (static_cast<int32_t>(particles_.size()) >= mainSettings_.maxParticles) return false;
    const auto& main = mainSettings_;
    Particle p;
    p.position = origin.position;
    p.velocity = origin.velocity;
    p.startLifetime = main.startLifetime;
    p.startSize = main.startSize;
    p.rotation = main.startRotation * Mathf::Rad2Deg;
    p.startColor = main.startColor;
    // Drawn even when an override replaces it below, so the generator advances by one draw per
    // particle either way.
    p.randomSeed = Random::NextBits(generator_);
    if (overrides) {
        if (overrides->HasPosition()) p.position = overrides->position();
        if (overrides->HasVelocity()) p.velocity = overrides->velocity();
        if (overrides->HasStartSize()) p.startSize = overrides->startSize();
        if (overrides->HasStartLifetime()) p.startLifetime = overrides->startLifetime();
        if (overrides->HasRotation()) p.rotation = overrides->rotation();
        if (overrides->HasAngularVelocity()) p.angularVelocity = overrides->angularVelocity();
        if (overrides->HasStartColor()) p.startColor = overrides->startColor();
        if (overrides->HasRandomSeed()) p.randomSeed = overrides->randomSeed();
    }
    // Has to follow the overrides, or an overridden lifetime would not be the one counted down.
    p.remainingLifetime = p.startLifetime;
    particles_.push_back(p);
    // Pushed along with the particle, so that index i means the same particle in both vectors.
    unborn_.push_back(origin.unborn);
    return true;
}

void ParticleSystem::Emit(int32_t count) {
    ThrowIfDead();
    EmitMany(nullptr, count);
}

void ParticleSystem::Emit(const EmitParams& emitParams, int32_t count) {
    ThrowIfDead();
    EmitMany(&emitParams, count);
}

void ParticleSystem::EmitMany(const EmitParams* overrides, int32_t count) {
    if (count <= 0) return;
    // Emit can come before any Play, or after a seed setter, when the generator is not yet set up.
    if (!seeded_) Seed();
    Reserve();
    // One origin serves the whole batch, since the transform and the clock do not change inside
    // the loop.
    const Origin origin = EmitOrigin(SinceLastFrame());
    for (int32_t i = 0; i < count && Spawn(origin, overrides); ++i) {}
    WakeForParticles();
}

int32_t ParticleSystem::GetParticles(std::span<Particle> particles) const {
    ThrowIfDead();
    // The smaller size wins: a span of 10 with 25 live particles receives the first 10, and the
    // rest of a larger span is left unwritten.
    const size_t count = std::min(particles.size(), particles_.size());
    std::copy_n(particles_.begin(), count, particles.begin());
    return static_cast<int32_t>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int32_t size) {
    ThrowIfDead();
    // The count is limited by the size asked for, the span and the limit: size 50, a span of 40
    // and a limit of 30 give 30. A negative size gives 0 instead of wrapping in the cast.
    const auto count = static_cast<size_t>(
        std::clamp<int64_t>(size, 0, std::min<int64_t>(static_cast<int64_t>(particles.size()), mainSettings_.maxParticles)));
    Reserve();
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
    // Copied particles were alive before this frame: they age by all of it.
    unborn_.assign(count, 0.0f);
    WakeForParticles();
}

// ---- simulation ------------------------------------------------------------------

Transform* ParticleSystem::SimulationTransform() const {
    GameObject* owner = OwnerUnchecked();
    switch (mainSettings_.simulationSpace) {
    case ParticleSystemSimulationSpace::World: return nullptr;
    case ParticleSystemSimulationSpace::Custom:
        // Without a custom transform the case falls through to the owner's, as in Local.
        if (mainSettings_.customSimulationSpace) return mainSettings_.customSimulationSpace.Get();
        [[fallthrough]];
    case ParticleSystemSimulationSpace::Local: break;
    }
    return owner ? owner->transform().Get() : nullptr;
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    const Transform* space = SimulationTransform();
    return space ? space->localToWorldMatrix() : Matrix4x4::identity();
}

void ParticleSystem::Tick(float dt, Vector3 worldGravity) {
    if (state_ == PlayState::Playing) Advance(dt, worldGravity);
}

void ParticleSystem::Advance(float dt, Vector3 worldGravity) {
    Vector3 gravity = worldGravity * mainSettings_.gravityModifier;
    // Gravity comes in world axes while velocities are in the simulation space, so it is turned
    // into that space. World has no transform and uses it unchanged.
    if (const Transform* space = SimulationTransform()) gravity = Quaternion::Inverse(space->rotation()) * gravity;
    // Ageing runs before emission so that particles emitted in this step are not aged by it.
    AgeParticles(dt, gravity);
    if (emitting_) {
        // The first step of a cycle covers just the time since the cycle began: with a delta of
        // 0.02 s and a start 0.015 s into it, 0.005 s are emitted. The part is then cleared so
        // that later steps count in full.
        RunEmission(std::max(0.0f, dt - cycleUnborn_));
        cycleUnborn_ = 0.0f;
    }
    if (!emitting_ && particles_.empty()) state_ = PlayState::Stopped;
}

void ParticleSystem::AgeParticles(float dt, Vector3 gravity) {
    // The hot loop, component-wise. A dead particle's slot takes the last particle (not yet
    // aged, so it is aged next), as the engine's own storage does: no survivor moves otherwise.
    Particle* particles = particles_.data();
    float* unborn = unborn_.data();
    size_t count = particles_.size();
    for (size_t i = 0; i < count;) {
        Particle& p = particles[i];
        // The part before birth is taken off once and cleared below; max keeps a particle born
        // after this delta from ageing backwards.
        const float age = std::max(0.0f, dt - unborn[i]);
        p.remainingLifetime -= age;
        if (p.remainingLifetime <= kDeathSlack) {
            // The index stays put so that the particle moved here is aged next. If the second of
            // A, B, C, D dies, the order becomes A, D, C. Its unborn time has to move with it.
            --count;
            particles[i] = particles[count];
            unborn[i] = unborn[count];
            continue;
        }
        // Velocity is updated before position, so the move already includes this step's gravity.
        p.velocity.x += gravity.x * age;
        p.velocity.y += gravity.y * age;
        p.velocity.z += gravity.z * age;
        p.position.x += p.velocity.x * age;
        p.position.y += p.velocity.y * age;
        p.position.z += p.velocity.z * age;
        p.rotation += p.angularVelocity * age;
        unborn[i] = 0.0f;
        ++i;
    }
    // The dead have been pushed out of the first count slots, so this only cuts the tails, and
    // both vectors shrink alike.
    particles_.resize(count);
    unborn_.resize(count);
}

void ParticleSystem::RunEmission(float dt) {
    // Each pass of the loop below takes off one duration, so it has to be above zero for the loop
    // to end.
    const float duration = std::max(mainSettings_.duration, kShortestCycle);
    float from = time_;
    float to = time_ + dt;
    // Each pass finishes one cycle. With a duration of 5, a time of 4.9 and a step of 0.2, it
    // emits from 4.9 to 5, wraps and then emits from 0 to 0.1. A long step can pass through
    // several cycles.
    while (to >= duration) {
        EmitSpan(from, duration);
        if (!mainSettings_.loop) {
            // A cycle that does not loop ends exactly at its duration, and the rest of the step
            // emits nothing.
            time_ = duration;
            emitting_ = false;
            return;
        }
        to -= duration;
        from = 0.0f;
        // The new cycle's bursts become due again, including one at time 0.
        burstCursor_ = -1.0f;
    }
    EmitSpan(from, to);
    time_ = to;
}

void ParticleSystem::EmitSpan(float from, float to) {
    const auto& emission = emissionSettings_;
    if (!emission.enabled) return;
    // Emitted by the simulation itself: not aged until the next frame.
    const Origin origin = EmitOrigin(0.0f);
    // A burst fires when its time lies after the cursor and up to the span's end, so one on a
    // boundary fires once: with the cursor at 1.0, a burst at 1.0 has already gone. A full system
    // cuts the burst short, and the remainder is not made up later.
    for (const auto& burst : emission.bursts)
        if (burst.time > burstCursor_ && burst.time <= to)
            for (int32_t i = 0; i < burst.count && Spawn(origin, nullptr); ++i) {}
    burstCursor_ = to;
    // Fractions carry over between frames: at rate 10 and 1/60 s each frame adds about 0.167, so a
    // particle is due on the sixth.
    rateAccumulator_ += static_cast<double>(emission.rateOverTime) * static_cast<double>(to - from);
    while (rateAccumulator_ + kRateSlack >= 1.0) {
        rateAccumulator_ -= 1.0;
        // Drops the backlog when the system is full. This ends the loop and prevents a sudden
        // crowd once room appears.
        if (!Spawn(origin, nullptr)) rateAccumulator_ = 0.0;
    }
}

// Only grows capacity, never shrinks it. Both vectors need room for the limit, because Spawn
// pushes to both.
void ParticleSystem::Reserve() {
    const auto capacity = static_cast<size_t>(std::max(mainSettings_.maxParticles, 0));
    if (particles_.capacity() < capacity) particles_.reserve(capacity);
    if (unborn_.capacity() < capacity) unborn_.reserve(capacity);
}

// ---- life ------------------------------------------------------------------------

void ParticleSystem::OnEngineEnable() {
    // The limit may have been written straight into the settings through registration, without
    // set_maxParticles reserving for it.
    Reserve();
    ParticleSimulation::Get().Add(*this);
    // Applies on every enable and not just the first, but only to a stopped system; one disabled
    // while playing or paused keeps its state and goes on from there.
    if (mainSettings_.playOnAwake && state_ == PlayState::Stopped) Play();
}

void ParticleSystem::OnEngineDisable() {
    // The runtime or the simulation may already be gone at shutdown, and then there is no list to
    // leave.
    if (auto* runtime = Runtime::Current())
        if (auto* simulation = runtime->FindSystem<ParticleSimulation>()) simulation->Remove(*this);
}

// Removing a system that has already left the list does nothing, so a disable followed by a
// destroy is harmless.
void ParticleSystem::OnEngineDestroy() { OnEngineDisable(); }

} // namespace engine

// Registers the enums, the settings structs and the four stored fields of ParticleSystem under
// fixed names. Play state, cycle time and live particles are not registered. A new setting needs a
// Field line here to be known to reflection.
ENGINE_REGISTRATION {
    using namespace engine;
    const FieldOptions stored{.isPublic = false, .attributes = {{std::string(attributes::SerializeField)}}};
    Registration::Enum<ParticleSystemSimulationSpace>("engine.ParticleSystemSimulationSpace",
                                                      {{ParticleSystemSimulationSpace::Local, "Local"},
                                                       {ParticleSystemSimulationSpace::World, "World"},
                                                       {ParticleSystemSimulationSpace::Custom, "Custom"}});
    Registration::Enum<ParticleSystemStopBehavior>(
        "engine.ParticleSystemStopBehavior", {{ParticleSystemStopBehavior::StopEmittingAndClear, "StopEmittingAndClear"},
                                              {ParticleSystemStopBehavior::StopEmitting, "StopEmitting"}});
    Registration::Struct<ParticleBurst>("engine.ParticleSystem+Burst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);
    Registration::Struct<ParticleMainSettings>("engine.ParticleSystem+MainModule")
        .Field("duration", &ParticleMainSettings::duration)
        .Field("loop", &ParticleMainSettings::loop)
        .Field("startLifetime", &ParticleMainSettings::startLifetime)
        .Field("startSpeed", &ParticleMainSettings::startSpeed)
        .Field("startSize", &ParticleMainSettings::startSize)
        .Field("startRotation", &ParticleMainSettings::startRotation)
        .Field("startColor", &ParticleMainSettings::startColor)
        .Field("gravityModifier", &ParticleMainSettings::gravityModifier)
        .Field("simulationSpace", &ParticleMainSettings::simulationSpace)
        .Field("customSimulationSpace", &ParticleMainSettings::customSimulationSpace)
        .Field("maxParticles", &ParticleMainSettings::maxParticles)
        .Field("playOnAwake", &ParticleMainSettings::playOnAwake);
    Registration::Struct<ParticleEmissionSettings>("engine.ParticleSystem+EmissionModule")
        .Field("enabled", &ParticleEmissionSettings::enabled)
        .Field("rateOverTime", &ParticleEmissionSettings::rateOverTime)
        .Field("bursts", &ParticleEmissionSettings::bursts);
    Registration::Class<ParticleSystem>("engine.ParticleSystem")
        .Base<Component>()
        .Field("main", &ParticleSystem::mainSettings_, stored)
        .Field("emission", &ParticleSystem::emissionSettings_, stored)
        .Field("randomSeed", &ParticleSystem::randomSeed_, stored)
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed_, stored);
}
