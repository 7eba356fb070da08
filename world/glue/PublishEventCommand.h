#pragma once
// "publish:<event>": publishes the named event on the actor's own bus, with the
// handler as sender and no payload.

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"
#include "actors/requests/Request.h"

namespace skarvel {

class ActorEventBus;

class EventRequest : public Request {
public:
    EventRequest() = default;
    explicit EventRequest(std::string eventName) : EventName(std::move(eventName)) {}

    std::string EventName;
};

class PublishEventCommand : public CommandHandler {
public:
    PublishEventCommand(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<ActorEventBus> Events;

    /// None unless the text has exactly two parts.
    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
