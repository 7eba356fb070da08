#pragma once

namespace engine {

/// The physics step as the frame loop drives it in each fixed step; the physics layer implements it.
class IPhysicsWorld {
public:
    virtual ~IPhysicsWorld() = default;
    /// Advances the simulation by one fixed step.
    virtual void Simulate(float step) = 0;
    /// Raises the trigger callbacks of the last step.
    virtual void DispatchTriggers() {}
    /// Raises the collision callbacks of the last step.
    virtual void DispatchCollisions() {}
};

} // namespace engine
