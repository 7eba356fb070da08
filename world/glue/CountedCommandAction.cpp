/*
 * Counts its uses and passes each request's arguments on to one of two sub-commands, chosen by
 * comparing the count with Limit. The request completes right after the sub-command is started.
 */
#include "world/glue/CountedCommandAction.h"

#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void CountedCommandAction::OnActivate() {
    ActorActionGroup::OnActivate();
    if (ResetOnEnable) Count = 0;
}

void CountedCommandAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // Counted before the choice: with a Limit of 3, uses 1 and 2 run CommandA and the third
    // onwards runs CommandB. A Limit of 1 or less never picks CommandA from a count of 0.
    ++Count;
    Actor()->RunSubCommand(Count < Limit ? CommandA : CommandB, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::CountedCommandAction;
    engine::Registration::Class<CountedCommandAction>("skarvel.CountedCommandAction")
        .Base<skarvel::ActorActionGroup>()
        .Field("Count", &CountedCommandAction::Count)
        .Field("Limit", &CountedCommandAction::Limit)
        .Field("CommandA", &CountedCommandAction::CommandA)
        .Field("CommandB", &CountedCommandAction::CommandB)
        .Field("ResetOnEnable", &CountedCommandAction::ResetOnEnable);
}
