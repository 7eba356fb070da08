#pragma once
// Sends an interaction code from the actor to its target, or to itself.

#include <cstdint>

#include "actions/base/ActorAction.h"

namespace skarvel {

class SendMessageAction : public ActorAction {
public:
    SendMessageAction();

    int32_t Code = 0;
    bool ToSelf = false;

    /// InvalidCastError for a request that is not a target request.
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
