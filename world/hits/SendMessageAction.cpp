/*
 * An action that sends a fixed interaction code through the message router. The constructor
 * declares the request type, CanExecute turns down requests without a target, and Execute sends
 * between Begin and Complete. Both methods go through the same checked cast.
 */
#include "world/hits/SendMessageAction.h"

#include "actions/targets/TargetRequest.h"
#include "actors/root/ActorRoot.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/messages/MessageRouter.h"

namespace skarvel {

namespace {
// A null request ends in the same exception as one of another type, because the cast yields null
// for both.
TargetRequest& AsTargetRequest(const std::shared_ptr<Request>& request) {
    auto* target = dynamic_cast<TargetRequest*>(request.get());
    if (!target) throw engine::InvalidCastError("A message is sent only with a target request.");
    return *target;
}
} // namespace

SendMessageAction::SendMessageAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

bool SendMessageAction::CanExecute(const std::shared_ptr<Request>& request) {
    // The cast comes before the ToSelf test, so even an action aimed at its own actor needs a
    // target request.
    TargetRequest& target = AsTargetRequest(request);
    return ToSelf || target.HasTargetObject();
}

void SendMessageAction::Execute(const std::shared_ptr<Request>& request) {
    TargetRequest& target = AsTargetRequest(request);
    Begin(request);
    const auto actor = Actor();
    // GetTarget is used without a further check, relying on CanExecute. The router's answer isn't
    // used, and without an actor nothing is sent but the request still completes.
    if (actor) MessageRouter::Send(engine::Box(actor), ToSelf ? actor->gameObject() : target.GetTarget(), Code);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::SendMessageAction;
    engine::Registration::Class<SendMessageAction>("skarvel.SendMessageAction")
        .Base<skarvel::ActorAction>()
        .Field("Code", &SendMessageAction::Code)
        .Field("ToSelf", &SendMessageAction::ToSelf);
}
