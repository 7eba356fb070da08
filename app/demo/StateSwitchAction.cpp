/*
 * Begins the request, sets the state and completes the request within one call, so the command
 * needs no routine and takes no game time.
 */
#include "app/demo/StateSwitchAction.h"

#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void StateSwitchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    Actor()->SetState(state);
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::StateSwitchAction;
    engine::Registration::Class<StateSwitchAction>("skarvel.StateSwitchAction")
        .Base<skarvel::ActorAction>()
        .Field("state", &StateSwitchAction::state);
}
