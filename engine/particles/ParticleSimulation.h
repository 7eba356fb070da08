#pragma once
// The particles phase of the frame loop, after deferred destruction and before rendering:
// every particle system on an active object ages and moves its particles by the frame's
// scaled delta and emits by its rate and bursts. Engine-internal.

#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation final : public EngineSystem {
public:
    /// The particle state of the current play session.
    static ParticleSimulation& Get();

    /// Runs the particles phase of each frame.
    void Start(Runtime& runtime) override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    /// The frame's particles phase.
    void SimulateFrame();
    /// Game time of the last particles phase: particles emitted since were born in the frame's delta.
    double LastFrameTime() const noexcept { return lastFrameTime_; }

private:
    // Systems on active objects, in enable order; they leave on disable and destruction.
    std::vector<ParticleSystem*> systems_;
    double lastFrameTime_ = 0.0;
};

} // namespace engine
