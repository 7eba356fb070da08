#pragma once
// Publishes a numbered game event on the process-wide bus, the actor as sender.

#include <cstdint>

#include "actions/base/ActorAction.h"

namespace skarvel {

class BroadcastEventAction : public ActorAction {
public:
    int32_t EventId = 0;

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
