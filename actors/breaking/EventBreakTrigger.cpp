/*
 * Calls the trigger of Breaking when a chosen game event comes from an accepted sender. Enabling
 * and disabling add and remove the handler on the shared bus, Start turns the component off when
 * it has nothing to listen to or nothing to act on, and OnGameEvent filters by sender and tags.
 * EventId must stay the same while the component is enabled, because the removal looks the event
 * up by it again.
 */
#include "actors/breaking/EventBreakTrigger.h"

#include "actions/ActionTexts.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "framework/events/EventBus.h"
#include "framework/events/GameEvents.h"
#include "framework/objects/KeyObjects.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

// At Start the primary object exists; an id without a standard event has nothing to listen to.
void EventBreakTrigger::Start() {
    if (!GameEvents::EventNames().ContainsKey(EventId)) {
        LOG_ERROR(engine::Box(engine::Ref<EventBreakTrigger>(this)), ActionTexts::BreakEventUnknown, EventId);
        set_enabled(false);
        return;
    }
    if (Breaking.Objects.empty()) {
        set_enabled(false);
        return;
    }
    // Replaces a Sender set earlier, but only when a primary object exists; it is read once, so a
    // later change of primary is not followed.
    if (UsePrimary)
        if (const auto primary = KeyObjects::GetPrimary()) Sender = primary;
}

void EventBreakTrigger::OnEnable() { Subscribe(true); }

void EventBreakTrigger::OnDisable() { Subscribe(false); }

void EventBreakTrigger::Subscribe(bool add) {
    std::string name;
    engine::Type payload = engine::Type::Of<engine::EventArgs>();
    // Silent for an unknown id; Start is the one that logs it.
    if (!GameEvents::EventNames().TryGetValue(EventId, name) || !GameEvents::EventPayloadTypes().TryGetValue(EventId, payload))
        return;
    GameEvents::Bus().Subscribe(
        name, engine::EventHandler<>::Bind<&EventBreakTrigger::OnGameEvent>(engine::Ref<EventBreakTrigger>(this)),
        payload, add);
}

void EventBreakTrigger::OnGameEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>&) {
    if (!sender.Is<engine::Component>()) return;
    const auto component = sender.As<engine::Ref<engine::Component>>();
    if (!component) return;
    const auto object = component->gameObject();
    // An unset filter lets every object through; when both Sender and tags are set, both must
    // match.
    if (Sender && object != Sender) return;
    if (!SenderTags.empty() && !ObjectTags::HasTag(object, SenderTags)) return;
    Breaking.Trigger(*this);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::EventBreakTrigger;
    engine::Registration::Class<EventBreakTrigger>("skarvel.EventBreakTrigger")
        .Base<engine::MonoBehaviour>()
        .Field("EventId", &EventBreakTrigger::EventId)
        .Field("UsePrimary", &EventBreakTrigger::UsePrimary)
        .Field("SenderTags", &EventBreakTrigger::SenderTags)
        .Field("Sender", &EventBreakTrigger::Sender)
        .Field("Breaking", &EventBreakTrigger::Breaking);
}
