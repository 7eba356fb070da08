/*
 * Compares the name of the actor's current state with StateName and runs one of two sub-commands
 * accordingly. The choice is made once per request, before the sub-command starts, so a state
 * change caused by that command does not affect it.
 */
#include "world/glue/StateBranchAction.h"

#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "core/text/StringUtil.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void StateBranchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // A missing state machine or an empty current state counts as no match, so OtherCommand runs.
    // The name comparison ignores case.
    const auto current = States ? States->Current() : engine::Ref<ActorState>();
    const bool matches = current && StringUtil::EqualsIgnoreCase(current->Name, StateName);
    Actor()->RunSubCommand(matches ? MatchCommand : OtherCommand, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::StateBranchAction;
    engine::Registration::Class<StateBranchAction>("skarvel.StateBranchAction")
        .Base<skarvel::ActorActionGroup>()
        .Field("StateName", &StateBranchAction::StateName)
        .Field("MatchCommand", &StateBranchAction::MatchCommand)
        .Field("OtherCommand", &StateBranchAction::OtherCommand)
        .Field("States", &StateBranchAction::States, {.attributes = skarvel::InjectAttribute::Mark()});
}
