/*
 * Picks one of two commands by the actor's ground state, passes it the request and its arguments,
 * and then completes the request.
 */
#include "bodies/ground/GroundedBranchAction.h"

#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void GroundedBranchAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // Without a ground module the airborne command runs. With a Grace of 0.1, an actor that walked
    // off an edge 0.06 s ago still gets the grounded one.
    const bool grounded = Ground && Ground->WasGroundedWithin(Grace);
    Actor()->RunSubCommand(grounded ? GroundedCommand : AirborneCommand, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<GroundedBranchAction>("skarvel.GroundedBranchAction")
        .Base<ActorActionGroup>()
        .Field("Grace", &GroundedBranchAction::Grace)
        .Field("GroundedCommand", &GroundedBranchAction::GroundedCommand)
        .Field("AirborneCommand", &GroundedBranchAction::AirborneCommand)
        .Field("Ground", &GroundedBranchAction::Ground, {.attributes = InjectAttribute::Mark()});
}
