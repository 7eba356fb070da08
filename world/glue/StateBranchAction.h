#pragma once
// Runs one command while the actor is in a named state and another otherwise.

#include <memory>
#include <string>

#include "actions/base/ActorActionGroup.h"

namespace skarvel {

class ActorStateMachine;

class StateBranchAction : public ActorActionGroup {
public:
    std::string StateName;
    std::string MatchCommand;
    std::string OtherCommand;
    /// Injected.
    std::shared_ptr<ActorStateMachine> States;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
