/*
 * Switches one component on or off from the process-wide state-change event. Each accepted event
 * overwrites Target's enabled flag, and no record is kept per actor, so the latest event wins
 * whichever actor sent it.
 */
#include "world/watchers/EventComponentEnabler.h"

#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "world/watchers/StateNames.h"

namespace skarvel {

void EventComponentEnabler::Start() {
    // Looked up once, at start. While PlayerActor is null, OnStateChanged leaves nobody out.
    if (!States.empty() && IgnorePlayer) PlayerActor = StateNames::PlayerActor();
}

void EventComponentEnabler::OnEnable() { Subscribe(true); }
void EventComponentEnabler::OnDisable() { Subscribe(false); }

void EventComponentEnabler::Subscribe(bool add) {
    GameEvents::Bus().Subscribe<ValueEventArgs>(
        GameEvents::kActorStateChanged,
        engine::EventHandler<ValueEventArgs>::Bind<&EventComponentEnabler::OnStateChanged>(
            engine::Ref<EventComponentEnabler>(this)),
        add);
}

void EventComponentEnabler::OnStateChanged(const engine::Box& sender, const std::shared_ptr<ValueEventArgs>& args) {
    const auto actor = StateNames::Sender(sender);
    if (!actor || !args || (PlayerActor && PlayerActor == actor)) return;
    // If one actor enters a listed state and another then moves to an unlisted one, Target ends up
    // disabled. A value that is not a string also counts as unlisted.
    if (Target) Target->set_enabled(StateNames::Lists(States, args->Value));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::EventComponentEnabler;
    engine::Registration::Class<EventComponentEnabler>("skarvel.EventComponentEnabler")
        .Base<engine::Object>()
        .Field("States", &EventComponentEnabler::States)
        .Field("IgnorePlayer", &EventComponentEnabler::IgnorePlayer)
        .Field("PlayerActor", &EventComponentEnabler::PlayerActor)
        .Field("Target", &EventComponentEnabler::Target);
}
