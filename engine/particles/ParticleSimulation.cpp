/*
 * Keeps the list of enabled particle systems and ticks each of them once per frame with the same
 * delta and gravity, noting the time so that later emissions can tell how much of the next delta
 * came before them.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Get() { return Runtime::Require().GetSystem<ParticleSimulation>(); }

void ParticleSimulation::Start(Runtime& runtime) {
    // Without this, particles emitted before the first phase would measure from time 0.
    lastFrameTime_ = runtime.time().time;
    runtime.AddPhaseHook(FramePhase::Particles, [this] { SimulateFrame(); });
}

void ParticleSimulation::Add(ParticleSystem& system) {
    // A second Add of the same system is ignored; a duplicate entry would tick it twice per frame.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void ParticleSimulation::SimulateFrame() {
    lastFrameTime_ = Time::timeAsDouble();
    const float dt = Time::deltaTime();
    const Vector3 gravity = Physics::gravity();
    // Ticks run no game code, so the list cannot change under the loop.
    for (ParticleSystem* system : systems_) system->Tick(dt, gravity);
}

} // namespace engine
