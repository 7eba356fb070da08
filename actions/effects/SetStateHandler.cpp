/*
 * Switches the actor's state machine from a text command. CreateRequest reads the state name and
 * the optional lock word, CanExecute asks the state machine whether it has that state, and Execute
 * makes the switch. The request carries the name and the lock flag between these steps, so the
 * state is looked up when the request is about to start and not when the text is parsed.
 */
#include "actions/effects/SetStateHandler.h"

#include "actions/CommandWords.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actions/handlers/RequestKind.h"
#include "actors/states/ActorStateMachine.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

SetStateHandler::SetStateHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part)
    : CommandHandler(actor, part) {
    set_Name(CommandWords::SetState);
    RequestType = &engine::TypeInfo::Of<SetStateRequest>();
}

ActorStateMachine& SetStateHandler::StateMachine() const { return *Actor()->StateMachine; }

std::shared_ptr<Request> SetStateHandler::CreateRequest(const std::string& text,
                                                        const std::shared_ptr<IActorComponent>& source,
                                                        CommandArguments) {
    auto parts = CommandHandlerProvider::SplitArguments(text);
    // Two parts give an unlocked switch and three parts a locked one. Three parts with any other
    // middle word leave locks false and fail the size test below.
    const bool locks = parts.size() == 3 && engine::OrdinalIgnoreCaseEqual{}(parts[1], CommandWords::SetStateLock);
    if (parts.size() != 2 && !locks) return nullptr;
    // The request is built directly, not through the base CreateRequest, so the command's own
    // arguments are ignored. The state name is the last part in both forms, and the boxes follow
    // the constructor order (state, lock).
    return Request::Create(shared_from_this(), text, RequestType, Part(), source,
                           std::vector<engine::Box>{engine::Box(std::move(parts.back())), engine::Box(locks)});
}

bool SetStateHandler::CanExecute(const std::shared_ptr<Request>& request) {
    return StateMachine().HasState(RequireKind<SetStateRequest>(*this, request).State);
}

void SetStateHandler::Execute(const std::shared_ptr<Request>& request) {
    const auto& change = RequireKind<SetStateRequest>(*this, request);
    Begin(request);
    Complete(request);
    // The request is over before the switch, which may turn off the part that sent it.
    StateMachine().SetState(change.State, change.Lock);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<SetStateRequest>("skarvel.SetStateRequest")
        .Base<Request>()
        .Field("State", &SetStateRequest::State)
        .Field("Lock", &SetStateRequest::Lock)
        .Constructor<std::string, bool>();
    engine::Registration::Class<SetStateHandler>("skarvel.SetStateHandler")
        .Base<CommandHandler>()
        .Constructor<engine::Ref<ActorRoot>, engine::Ref<ActorPart>>();
}
