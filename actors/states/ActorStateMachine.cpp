/*
 * Moves an actor from one named state to another by switching off the parts that only the old
 * state has and switching on those that only the new one has. States come in through AddState;
 * SetState finds one by name, compares the two sets of entry keys, switches, changes the sounds
 * and then announces the result. It switches parts on through ActivateEntry, which fills the
 * entry's blocker group and listens to it, so that later condition changes can turn the part off
 * and on again while the state is current. StateObjects knows which keys are active, while
 * current_, StateSound and Locked are kept here.
 */
#include "actors/states/ActorStateMachine.h"

#include <unordered_map>

#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/StateObjectSet.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"

namespace skarvel {

using engine::Box;
using engine::Ref;

namespace {

using Entries = std::vector<std::shared_ptr<StateEntry>>;

// Entries that are null, disabled or without a live part are passed over in state switches.
bool Switchable(const std::shared_ptr<StateEntry>& entry) { return entry && entry->Enabled && entry->HasLivePart(); }

// Key to part, a later entry of a key overwriting an earlier one.
std::unordered_map<std::string, Ref<ActorPart>> PartsByKey(const Ref<ActorState>& state) {
    std::unordered_map<std::string, Ref<ActorPart>> parts;
    if (!state) return parts;
    for (const auto& entry : state->Entries)
        if (Switchable(entry)) parts[entry->Key()] = entry->Part;
    return parts;
}

} // namespace

// State names ignore letter case, so "Idle" and "idle" are one state and the second to register is
// refused.
ActorStateMachine::ActorStateMachine()
    : States(engine::OrdinalIgnoreCaseHash{}, engine::OrdinalIgnoreCaseEqual{}) {}

void ActorStateMachine::OnCreated() {
    ActorModule::OnCreated();
    const auto self = std::static_pointer_cast<ActorStateMachine>(shared_from_this());
    // Bound through a weak pointer, so the actor's event does not keep this module alive.
    Actor->Activated.Add(ActorRoot::OwnerEvent::Handler::Bind<&ActorStateMachine::OnActorActivated>(
        std::weak_ptr<ActorStateMachine>(self)));
    // Fetched once here and invoked by SetState, so this must have run before the first switch.
    Changed = Events->GetEvent<ValueEventArgs>(ActorEvents::Name(ActorEvents::kStateChanged));
}

Ref<ActorState> ActorStateMachine::Find(const std::string& name) const {
    Ref<ActorState> state;
    // A registered name whose reference is empty is reported like an unknown one.
    if (States.TryGetValue(name, state) && state) return state;
    LOG_ERROR(Box(Actor), "There is no state {0} on the actor {1}.", name, Actor ? Actor->name() : std::string());
    return {};
}

// Once Locked is true this method returns at once, so it cannot lift the lock itself; the field
// has to be cleared directly. An unknown name returns before the lock is set, so a failed request
// leaves the machine unlocked.
void ActorStateMachine::SetState(const std::string& name, bool lock) {
    if (Locked) return;
    const Ref<ActorState> next = Find(name);
    if (!next) return;
    // Asking for the current state with a lock locks without switching.
    Locked = lock;
    if (next == current_) return;
    const Ref<ActorState> old = current_;
    // Both maps are built before anything is switched, so the comparison is not disturbed by the
    // switching. From keys A and B to B and C, A goes off, C comes on and B runs on untouched.
    const auto oldParts = PartsByKey(old);
    const auto newParts = PartsByKey(next);
    if (old) {
        for (const auto& entry : old->Entries) {
            if (!Switchable(entry)) continue;
            const auto shared = newParts.find(entry->Key());
            if (shared == newParts.end()) DeactivateEntry(entry);
            else if (shared->second != entry->Part)
                LOG_WARN(Box(Actor), "The key {0} names another part in {2} than in {1}; the part of {1} stays on.",
                         entry->Key(), old->Name, name);
        }
        SoundPlayer->PlayPrefixed(kLeaveWord, kSoundPrefix + old->Name, {kSoundPrefix});
        SoundPlayer->Stop(StateSound);
        // Cleared so that an actor activated during the switch does not restart the old state's
        // sound.
        StateSound = nullptr;
    }
    Actor->StateName = name;
    // Must precede the activations below: a blocker that changes is looked up among the entries of
    // current_, and the new entries would not be found under the old state.
    current_ = next;
    for (const auto& entry : next->Entries)
        if (Switchable(entry) && !oldParts.contains(entry->Key())) ActivateEntry(entry);
    SoundPlayer->PlayPrefixed(kEnterWord, kSoundPrefix + next->Name, {kSoundPrefix});
    StateSound = SoundPlayer->PlayFirst(kSoundPrefix + next->Name, {kSoundPrefix});
    // The first switch has no old state, so its old value is an empty box.
    auto args = std::make_shared<ValueEventArgs>(old ? Box(old->Name) : Box(), Box(next->Name));
    // Announced last, so listeners find the new state, its parts and its sounds already in place.
    Changed->Invoke(Box(shared_from_this()), args);
    GameEvents::Bus().Publish(GameEvents::kActorStateChanged, Box(Actor), args);
}

// Switches the state's parts on without making it current. Blockers are neither asked nor listened
// to, the lock does not matter, and since current_ stays, the next SetState does not count these
// parts as the old state's.
void ActorStateMachine::ActivateState(const std::string& name) {
    const Ref<ActorState> state = Find(name);
    if (!state) return;
    for (const auto& entry : state->Entries)
        if (Switchable(entry)) StateObjects->Activate(entry->Key(), entry->Part);
}

// Uses the same filter as ActivateState but only gets or creates the objects, leaving the current
// state as it is.
void ActorStateMachine::PreloadState(const std::string& name) {
    const Ref<ActorState> state = Find(name);
    if (!state) return;
    for (const auto& entry : state->Entries)
        if (Switchable(entry)) StateObjects->GetOrCreate(entry->Key(), entry->Part);
}

void ActorStateMachine::AddState(const Ref<ActorState>& state) {
    if (!state) return;
    if (States.ContainsKey(state->Name)) {
        LOG_WARN(Box(Actor), "A state named {0} is already registered on {1}; the new one is not.", state->Name,
                 Actor ? Actor->name() : std::string());
        return;
    }
    States.Add(state->Name, state);
}

void ActorStateMachine::RemoveState(const Ref<ActorState>& state) {
    if (state) States.Remove(state->Name);
}

// Unlike Find this logs nothing; an unknown name gives an empty reference.
Ref<ActorState> ActorStateMachine::GetState(const std::string& name) const {
    Ref<ActorState> state;
    States.TryGetValue(name, state);
    return state;
}

std::vector<Ref<ActorState>> ActorStateMachine::GetStates() const {
    std::vector<Ref<ActorState>> states;
    for (const auto& state : States.Values()) states.push_back(state);
    return states;
}

void ActorStateMachine::ApplyEntry(const Ref<ActorState>& state, const std::shared_ptr<StateEntry>& entry) {
    // A key that is already active is left running, and entries of other states wait for their own
    // switch.
    if (state == current_ && !StateObjects->IsActive(entry->Key())) ActivateEntry(entry);
}

// Each switch-on replaces the part's condition copies of the previous one, so the group
// never counts stale copies; the entry's own conditions stay.
void ActorStateMachine::ActivateEntry(const std::shared_ptr<StateEntry>& entry) {
    const auto& group = entry->Blockers;
    if (!group) return;
    // Handlers come off first, because a half-filled group could change its value and switch the
    // part during the rebuild.
    Listen(entry, false);
    for (const auto& copy : entry->PartConditions) group->Remove(copy);
    entry->PartConditions = entry->Part->CollectConditions();
    for (const auto& copy : entry->PartConditions) group->Add(copy);
    if (entry->Conditions)
        for (const auto& condition : entry->Conditions->Items)
            if (condition) group->Add(condition);
    Listen(entry, true);
    // Changes during the rebuild went unheard, so the value is read here. True means blocked: the
    // part stays off, but the handlers are attached and switch it on once the group clears.
    if (group->Value()) return;
    SwitchOn(entry);
}

void ActorStateMachine::DeactivateEntry(const std::shared_ptr<StateEntry>& entry) {
    // Stops listening first, or a blocker clearing later would switch the part on again.
    if (entry->Blockers) Listen(entry, false);
    StateObjects->Deactivate(entry->Key());
}

void ActorStateMachine::SwitchOn(const std::shared_ptr<StateEntry>& entry) {
    const Ref<ActorPart> part = StateObjects->Activate(entry->Key(), entry->Part);
    // The group is pointed at the part that Activate returned, which need not be the entry's own
    // reference.
    if (part) entry->Blockers->SetPart(part);
}

void ActorStateMachine::Listen(const std::shared_ptr<StateEntry>& entry, bool add) {
    using Handler = ActorCondition::ConditionEvent::Handler;
    // Removal works on freshly bound handlers, so they must bind the same methods and the same
    // object as those added earlier.
    const auto self = std::weak_ptr<ActorStateMachine>(std::static_pointer_cast<ActorStateMachine>(shared_from_this()));
    const auto blocked = Handler::Bind<&ActorStateMachine::OnEntryBlocked>(self);
    const auto unblocked = Handler::Bind<&ActorStateMachine::OnEntryUnblocked>(self);
    // The group's events keep a handler added twice, so it is always taken off first.
    entry->Blockers->Activated.Remove(blocked);
    entry->Blockers->Deactivated.Remove(unblocked);
    if (!add) return;
    entry->Blockers->Activated.Add(blocked);
    entry->Blockers->Deactivated.Add(unblocked);
}

// The event brings only the group, so the entry is found by comparing group pointers within the
// current state. The callers do nothing when the result is null.
std::shared_ptr<StateEntry> ActorStateMachine::CurrentEntryOf(const std::shared_ptr<ActorCondition>& group) const {
    if (current_)
        for (const auto& entry : current_->Entries)
            if (entry && entry->Blockers == group) return entry;
    LOG_ERROR(Box(Actor), "A blocker of the actor {0} changed for an entry that is not in its current state.",
              Actor ? Actor->name() : std::string());
    return nullptr;
}

void ActorStateMachine::OnEntryBlocked(const std::shared_ptr<ActorCondition>& group) {
    // The handlers stay attached, unlike in DeactivateEntry, so that the unblocking can still be
    // heard.
    if (const auto entry = CurrentEntryOf(group)) StateObjects->Deactivate(entry->Key());
}

void ActorStateMachine::OnEntryUnblocked(const std::shared_ptr<ActorCondition>& group) {
    // Goes straight to SwitchOn, as ActivateEntry would rebuild the group while it is reporting
    // its change.
    if (const auto entry = CurrentEntryOf(group)) SwitchOn(entry);
}

// Starts the current state's sound again when the actor is activated; StateSound is null before
// the first switch, so nothing plays then.
void ActorStateMachine::OnActorActivated(const Box&, const std::shared_ptr<engine::EventArgs>&) {
    if (StateSound) SoundPlayer->Play(StateSound);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorStateMachine;
    const engine::FieldOptions inject{.attributes = skarvel::InjectAttribute::Mark()};
    engine::Registration::Class<ActorStateMachine>("skarvel.ActorStateMachine")
        .Base<skarvel::ActorModule>()
        .Field("Locked", &ActorStateMachine::Locked)
        .Field("StateObjects", &ActorStateMachine::StateObjects, inject)
        .Field("SoundPlayer", &ActorStateMachine::SoundPlayer, inject)
        .Property("Current", &ActorStateMachine::Current)
        .Method("SetState", &ActorStateMachine::SetState)
        .Constructor<>();
}
