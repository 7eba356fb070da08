/*
 * Fires Break when an actor crosses the border of the listed states. Each event carries the new
 * state in Value and the former one in Data, and comparing both with States tells a crossing from
 * a move within or outside the list.
 */
#include "world/watchers/StateBreakTrigger.h"

#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "world/watchers/StateNames.h"

namespace skarvel {

void StateBreakTrigger::Start() {
    // Without states or objects nothing could ever be broken, so the trigger disables itself and
    // skips the player lookup.
    if (States.empty() || Break.Objects.empty()) {
        set_enabled(false);
        return;
    }
    if (IgnorePlayer) PlayerActor = StateNames::PlayerActor();
}

void StateBreakTrigger::OnEnable() { Subscribe(true); }
void StateBreakTrigger::OnDisable() { Subscribe(false); }

void StateBreakTrigger::Subscribe(bool add) {
    GameEvents::Bus().Subscribe<ValueEventArgs>(
        GameEvents::kActorStateChanged,
        engine::EventHandler<ValueEventArgs>::Bind<&StateBreakTrigger::OnStateChanged>(engine::Ref<StateBreakTrigger>(this)),
        add);
}

void StateBreakTrigger::OnStateChanged(const engine::Box& sender, const std::shared_ptr<ValueEventArgs>& args) {
    const auto actor = StateNames::Sender(sender);
    // Null Data means there was no former state, so there is no crossing to judge.
    if (!actor || !args || args->Data.IsNull() || (PlayerActor && PlayerActor == actor)) return;
    const bool wasIn = StateNames::Lists(States, args->Data);
    const bool isIn = StateNames::Lists(States, args->Value);
    // With A and B listed, C to A fires on entering, A to B never fires, and B to C fires only
    // with OnLeave. Every later crossing calls Trigger again.
    if (OnLeave ? (wasIn && !isIn) : (isIn && !wasIn)) Break.Trigger(*this);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::StateBreakTrigger;
    engine::Registration::Class<StateBreakTrigger>("skarvel.StateBreakTrigger")
        .Base<engine::Object>()
        .Field("States", &StateBreakTrigger::States)
        .Field("IgnorePlayer", &StateBreakTrigger::IgnorePlayer)
        .Field("PlayerActor", &StateBreakTrigger::PlayerActor)
        .Field("OnLeave", &StateBreakTrigger::OnLeave)
        .Field("Break", &StateBreakTrigger::Break);
}
