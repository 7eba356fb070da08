#pragma once
// The animation phases of the frame loop: each frame, after the routines that follow
// Update, every Animation on an active object advances its states by the frame's scaled
// delta and samples them; those with animatePhysics do so in each fixed step instead,
// before the physics step, by the fixed delta. Engine-internal.

#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace engine {

class Animation;

class AnimationSystem final : public EngineSystem {
public:
    /// The animation state of the current play session.
    static AnimationSystem& Get();

    /// Hooks the frame's and the fixed step's animation phases.
    void Start(Runtime& runtime) override;

    void Add(Animation& animation);
    void Remove(Animation& animation);

    /// One animation phase: the components whose animatePhysics equals fixedStep.
    void Tick(bool fixedStep);

private:
    // Components on active objects, in enable order; they leave on disable and destruction.
    std::vector<Animation*> animations_;
};

} // namespace engine
