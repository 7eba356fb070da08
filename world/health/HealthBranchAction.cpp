/*
 * Reads the actor's health once, picks a command by comparing it with Low and High, and runs that
 * as a sub-command of the current request.
 */
#include "world/health/HealthBranchAction.h"

#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

void HealthBranchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // An actor without the health module is treated as having level 0.
    const int32_t level = Health ? Health->Level() : 0;
    // Both bounds belong to the middle: with Low 3 and High 7, level 2 picks BelowCommand, 3 and 7
    // pick BetweenCommand, and 8 picks AboveCommand.
    const std::string& command = level < Low ? BelowCommand : level > High ? AboveCommand : BetweenCommand;
    if (Actor()) Actor()->RunSubCommand(command, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::HealthBranchAction;
    engine::Registration::Class<HealthBranchAction>("skarvel.HealthBranchAction")
        .Base<skarvel::ActorActionGroup>()
        .Field("Low", &HealthBranchAction::Low)
        .Field("High", &HealthBranchAction::High)
        .Field("BelowCommand", &HealthBranchAction::BelowCommand)
        .Field("BetweenCommand", &HealthBranchAction::BetweenCommand)
        .Field("AboveCommand", &HealthBranchAction::AboveCommand)
        .Field("Health", &HealthBranchAction::Health, {.attributes = skarvel::InjectAttribute::Mark()});
}
