/*
 * Turns trigger contacts into changes of an actor's state entries. Enter and exit trace the
 * collider to its actor and use Inside to react once to each arrival and departure, then hand over
 * to Apply. The blockers Apply adds carry the zone's own collider, and that is how a release finds
 * them again among conditions from elsewhere.
 */
#include "actors/states/StateBlockZone.h"

#include <algorithm>

#include "actors/components/ActorPart.h"
#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "core/physics/PhysicsUtil.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"
#include "framework/tags/ObjectTags.h"
#include "world/conditions/ContactCondition.h"

namespace skarvel {

using engine::Collider;
using engine::Ref;

void StateBlockZone::Awake() { PartTags = StringUtil::SplitNonEmpty(PartTagsText); }

// The tag is read on the collider's own object, but the actor root on the object of its physics
// body, so an untagged collider gives none even when it belongs to an actor.
Ref<ActorRoot> StateBlockZone::ActorOf(const Ref<Collider>& collider) const {
    if (!collider || !ObjectTags::HasTag(collider->gameObject(), ActorTag)) return {};
    const auto body = PhysicsUtil::GetBodyObject(collider);
    return body ? body->GetComponent<ActorRoot>() : Ref<ActorRoot>();
}

void StateBlockZone::OnTriggerEnter(const Ref<Collider>& other) {
    const Ref<ActorRoot> actor = ActorOf(other);
    // An actor with several tagged colliders can enter once per collider; without this check each
    // would add another blocker to the same entries.
    if (!actor || std::find(Inside.begin(), Inside.end(), actor) != Inside.end()) return;
    Inside.push_back(actor);
    Apply(actor, true);
}

// Leaving through one collider releases the actor, even when another is still inside.
void StateBlockZone::OnTriggerExit(const Ref<Collider>& other) {
    const Ref<ActorRoot> actor = ActorOf(other);
    if (!actor) return;
    const auto found = std::find(Inside.begin(), Inside.end(), actor);
    if (found == Inside.end()) return;
    Inside.erase(found);
    Apply(actor, false);
}

void StateBlockZone::OnDisable() {
    // Inside is emptied before the releases run, so it no longer lists actors being released. The
    // clear() matters because a moved-from vector has no guaranteed contents.
    const auto inside = std::move(Inside);
    Inside.clear();
    for (const auto& actor : inside)
        if (actor) Apply(actor, false);
}

std::shared_ptr<ActorCondition> StateBlockZone::NewContact(bool whenInside) const {
    auto contact = std::make_shared<ContactCondition>();
    contact->WhenInside = whenInside;
    contact->Volume = GetComponent<Collider>();
    return contact;
}

bool StateBlockZone::IsOwnCondition(const std::shared_ptr<ActorCondition>& condition) const {
    const auto contact = std::dynamic_pointer_cast<ContactCondition>(condition);
    // WhenInside is not compared, so both kinds of contact match, while a contact with another
    // zone's collider is kept.
    return contact && contact->Volume == GetComponent<Collider>();
}

void StateBlockZone::Apply(const Ref<ActorRoot>& actor, bool inside) {
    if (!actor->Initialized()) return;
    const auto machine = actor->GetModule<ActorStateMachine>();
    for (const auto& state : machine->GetStates()) {
        if (!state) continue;
        for (const auto& entry : state->Entries) {
            if (!entry || !entry->Part || !entry->Blockers || !entry->Part->HasAnyTag(PartTags)) continue;
            if (inside) entry->Blockers->Add(NewContact(true));
            else entry->Blockers->RemoveWhere([this](const auto& condition) { return IsOwnCondition(condition); });
        }
    }
    // Leaving does not take the zone's parts out of the state; their WhenInside = false contact
    // blocks them instead.
    if (!inside) return;
    const auto state = machine->GetState(StateName);
    if (!state) return;
    for (const auto& part : AddedParts) {
        // Since the parts stay after a visit, this name check keeps the next visit from adding
        // them twice.
        if (!part || state->ContainsName(part->gameObject()->name())) continue;
        if (const auto entry = state->AddEntry(part)) entry->Blockers->Add(NewContact(false));
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::StateBlockZone;
    engine::Registration::Class<StateBlockZone>("skarvel.StateBlockZone")
        .Base<engine::MonoBehaviour>()
        .Field("ActorTag", &StateBlockZone::ActorTag)
        .Field("PartTagsText", &StateBlockZone::PartTagsText)
        .Field("StateName", &StateBlockZone::StateName)
        .Field("AddedParts", &StateBlockZone::AddedParts);
}
