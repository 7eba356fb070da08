/*
 * Passes physics contacts of the actor's object on to the actor's bus. Initialize must run first,
 * as it fetches the six channels; after that each engine callback picks its channel and goes to
 * the Relay overload for its contact family. That overload fills the family's shared description,
 * invokes the channel and empties the description again.
 */
#include "actors/events/ActorEventRelay.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"

namespace skarvel {

ActorEventRelay::ActorEventRelay()
    : CollisionInfo(std::make_shared<CollisionContactInfo>()), TriggerInfo(std::make_shared<RelayContactInfo>()) {}

void ActorEventRelay::Initialize() {
    // The base call comes first; Events is used right after without a test, so it has to be set by
    // then.
    ActorComponent::Initialize();
    CollisionEnter = Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter));
    CollisionStay = Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionStay));
    CollisionExit = Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionExit));
    TriggerEnter = Events->GetEvent<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerEnter));
    TriggerStay = Events->GetEvent<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerStay));
    TriggerExit = Events->GetEvent<RelayContactInfo>(ActorEvents::Name(ActorEvents::kTriggerExit));
}

void ActorEventRelay::Relay(const std::shared_ptr<EventChannel<CollisionContactInfo>>& channel,
                            const engine::Collision& collision) {
    if (!channel) return;
    // Filled before the call and cleared after it, so listeners see this contact's data only while
    // they run and no engine references linger in the shared object.
    CollisionInfo->SetFromCollision(collision);
    channel->Invoke(engine::Box(this), CollisionInfo);
    CollisionInfo->Clear();
}

void ActorEventRelay::Relay(const std::shared_ptr<EventChannel<RelayContactInfo>>& channel,
                            const engine::Ref<engine::Collider>& other) {
    if (!channel) return;
    TriggerInfo->SetFromCollider(other);
    // Listeners receive the relay itself as sender, not the collider that was touched; that comes
    // in the description.
    channel->Invoke(engine::Box(this), TriggerInfo);
    TriggerInfo->Clear();
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorEventRelay;
    engine::Registration::Class<ActorEventRelay>("skarvel.ActorEventRelay").Base<skarvel::ActorEventBehaviour>();
}
