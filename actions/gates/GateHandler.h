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

    /// The command's first argument when it is a live game object itself (a component of one does not count).
    static engine::Ref<engine::GameObject> FirstObject(const CommandArguments& args);
};

} // namespace skarvel
