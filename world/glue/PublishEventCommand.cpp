/*
 * Turns a line of command text into a typed request, then publishes the event it names on the
 * actor's bus. CreateRequest splits the text and passes the event name to the request factory
 * together with RequestType, which the constructor sets to EventRequest. Execute later takes the
 * name back out of that request.
 */
#include "world/glue/PublishEventCommand.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "actors/events/ActorEventBus.h"
#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

PublishEventCommand::PublishEventCommand(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::PublishEvent);
    RequestType = &engine::TypeInfo::Of<EventRequest>();
}

std::shared_ptr<Request> PublishEventCommand::CreateRequest(const std::string& text,
                                                            const std::shared_ptr<IActorComponent>& source,
                                                            CommandArguments args) {
    auto parts = CommandHandlerProvider::SplitArguments(text);
    // Both the command word and one event name are required: "publish:Opened" leaves "Opened" in
    // the second part, while a missing name or an extra part gives a null request.
    if (parts.size() != 2) return nullptr;
    // The one boxed string matches the string constructor registered for EventRequest below;
    // change the two together.
    auto request = Request::Create(shared_from_this(), text, RequestType, Part(), source,
                                   std::vector<engine::Box>{engine::Box(std::move(parts[1]))});
    if (request) request->set_Args(std::move(args));
    return request;
}

void PublishEventCommand::Execute(const std::shared_ptr<Request>& request) {
    const auto& event = RequireKind<EventRequest>(*this, request);
    Begin(request);
    // Without a bus nothing is published, but the request is still completed.
    if (Events) Events->Publish(event.EventName, engine::Box(shared_from_this()), nullptr);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<PublishEventCommand>("skarvel.PublishEventCommand")
        .Base<CommandHandler>()
        .Field("Events", &PublishEventCommand::Events, {.attributes = InjectAttribute::Mark()})
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
    engine::Registration::Class<EventRequest>("skarvel.EventRequest")
        .Base<Request>()
        .Field("EventName", &EventRequest::EventName)
        .Constructor<>()
        .Constructor<std::string>();
}
