#pragma once
// Runs a command on the target actor, passing this actor's object along.

#include <memory>
#include <string>

#include "actions/base/ActorAction.h"

namespace skarvel {

class TargetCommandAction : public ActorAction {
public:
    TargetCommandAction();

    std::string Command;

    /// Needs a live target object that is an actor.
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
