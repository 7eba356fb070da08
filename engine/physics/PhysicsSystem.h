#pragma once
// The runtime's physics: owns the world (made by the physics layer when the first
// physics component needs it) and runs its step and callbacks in each fixed step.

#include <memory>

#include "engine/physics/IPhysicsWorld.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

class PhysicsSystem final : public EngineSystem {
public:
    /// Steps the world in the physics phase of each fixed step.
    void Start(Runtime& runtime) override;

    /// The world, or null while nothing needed one.
    IPhysicsWorld* World() const noexcept { return world_.get(); }
    /// Installs the world (tests install stand-ins); it lives until the runtime's last object is gone.
    void SetWorld(std::unique_ptr<IPhysicsWorld> world) { world_ = std::move(world); }

private:
    std::unique_ptr<IPhysicsWorld> world_;
};

} // namespace engine
