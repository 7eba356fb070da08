#pragma once
// Turns the engine's collision and trigger callbacks of the actor's object into six
// actor events. One description per family is reused: listeners copy what they need
// during the call, after which it is empty again.

#include <memory>

#include "actors/components/ActorComponent.h"
#include "actors/events/ContactInfo.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class ActorEventRelay : public ActorEventBehaviour {
public:
    ActorEventRelay();

    std::shared_ptr<EventChannel<CollisionContactInfo>> CollisionEnter, CollisionStay, CollisionExit;
    std::shared_ptr<EventChannel<RelayContactInfo>> TriggerEnter, TriggerStay, TriggerExit;
    std::shared_ptr<CollisionContactInfo> CollisionInfo;
    std::shared_ptr<RelayContactInfo> TriggerInfo;

    /// Binds the six channels on the actor's bus.
    void Initialize() override;

    void OnCollisionEnter(const engine::Collision& collision) override { Relay(CollisionEnter, collision); }
    void OnCollisionStay(const engine::Collision& collision) override { Relay(CollisionStay, collision); }
    void OnCollisionExit(const engine::Collision& collision) override { Relay(CollisionExit, collision); }
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override { Relay(TriggerEnter, other); }
    void OnTriggerStay(const engine::Ref<engine::Collider>& other) override { Relay(TriggerStay, other); }
    void OnTriggerExit(const engine::Ref<engine::Collider>& other) override { Relay(TriggerExit, other); }

private:
    // A relay its actor never initialised has no channels and ignores contacts.
    void Relay(const std::shared_ptr<EventChannel<CollisionContactInfo>>& channel, const engine::Collision& collision);
    void Relay(const std::shared_ptr<EventChannel<RelayContactInfo>>& channel, const engine::Ref<engine::Collider>& other);
};

} // namespace skarvel
