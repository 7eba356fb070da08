/*
 * Offers three ways to set off the shared activation effect: a game event, a trigger contact or an
 * interaction code. Each has its own filter, and all of them end in Fire, which enforces Once. The
 * game event subscription follows the component's enabled state, and EventId picks the event.
 */
#include "world/level/EventActivator.h"

#include "actors/root/ActorRoot.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/ObjectTags.h"
#include "world/hits/ActorMessageHandler.h"
#include "world/level/ActivationEffect.h"

namespace skarvel {

using engine::Ref;

void EventActivator::OnEnable() { Subscribe(true); }
void EventActivator::OnDisable() { Subscribe(false); }

void EventActivator::Subscribe(bool add) {
    // EventId is read on enabling and again on disabling, so changing it in between would make the
    // removal look for a different event.
    if (EventId == kNoEvent) return;
    std::string name;
    engine::Type payload = engine::Type::Of<engine::EventArgs>();
    // The id must be known to both tables, for its name and its payload type; otherwise nothing is
    // subscribed.
    if (!GameEvents::EventNames().TryGetValue(EventId, name) || !GameEvents::EventPayloadTypes().TryGetValue(EventId, payload))
        return;
    GameEvents::Bus().Subscribe(
        name, engine::EventHandler<engine::EventArgs>::Bind<&EventActivator::OnGameEvent>(Ref<EventActivator>(this)), payload,
        add);
}

void EventActivator::OnGameEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>&) {
    // Events sent by something other than an actor are ignored, even when Tag is empty.
    if (!sender.Is<ActorRoot>()) return;
    const auto actor = sender.As<Ref<ActorRoot>>();
    if (!actor) return;
    // An empty Tag lets every actor through here, while OnTriggerEnter always asks for the tag.
    if (Tag.empty() || ObjectTags::HasTag(actor->gameObject(), Tag)) Fire();
}

void EventActivator::OnTriggerEnter(const Ref<engine::Collider>& other) {
    if (other && ObjectTags::HasTag(other->gameObject(), Tag)) Fire();
}

int32_t EventActivator::HandleMessage(const engine::Box&, int32_t code) {
    // With a mask of 0x300000, code 0x100000 isn't enough; both bits must be present.
    if (!MessageRouter::HasAllFlags(code, CodeMask)) return 0;
    Fire();
    return ActorMessageHandler::kDropped;
}

void EventActivator::Fire() {
    if (Once && Fired) return;
    // Set before the effect starts, so a call that comes back in during it is already stopped when
    // Once is set. Without Once, each call starts another run, even if an earlier one is still
    // waiting.
    Fired = true;
    // Once doubles as the flag that removes this component at the end.
    StartCoroutine(RunActivationEffect(Ref<engine::MonoBehaviour>(this),
                                       {ActivateNow, ActivateLater, Delay, Deactivate, BroadcastTo}, Once));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::EventActivator;
    engine::Registration::Class<EventActivator>("skarvel.EventActivator")
        .Base<engine::Object>()
        .Base<skarvel::IMessageHandler>()
        .Field("Tag", &EventActivator::Tag)
        .Field("EventId", &EventActivator::EventId)
        .Field("CodeMask", &EventActivator::CodeMask)
        .Field("ActivateNow", &EventActivator::ActivateNow)
        .Field("ActivateLater", &EventActivator::ActivateLater)
        .Field("Delay", &EventActivator::Delay)
        .Field("Deactivate", &EventActivator::Deactivate)
        .Field("BroadcastTo", &EventActivator::BroadcastTo)
        .Field("Once", &EventActivator::Once)
        .Field("Fired", &EventActivator::Fired);
}
