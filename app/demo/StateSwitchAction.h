#pragma once
// A demo action that puts its actor into one state: the yard's creature turns alert when
// its tracker notices the player and calm again when the player is out of range.

#include <memory>
#include <string>

#include "actions/base/ActorAction.h"

namespace skarvel {

class StateSwitchAction : public ActorAction {
public:
    /// The state the command switches to.
    std::string state;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
