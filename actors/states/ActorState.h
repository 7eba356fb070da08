#pragma once
// One named state of an actor: the parts it switches on while it is the actor's state.
// It registers with the state machine while it is active.

#include <memory>
#include <string>
#include <vector>

#include "actors/components/ActorComponent.h"
#include "actors/states/StateEntry.h"

namespace skarvel {

class ActorStateMachine;
class StateObjectSet;

class ActorState : public ActorBehaviour {
public:
    std::string Name;
    std::vector<std::shared_ptr<StateEntry>> Entries;
    /// Injected.
    std::shared_ptr<ActorStateMachine> StateMachine;
    std::shared_ptr<StateObjectSet> StateObjects;

    /// Registers with the machine, then gives every entry its blocker group.
    void Initialize() override;
    void OnActivate() override;
    void OnDisable() override;

    /// A new entry for the part under name (the part's object name when none), switched on
    /// at once when this is the current state; none when the name is taken.
    /// InvalidOperationError before initialisation.
    std::shared_ptr<StateEntry> AddEntry(const engine::Ref<ActorPart>& part, const std::string& name = {});
    /// Whether some entry's key is name, letter case ignored.
    bool ContainsName(const std::string& name) const;
    bool ContainsComponent(const engine::Ref<ActorPart>& part) const;
    /// Takes the entry in or out of switching, switching it now when its state is on.
    void SetEntryEnabled(const std::shared_ptr<StateEntry>& entry, bool on);
    void SetComponentEnabled(const engine::Ref<ActorPart>& part, bool on);

    std::string ToString() const override;

private:
    std::shared_ptr<ConditionGroup> NewBlockers() const;
};

} // namespace skarvel
