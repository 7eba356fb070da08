#pragma once

#include <memory>
#include <string>

#include "actors/commands/CommandHandler.h"
#include "actors/requests/Request.h"

namespace skarvel {

class ActorStateMachine;

class SetStateRequest : public Request {
public:
    SetStateRequest(std::string state, bool lock) : State(std::move(state)), Lock(lock) {}

    std::string State;
    /// Keep the actor in the state for good.
    bool Lock;
};

/// "<word>:<state>" switches the actor's state; "<word>:<lock word>:<state>" also locks it
/// there. A state the actor does not know makes no request.
class SetStateHandler : public CommandHandler {
public:
    SetStateHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part);

    /// Injected.
    std::shared_ptr<ActorStateMachine> StateMachine;

    std::shared_ptr<Request> CreateRequest(const std::string& text, const std::shared_ptr<IActorComponent>& source,
                                           CommandArguments args) override;
    bool CanExecute(const std::shared_ptr<Request>& request) override;
    void Execute(const std::shared_ptr<Request>& request) override;
};

} // namespace skarvel
