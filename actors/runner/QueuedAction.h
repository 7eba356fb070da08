#pragma once

#include <memory>

#include "actors/commands/ICommandHandler.h"
#include "actors/requests/Request.h"

namespace skarvel {

/// One command waiting for arbitration.
struct QueuedAction {
    std::shared_ptr<ICommandHandler> action;
    std::shared_ptr<Request> request;
    /// The request to link it to once it starts, or null.
    std::shared_ptr<Request> parent;
    /// The command text began with the fixed prefix.
    bool prefixed = false;

    /// The same handler and the same request.
    bool operator==(const QueuedAction& other) const { return action == other.action && request == other.request; }
};

} // namespace skarvel
