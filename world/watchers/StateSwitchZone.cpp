/*
 * Puts actors that touch the zone into StateName once they pass its tests. OnTriggerEnter resolves
 * a collider to its actor and records it in Touching; OnTriggerStay reads that record and tries
 * again, so an actor refused on entering can still be switched later. Handled blocks repeats when
 * there is a ResetVolume, and OnResetStay, called through a relay on that volume's object, lifts
 * the block.
 */
#include "world/watchers/StateSwitchZone.h"

#include "actors/awareness/TargetAwareness.h"
#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "core/log/Log.h"
#include "core/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "framework/objects/KeyObjects.h"
#include "world/WorldWords.h"
#include "world/watchers/StateNames.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;

namespace {

// Goes through the rigid body, so several colliders of one body lead to the same actor; a collider
// without a body gives null.
Ref<ActorRoot> ActorOf(const Ref<Collider>& collider) {
    const auto body = collider ? collider->attachedRigidbody() : Ref<engine::Rigidbody>();
    return body ? body->GetComponent<ActorRoot>() : Ref<ActorRoot>();
}

// Start and OnDestroy both build the handler here, so the one removed binds the same method and
// zone as the one added.
PhysicsEvents::Event::Handler ResetHandler(StateSwitchZone* zone) {
    // By Ref: the volume's relay may outlive the zone, and a dead zone is skipped.
    return PhysicsEvents::Event::Handler::Bind<&StateSwitchZone::OnResetStay>(Ref<StateSwitchZone>(zone));
}

} // namespace

void StateSwitchZone::Start() {
    if (!ResetVolume) return;
    resetEvents_ = ResetVolume->gameObject()->AddComponent<PhysicsEvents>();
    resetEvents_->TriggerStay.Add(ResetHandler(this));
}

void StateSwitchZone::OnDestroy() {
    if (resetEvents_) resetEvents_->TriggerStay.Remove(ResetHandler(this));
}

void StateSwitchZone::OnResetStay(const engine::Box&, const std::shared_ptr<PhysicsEventArgs>& args) {
    if (const auto actor = args ? ActorOf(args->Collider()) : Ref<ActorRoot>()) Handled.Remove(actor);
}

void StateSwitchZone::OnTriggerEnter(const Ref<Collider>& other) {
    if (StateName.empty()) {
        set_enabled(false);
        return;
    }
    const auto actor = ActorOf(other);
    if (!actor) return;
    if (!Actors.empty() && std::find(Actors.begin(), Actors.end(), actor) == Actors.end()) return;
    // Keyed by collider, so an actor with several stays recorded until the last of them leaves.
    Touching.Set(other, actor);
    Switch(actor);
}

void StateSwitchZone::OnTriggerStay(const Ref<Collider>& other) {
    Ref<ActorRoot> actor;
    // Only colliders accepted on entering are found here, so the Actors filter is not applied
    // again.
    if (Touching.TryGetValue(other, actor) && actor) Switch(actor);
}

void StateSwitchZone::OnTriggerExit(const Ref<Collider>& other) { Touching.Remove(other); }

bool StateSwitchZone::ReferencePasses(const Ref<ActorRoot>& actor) const {
    Ref<engine::GameObject> reference;
    // The reference stays null when there is no player, or when the actor is not initialised or
    // has no awareness module.
    if (UsePlayer) reference = KeyObjects::GetPrimary();
    else if (actor->Initialized())
        if (const auto awareness = actor->GetModule<TargetAwareness>()) reference = awareness->Target();
    // This is the one mode that passes without a reference; the modes below all need one.
    if (Mode == kAbsent) return !reference;
    if (!reference) return false;
    const float referenceX = reference->transform()->position().x;
    const float actorX = actor->transform()->position().x;
    // Compares world x. A reference at 3 with the actor at 5 passes kNotRight and fails kNotLeft;
    // equal positions pass both.
    if (Mode == kNotRight) return !(referenceX > actorX);
    if (Mode == kNotLeft) return !(referenceX < actorX);
    return true;
}

void StateSwitchZone::Switch(const Ref<ActorRoot>& actor) {
    if (!actor || Handled.Contains(actor) || !actor->StateMachine) return;
    if (Mode != kNoTest && !ReferencePasses(actor)) return;
    const auto& current = actor->StateMachine->Current();
    // With FromStates set, an actor that has no current state is refused.
    if (!FromStates.empty() && (!current || !StateNames::Lists(FromStates, engine::Box(current->Name)))) return;
    // Logged before SetState, while current still names the state being left.
    LOG_INFO(Ref<StateSwitchZone>(this), WorldWords::ZoneSwitch, actor->name(),
             current ? current->Name : std::string(WorldWords::NoState), StateName);
    actor->StateMachine->SetState(StateName, false);
    // Without a ResetVolume the switch is not remembered, so SetState is called again on each step
    // the tests pass; a FromStates list that omits StateName prevents that.
    if (ResetVolume) Handled.Add(actor);
}

} // namespace skarvel

// Touching, Handled and the relay reference are not registered; they are filled while the zone
// runs.
ENGINE_REGISTRATION {
    using skarvel::StateSwitchZone;
    engine::Registration::Class<StateSwitchZone>("skarvel.StateSwitchZone")
        .Base<engine::Object>()
        .Field("Actors", &StateSwitchZone::Actors)
        .Field("Mode", &StateSwitchZone::Mode)
        .Field("UsePlayer", &StateSwitchZone::UsePlayer)
        .Field("FromStates", &StateSwitchZone::FromStates)
        .Field("StateName", &StateSwitchZone::StateName)
        .Field("ResetVolume", &StateSwitchZone::ResetVolume);
}
