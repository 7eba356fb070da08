#pragma once

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"

namespace skarvel {

/// "<log word>:<message>" writes the message to the log; the break word alone logs the break
/// message and breaks.
class LogMessageHandler : public CommandHandler {
public:
    LogMessageHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
