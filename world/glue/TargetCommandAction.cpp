/*
 * Forwards a command to another actor, the one found on the request's target object. CanExecute
 * and Execute share the TargetActor lookup, and each performs it afresh, so a target lost between
 * the two calls is handled.
 */
#include "world/glue/TargetCommandAction.h"

#include "actions/base/ActionRequestCast.h"
#include "actions/targets/TargetRequest.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"

namespace skarvel {
namespace {

// Gives an empty reference both when there is no target and when the target has no ActorRoot;
// callers need only one test.
engine::Ref<ActorRoot> TargetActor(const TargetRequest& request) {
    const auto target = request.GetTarget();
    return target ? target->GetComponent<ActorRoot>() : engine::Ref<ActorRoot>();
}

} // namespace

TargetCommandAction::TargetCommandAction() { RequestType = &engine::TypeInfo::Of<TargetRequest>(); }

bool TargetCommandAction::CanExecute(const std::shared_ptr<Request>& request) {
    return static_cast<bool>(TargetActor(CastRequest<TargetRequest>(request)));
}

void TargetCommandAction::Execute(const std::shared_ptr<Request>& request) {
    const auto& targeted = CastRequest<TargetRequest>(request);
    Begin(request);
    // An empty Command or a lost target skips the forwarding, but the request still reaches
    // Complete.
    if (!Command.empty()) {
        if (const auto other = TargetActor(targeted))
            other->RunCommand(Command, std::vector<engine::Box>{engine::Box(Actor()->gameObject())});
    }
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TargetCommandAction;
    engine::Registration::Class<TargetCommandAction>("skarvel.TargetCommandAction")
        .Base<skarvel::ActorAction>()
        .Field("Command", &TargetCommandAction::Command);
}
