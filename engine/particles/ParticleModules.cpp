/*
 * Forwards reads and writes of a system's settings to the structs stored in the ParticleSystem
 * itself. An accessor holds just a pointer to its system, so copies of it act on the same
 * settings. Calls go through settings(), which checks the system before handing out a reference.
 * Setting the particle limit also clamps it and grows the particle storage.
 */
#include "engine/particles/ParticleModules.h"

#include "engine/lang/Exceptions.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

// Const covers the accessor's pointer and not the system behind it, which is how a const accessor
// can return a writable reference. The dead check has to come before the settings are touched.
ParticleMainSettings& ParticleMainModule::settings() const {
    system_->ThrowIfDead();
    return system_->mainSettings_;
}

float ParticleMainModule::duration() const { return settings().duration; }
void ParticleMainModule::set_duration(float value) { settings().duration = value; }
bool ParticleMainModule::loop() const { return settings().loop; }
void ParticleMainModule::set_loop(bool value) { settings().loop = value; }
float ParticleMainModule::startLifetime() const { return settings().startLifetime; }
void ParticleMainModule::set_startLifetime(float value) { settings().startLifetime = value; }
float ParticleMainModule::startSpeed() const { return settings().startSpeed; }
void ParticleMainModule::set_startSpeed(float value) { settings().startSpeed = value; }
float ParticleMainModule::startSize() const { return settings().startSize; }
void ParticleMainModule::set_startSize(float value) { settings().startSize = value; }
float ParticleMainModule::startRotation() const { return settings().startRotation; }
// Stored in radians as given; Spawn converts to the degrees that Particle::rotation uses.
// Particles already alive keep their rotation.
void ParticleMainModule::set_startRotation(float value) { settings().startRotation = value; }
Color ParticleMainModule::startColor() const { return settings().startColor; }
void ParticleMainModule::set_startColor(Color value) { settings().startColor = value; }
float ParticleMainModule::gravityModifier() const { return settings().gravityModifier; }
void ParticleMainModule::set_gravityModifier(float value) { settings().gravityModifier = value; }
ParticleSystemSimulationSpace ParticleMainModule::simulationSpace() const { return settings().simulationSpace; }
// Live particles are not converted: their stored positions and velocities are read in the new
// space from then on.
void ParticleMainModule::set_simulationSpace(ParticleSystemSimulationSpace value) { settings().simulationSpace = value; }
Ref<Transform> ParticleMainModule::customSimulationSpace() const { return settings().customSimulationSpace; }
// A null reference is allowed: the Custom space then falls back to the system's own transform.
void ParticleMainModule::set_customSimulationSpace(const Ref<Transform>& value) {
    settings().customSimulationSpace = value;
}
int32_t ParticleMainModule::maxParticles() const { return settings().maxParticles; }

// A negative limit becomes 0, with which Spawn refuses every particle. Lowering the limit removes
// no live particles: with 50 alive and a limit of 20, nothing spawns until fewer than 20 remain.
void ParticleMainModule::set_maxParticles(int32_t value) {
    settings().maxParticles = value < 0 ? 0 : value;
    // Must follow the assignment, since Reserve reads the new limit.
    system_->Reserve();
}

bool ParticleMainModule::playOnAwake() const { return settings().playOnAwake; }
void ParticleMainModule::set_playOnAwake(bool value) { settings().playOnAwake = value; }

ParticleEmissionSettings& ParticleEmissionModule::settings() const {
    system_->ThrowIfDead();
    return system_->emissionSettings_;
}

bool ParticleEmissionModule::enabled() const { return settings().enabled; }
void ParticleEmissionModule::set_enabled(bool value) { settings().enabled = value; }
float ParticleEmissionModule::rateOverTime() const { return settings().rateOverTime; }
void ParticleEmissionModule::set_rateOverTime(float value) { settings().rateOverTime = value; }
int32_t ParticleEmissionModule::burstCount() const { return static_cast<int32_t>(settings().bursts.size()); }

ParticleBurst ParticleEmissionModule::GetBurst(int32_t index) const {
    const auto& bursts = settings().bursts;
    // The sign is tested before the cast, because -1 as size_t would be a huge number. With three
    // bursts, indexes 0 to 2 pass and 3 throws.
    if (index < 0 || static_cast<size_t>(index) >= bursts.size()) throw IndexOutOfRangeError("No burst at that index.");
    return bursts[static_cast<size_t>(index)];
}

// Replaces an existing burst and cannot append one; SetBursts changes how many there are.
void ParticleEmissionModule::SetBurst(int32_t index, const ParticleBurst& burst) {
    auto& bursts = settings().bursts;
    if (index < 0 || static_cast<size_t>(index) >= bursts.size()) throw IndexOutOfRangeError("No burst at that index.");
    bursts[static_cast<size_t>(index)] = burst;
}

// Returns a copy, so edits to it take effect once they are passed to SetBursts.
std::vector<ParticleBurst> ParticleEmissionModule::GetBursts() const { return settings().bursts; }
void ParticleEmissionModule::SetBursts(const std::vector<ParticleBurst>& bursts) { settings().bursts = bursts; }

} // namespace engine
