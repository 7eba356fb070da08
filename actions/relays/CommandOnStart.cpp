/*
 * Two behaviours turn a lifecycle event into an actor command, one on start and the other on stop.
 * Each lets its base class handle the event first, then passes itself as the command's source
 * along with an empty argument list.
 */
#include "actions/relays/CommandOnStart.h"

#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void CommandOnStart::Start() {
    ActorBehaviour::Start();
    // With no actor, the start still succeeds and no command is issued.
    if (const auto actor = Actor())
        actor->RunCommandFrom(Command, SharedHandle(engine::Ref<CommandOnStart>(this)), std::vector<engine::Box>{});
}

void CommandOnStop::Stop() {
    ActorBehaviour::Stop();
    if (const auto actor = Actor())
        actor->RunCommandFrom(Command, SharedHandle(engine::Ref<CommandOnStop>(this)), std::vector<engine::Box>{});
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<CommandOnStart>("skarvel.CommandOnStart")
        .Base<ActorBehaviour>()
        .Field("Command", &CommandOnStart::Command);
    engine::Registration::Class<CommandOnStop>("skarvel.CommandOnStop")
        .Base<ActorBehaviour>()
        .Field("Command", &CommandOnStop::Command);
}
