#pragma once
// Knows the actor's states and switches between them: the old state's parts go off,
// the new one's come on (a key both name stays as it is), with the leave, enter and
// state sounds, and the change is announced on the actor's bus and the game's.

#include <memory>
#include <string>
#include <vector>

#include "actors/modules/ActorModule.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/lang/EventArgs.h"
#include "framework/events/EventChannel.h"
#include "framework/events/ValueEventArgs.h"

namespace skarvel {

class ActorCondition;
class ActorSoundPlayer;
class ActorState;
class SoundSettings;
class StateEntry;
class StateObjectSet;

class ActorStateMachine : public ActorModule {
public:
    /// Sound names: prefix + state name (+ leave or enter word), falling back to the name without the state.
    static constexpr const char* kSoundPrefix = "State";
    static constexpr const char* kLeaveWord = "Leave";
    static constexpr const char* kEnterWord = "Enter";

    /// The actor's state-changed event.
    std::shared_ptr<EventChannel<ValueEventArgs>> Changed;
    /// Registered states, letter case ignored.
    engine::Dictionary<std::string, engine::Ref<ActorState>, engine::OrdinalIgnoreCaseHash,
                       engine::OrdinalIgnoreCaseEqual>
        States;
    /// Once set, every later switch is ignored.
    bool Locked = false;
    /// What the current state's sound returned when it started, or none.
    std::shared_ptr<SoundSettings> StateSound;
    /// Injected.
    std::shared_ptr<StateObjectSet> StateObjects;
    std::shared_ptr<ActorSoundPlayer> SoundPlayer;

    ActorStateMachine();

    void OnCreated() override;

    const engine::Ref<ActorState>& Current() const { return current_; }

    /// Switches to the named state; lock keeps it there for good.
    void SetState(const std::string& name, bool lock = false);
    /// Switches the state's entries on without switching anything off, quietly.
    void ActivateState(const std::string& name);
    /// Makes the objects of the state's entries without switching them on.
    void PreloadState(const std::string& name);

    void AddState(const engine::Ref<ActorState>& state);
    void RemoveState(const engine::Ref<ActorState>& state);
    bool HasState(const std::string& name) const { return States.ContainsKey(name); }
    engine::Ref<ActorState> GetState(const std::string& name) const;
    std::vector<engine::Ref<ActorState>> GetStates() const;

    /// Switches a new entry on when its state is current and its key is not on yet.
    void ApplyEntry(const engine::Ref<ActorState>& state, const std::shared_ptr<StateEntry>& entry);
    /// Refreshes the entry's blockers and, unless they hold, switches its part on.
    void ActivateEntry(const std::shared_ptr<StateEntry>& entry);
    void DeactivateEntry(const std::shared_ptr<StateEntry>& entry);

    void OnEntryBlocked(const std::shared_ptr<ActorCondition>& group);
    void OnEntryUnblocked(const std::shared_ptr<ActorCondition>& group);
    void OnActorActivated(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

private:
    /// The registered state of that name, or none with an error.
    engine::Ref<ActorState> Find(const std::string& name) const;
    std::shared_ptr<StateEntry> CurrentEntryOf(const std::shared_ptr<ActorCondition>& group) const;
    void Listen(const std::shared_ptr<StateEntry>& entry, bool add);
    void SwitchOn(const std::shared_ptr<StateEntry>& entry);

    engine::Ref<ActorState> current_;
};

} // namespace skarvel
