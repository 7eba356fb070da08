/*
 * Runs another command on the same actor, aimed away from a target. CreateRequest lets the base
 * class build the request from the target arguments and then stores the command text in it.
 * Execute finishes that request first and starts the stored command with the reversed direction.
 */
#include "actions/effects/TargetCommandHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

TargetCommandHandler::TargetCommandHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::AtTarget);
    RequestType = &engine::TypeInfo::Of<TargetCommandRequest>();
}

std::shared_ptr<Request> TargetCommandHandler::CreateRequest(const std::string& text,
                                                             const std::shared_ptr<IActorComponent>& source,
                                                             CommandArguments args) {
    auto parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() != 2) return nullptr;
    auto request = CommandHandler::CreateRequest(text, source, std::move(args));
    // The command text is set after construction because the arguments hold only the target. The
    // base class may return null, which is passed on untouched.
    if (request) RequireKind<TargetCommandRequest>(*this, request).Command = std::move(parts[1]);
    return request;
}

void TargetCommandHandler::Execute(const std::shared_ptr<Request>& request) {
    const auto& toward = RequireKind<TargetCommandRequest>(*this, request);
    Begin(request);
    Complete(request);
    const engine::Ref<engine::GameObject> target = toward.GetTarget();
    // A target vector of (3, 1, 0) becomes (-3, -1, 0).
    const engine::Vector3 back = -toward.GetTargetVector();
    std::vector<engine::Box> args;
    // Without a live target object the direction is the only argument; otherwise the object comes
    // first and the direction second.
    if (target) args.emplace_back(target);
    args.emplace_back(back);
    Actor()->RunSubCommand(toward.Command, request, std::move(args));
}

} // namespace skarvel

// The three constructors cover a vector, an object, or both; none of them takes Command.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<TargetCommandRequest>("skarvel.TargetCommandRequest")
        .Base<TargetRequest>()
        .Field("Command", &TargetCommandRequest::Command)
        .Constructor<engine::Vector3>()
        .Constructor<engine::Ref<engine::GameObject>>()
        .Constructor<engine::Ref<engine::GameObject>, engine::Vector3>();
    engine::Registration::Class<TargetCommandHandler>("skarvel.TargetCommandHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
