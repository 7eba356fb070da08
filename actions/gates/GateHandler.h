#pragma once
// The base of the gates: a gate tests its condition while making the request and makes
// none when the condition fails, so the commands after it in a sequence do not run. A
// request it does make starts and succeeds at once.

#include <memory>

#include "actors/commands/CommandHandler.h"

namespace skarvel {

class GateHandler : public CommandHandler {
public:
    /// Plain requests: the command's arguments go through unchanged.
    GateHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
