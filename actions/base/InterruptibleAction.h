#pragma once
// An action for which being interrupted is a way of finishing its work: the request
// succeeds and the end command runs.

#include "actions/base/ActorAction.h"

namespace skarvel {

class InterruptibleAction : public ActorAction {
public:
    void Interrupt(const std::shared_ptr<Request>& request) override;

protected:
    InterruptibleAction() = default;
};

} // namespace skarvel
