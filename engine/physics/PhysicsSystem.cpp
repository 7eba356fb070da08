#include "engine/physics/PhysicsSystem.h"

#include "engine/runtime/FramePhase.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void PhysicsSystem::Start(Runtime& runtime) {
    // Three hooks, so an exception from one stage is logged and the next stage still runs.
    runtime.AddPhaseHook(FramePhase::Physics, [this, &runtime] {
        if (world_) world_->Simulate(static_cast<float>(runtime.time().fixedDeltaTime));
    });
    runtime.AddPhaseHook(FramePhase::Physics, [this] {
        if (world_) world_->DispatchTriggers();
    });
    runtime.AddPhaseHook(FramePhase::Physics, [this] {
        if (world_) world_->DispatchCollisions();
    });
}

} // namespace engine
