/*
 * Fans one request out into a list of sub commands that share its arguments; an empty list
 * completes at once.
 */
#include "actions/relays/RelayCommandAction.h"

#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void RelayCommandAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    // The loop does not check how a command fared before issuing the next.
    for (const std::string& command : Commands) Actor()->RunSubCommand(command, request, request->Args());
    Complete(request);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<RelayCommandAction>("skarvel.RelayCommandAction")
        .Base<ActorActionGroup>()
        .Field("Commands", &RelayCommandAction::Commands);
}
