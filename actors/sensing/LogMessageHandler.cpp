/*
 * Writes a command's message to the log and can halt in the debugger. CreateRequest takes the
 * message out of the text and stores it in the request; Execute logs it and completes the request
 * within the same call, so nothing stays running.
 */
#include "actors/sensing/LogMessageHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/sensing/SensingRequests.h"
#include "core/log/Log.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/console/Debug.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

LogMessageHandler::LogMessageHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::LogMessage);
    // CreateRequest builds requests of this type and Execute casts to it without a check, so the
    // two must stay in step.
    RequestType = &engine::TypeInfo::Of<LogRequest>();
}

std::shared_ptr<Request> LogMessageHandler::CreateRequest(const std::string& text,
                                                          const std::shared_ptr<IActorComponent>& source,
                                                          CommandArguments) {
    const auto parts = CommandHandlerProvider::SplitArguments(text);
    std::string message;
    // A single part is accepted only if it is the break word. A log word without a message, or
    // text of three or more parts, gives null, and the runner then runs nothing.
    if (parts.size() == 1 && engine::OrdinalIgnoreCaseEqual{}(parts[0], CommandWords::Break))
        message = CommandWords::BreakMessage;
    else if (parts.size() == 2)
        message = parts[1];
    else
        return nullptr;
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(std::move(message))});
}

void LogMessageHandler::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const std::string& message = std::static_pointer_cast<LogRequest>(request)->Message();
    const engine::Box self(shared_from_this());
    // The message is scene text, never a format: it goes in as an argument.
    if (const auto source = request->Source()) LOG_INFO(self, CommandWords::LogFormat, message, engine::Box(source));
    else LOG_INFO(self, "{0}", message);
    // The message decides here, not the command word, so a log command whose message equals the
    // break message, in any letter case, breaks too. The log line is written first.
    if (engine::OrdinalIgnoreCaseEqual{}(message, CommandWords::BreakMessage)) engine::Debug::Break();
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<LogMessageHandler>("skarvel.LogMessageHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
