/*
 * Turns a command text plus a target object into a message code sent to that object. CreateRequest
 * checks the target and the text, then appends the parsed code to the command's arguments so that
 * the base class can build a MessageCodeRequest from them. Execute later reads both values back
 * from that request and passes them to MessageRouter.
 */
#include "actions/effects/MessageCodeHandler.h"

#include "actions/CommandWords.h"
#include "actions/effects/EnumArgument.h"
#include "actions/gates/GateHandler.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRouter.h"

namespace skarvel {

MessageCodeHandler::MessageCodeHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::SendCode);
    RequestType = &engine::TypeInfo::Of<MessageCodeRequest>();
}

std::shared_ptr<Request> MessageCodeHandler::CreateRequest(const std::string& text,
                                                           const std::shared_ptr<IActorComponent>& source,
                                                           CommandArguments args) {
    // This test also rules out a null args pointer, so the append further down may dereference
    // args without a check of its own.
    if (!GateHandler::FirstObject(args)) return nullptr;
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    if (parts.size() != 2) return nullptr;
    const auto code = ParseEnumArgument<InteractionCode>(Actor(), parts[1], true, CommandWords::CodeUnknown);
    if (!code) return nullptr;
    // Only a command whose one argument is the target fits the constructor (target, code).
    args->emplace_back(static_cast<int32_t>(*code));
    return CommandHandler::CreateRequest(text, source, std::move(args));
}

void MessageCodeHandler::Execute(const std::shared_ptr<Request>& request) {
    const auto& message = RequireKind<MessageCodeRequest>(*this, request);
    Begin(request);
    // The send sits between Begin and Complete, so the request is still running while the message
    // goes out, and an exception from the send would leave it uncompleted.
    MessageRouter::Send(engine::Box(Actor()), message.Target, message.Code);
    Complete(request);
}

} // namespace skarvel

// The constructor takes the code as int32_t, which is why CreateRequest casts the enum value
// before boxing it.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<MessageCodeRequest>("skarvel.MessageCodeRequest")
        .Base<Request>()
        .Field("Target", &MessageCodeRequest::Target)
        .Field("Code", &MessageCodeRequest::Code)
        .Constructor<engine::Ref<engine::GameObject>, int32_t>();
    engine::Registration::Class<MessageCodeHandler>("skarvel.MessageCodeHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
