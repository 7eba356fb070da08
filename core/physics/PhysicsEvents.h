#pragma once
// Turns the six physics messages of its object into subscribable events, so code on
// other objects can react to what happens at a collider. Subscribing is safe from any
// thread; a message without subscribers allocates nothing.

#include <memory>

#include "core/physics/PhysicsEventArgs.h"
#include "engine/lang/EventArgs.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class PhysicsEvents : public engine::MonoBehaviour {
public:
    /// Handlers take the relay as sender and the arguments.
    using Event = engine::MulticastDelegate<void(const engine::Box&, const std::shared_ptr<PhysicsEventArgs>&)>;

    /// Raised from OnCollisionEnter.
    Event CollisionEnter;
    /// Raised from OnCollisionExit.
    Event CollisionExit;
    /// Raised from OnCollisionStay.
    Event CollisionStay;
    /// Raised from OnTriggerEnter.
    Event TriggerEnter;
    /// Raised from OnTriggerExit.
    Event TriggerExit;
    /// Raised from OnTriggerStay.
    Event TriggerStay;

    void OnCollisionEnter(const engine::Collision& collision) override { Raise(CollisionEnter, collision); }
    void OnCollisionExit(const engine::Collision& collision) override { Raise(CollisionExit, collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Raise(CollisionStay, collision); }
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override { Raise(TriggerEnter, other); }
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override { Raise(TriggerExit, other); }
    void OnTriggerStay(const engine::Ref<engine::Collider>& other) override { Raise(TriggerStay, other); }

private:
    template <class A>
    void Raise(const Event& event, const A& argument) {
        if (event.IsEmpty()) return;
        event.Invoke(engine::Box(engine::Ref<PhysicsEvents>(this)), std::make_shared<PhysicsEventArgs>(argument));
    }
};

} // namespace skarvel
