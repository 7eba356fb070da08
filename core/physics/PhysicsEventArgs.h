#pragma once
// The arguments of the physics relay's events: the other collider of a trigger
// message, or the contact report of a collision message.

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

class PhysicsEventArgs : public engine::EventArgs {
public:
    /// A collision message's arguments.
    explicit PhysicsEventArgs(const engine::Collision& collision)
        : collision_(std::make_shared<const engine::Collision>(collision)) {}
    /// A trigger message's arguments.
    explicit PhysicsEventArgs(engine::Ref<engine::Collider> collider) : collider_(std::move(collider)) {}

    /// The other collider of a trigger message; null for collisions.
    const engine::Ref<engine::Collider>& Collider() const { return collider_; }
    /// The contact report of a collision message; null for triggers.
    const engine::Collision* Collision() const { return collision_.get(); }

private:
    engine::Ref<engine::Collider> collider_;
    std::shared_ptr<const engine::Collision> collision_;
};

} // namespace skarvel
