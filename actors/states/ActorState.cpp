/*
 * Holds the entries of one named state and leaves the switching of their parts to the state
 * machine. The state joins the machine on activation and leaves it on disabling. Entries present
 * at initialisation get their blocker group there, later ones get it in AddEntry. A change of an
 * entry's enabled flag is passed on as a switch only while this state is current or is the base
 * state.
 */
#include "actors/states/ActorState.h"

#include "actors/components/ActorPart.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/states/ActorStateMachine.h"
#include "actors/states/StateObjectSet.h"
#include "core/log/Log.h"
#include "core/text/StringUtil.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Ref;

void ActorState::Initialize() {
    ActorBehaviour::Initialize();
    // Each entry needs a group of its own, since the machine tells entries apart by the group that
    // reports a change.
    for (const auto& entry : Entries)
        if (entry) entry->Blockers = NewBlockers();
}

void ActorState::OnActivate() {
    ActorBehaviour::OnActivate();
    if (StateMachine) StateMachine->AddState(Ref<ActorState>(this));
}

void ActorState::OnDisable() {
    ActorBehaviour::OnDisable();
    // The machine removes by name, so Name must stay the same between OnActivate and this call.
    if (StateMachine) StateMachine->RemoveState(Ref<ActorState>(this));
}

std::shared_ptr<ConditionGroup> ActorState::NewBlockers() const {
    auto group = std::make_shared<ConditionGroup>();
    group->Initialize(Actor());
    return group;
}

std::shared_ptr<StateEntry> ActorState::AddEntry(const Ref<ActorPart>& part, const std::string& name) {
    // Initialize gives the existing entries new groups, which would replace one already made here.
    if (!IsInitialized()) throw engine::InvalidOperationError("A state takes new entries only once it is initialized.");
    // The part's object name stands in only if there is a part; with neither, the key is empty.
    const std::string key = name.empty() && part ? part->gameObject()->name() : name;
    if (ContainsName(key)) {
        LOG_WARN(Ref<ActorState>(this), "The state {1} already has an entry named {0}.", key, Name);
        return nullptr;
    }
    auto entry = std::make_shared<StateEntry>();
    entry->Part = part;
    entry->NameOverride = key;
    entry->Blockers = NewBlockers();
    Entries.push_back(entry);
    // Must follow the push: when a blocker changes, the machine searches Entries for the group's
    // owner. It does nothing if this state is not current.
    if (StateMachine) StateMachine->ApplyEntry(Ref<ActorState>(this), entry);
    return entry;
}

bool ActorState::ContainsName(const std::string& name) const {
    for (const auto& entry : Entries)
        if (entry && StringUtil::EqualsIgnoreCase(entry->Key(), name)) return true;
    return false;
}

bool ActorState::ContainsComponent(const Ref<ActorPart>& part) const {
    for (const auto& entry : Entries)
        if (entry && entry->Part == part) return true;
    return false;
}

// Without a machine only the flag changes, and it takes effect when a later switch reads it.
void ActorState::SetEntryEnabled(const std::shared_ptr<StateEntry>& entry, bool on) {
    if (!StateMachine) {
        entry->Enabled = on;
        return;
    }
    if (on == entry->Enabled) return;
    entry->Enabled = on;
    // The base state's entries are switched at once even while another state is current.
    const bool switched = StateMachine->Current() == Ref<ActorState>(this) ||
                          StringUtil::EqualsIgnoreCase(Name, ActorRoot::kBaseStateName);
    // The flag is kept either way; nothing is switched if the key already is as wanted.
    if (!switched || StateObjects->IsActive(entry->Key()) == on) return;
    if (on) StateMachine->ActivateEntry(entry);
    else StateMachine->DeactivateEntry(entry);
}

// Acts on the first entry with this part and leaves later ones alone.
void ActorState::SetComponentEnabled(const Ref<ActorPart>& part, bool on) {
    for (const auto& entry : Entries)
        if (entry && entry->Part == part) {
            SetEntryEnabled(entry, on);
            return;
        }
    LOG_ERROR(Ref<ActorState>(this), "The state {1} has no entry for the part {0}.",
              part ? part->gameObject()->name() : std::string("none"), Name);
}

std::string ActorState::ToString() const { return "ActorState (" + Name + ")"; }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorState;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<ActorState>("skarvel.ActorState")
        .Base<skarvel::ActorBehaviour>()
        .Field("Name", &ActorState::Name)
        .Field("Entries", &ActorState::Entries)
        .Field("StateMachine", &ActorState::StateMachine, inject)
        .Field("StateObjects", &ActorState::StateObjects, inject);
}
