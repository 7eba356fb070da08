/*
 * Turns an event on the actor's bus into a stored value that can fall back after a time.
 * Initialize resolves the key and subscribes; OnEvent then changes the value through Set and, for
 * a finite Duration, starts a Timeout that calls Set again. Generation ties the timeouts together,
 * so that an event arriving during a wait replaces the pending return.
 */
#include "world/conditions/EventCondition.h"

#include <cmath>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

std::shared_ptr<ActorCondition> EventCondition::Clone() const {
    auto copy = std::make_shared<EventCondition>();
    copy->ValueOnEvent = ValueOnEvent;
    copy->EventName = EventName;
    copy->EventId = EventId;
    copy->Toggle = Toggle;
    copy->Once = Once;
    copy->Duration = Duration;
    return copy;
}

void EventCondition::Initialize(const engine::Ref<ActorRoot>& actor) {
    ActorCondition::Initialize(actor);
    value_ = !ValueOnEvent;
    std::string key;
    engine::Type payload = engine::Type::Of<engine::EventArgs>();
    if (!ResolveEvent(key, payload)) {
        LOG_ERROR(actor, "An event condition names the actor event {0}, which does not exist.", EventId);
        // Without a subscription the condition simply keeps the starting value given above.
        return;
    }
    Events->Subscribe(key, engine::EventHandler<engine::EventArgs>::Bind<&EventCondition::OnEvent>(WeakSelf<EventCondition>()),
                      payload, true);
}

// A catalogue key gets the catalogue's payload, any other name the plain one, so the
// condition never fixes a wrong payload on a channel that its declarer binds later.
bool EventCondition::ResolveEvent(std::string& key, engine::Type& payload) const {
    if (EventName.empty()) {
        if (!ActorEvents::Names().TryGetValue(EventId, key)) return false;
        payload = ActorEvents::PayloadTypes()[EventId];
        return true;
    }
    // For a name outside the catalogue, payload is left as the caller filled it, so it must hold
    // the plain EventArgs type on entry.
    key = EventName;
    for (const auto& entry : ActorEvents::Names())
        if (entry.Value == EventName) {
            payload = ActorEvents::PayloadTypes()[entry.Key];
            break;
        }
    return true;
}

void EventCondition::OnEvent(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (Once && Fired) return;
    Fired = true;
    Set(false);
    // With Duration 5 and events at 0 and 3 seconds, the first timeout wakes at 5, finds a newer
    // generation and does nothing; the second acts at about 8.
    if (!std::isinf(Duration)) StartOnActor(Timeout(WeakSelf<EventCondition>(), Duration));
}

void EventCondition::Set(bool timeout) {
    const bool previous = value_;
    // With ValueOnEvent true and no Toggle, an event gives true and the timeout false. A repeated
    // event leaves the value true and raises nothing, yet still renews the timeout.
    value_ = Toggle ? !value_ : (timeout ? !ValueOnEvent : ValueOnEvent);
    if (value_ == previous) return;
    if (value_) RaiseActivated();
    else RaiseDeactivated();
}

engine::Routine EventCondition::Timeout(std::weak_ptr<EventCondition> weak, float duration) {
    int32_t generation = 0;
    // This self ends with the if statement, so the routine does not keep the condition alive
    // during the wait.
    if (auto self = weak.lock()) generation = ++self->Generation;
    else co_return;
    co_yield CoroutineUtil::WaitForSeconds(duration);
    auto self = weak.lock();
    if (self && generation == self->Generation) self->Set(true);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::EventCondition;
    engine::Registration::Class<EventCondition>("skarvel.EventCondition")
        .Base<skarvel::ActorCondition>()
        .Field("ValueOnEvent", &EventCondition::ValueOnEvent)
        .Field("EventName", &EventCondition::EventName)
        .Field("EventId", &EventCondition::EventId)
        .Field("Toggle", &EventCondition::Toggle)
        .Field("Once", &EventCondition::Once)
        .Field("Duration", &EventCondition::Duration)
        .Constructor<>();
}
