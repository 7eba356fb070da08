#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"
#include "actors/requests/Request.h"

namespace skarvel {

class MessageCodeRequest : public Request {
public:
    MessageCodeRequest(const engine::Ref<engine::GameObject>& target, int32_t code) : Target(target), Code(code) {}

    engine::Ref<engine::GameObject> Target;
    /// An interaction code.
    int32_t Code;
};

/// "<word>:<code>" with a game object as the command's only argument sends the interaction
/// code (a member name, a number or names joined by commas, letter case ignored) from the
/// actor to that object.
class MessageCodeHandler : public CommandHandler {
public:
    MessageCodeHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
