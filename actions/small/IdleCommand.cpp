/*
 * Polls the runner on every update and issues the command from this component, with no arguments,
 * again and again for as long as the channels stay free.
 */
#include "actions/small/IdleCommand.h"

#include <algorithm>

#include "actors/modules/InjectAttribute.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void IdleCommand::Update() {
    if (!IsStarted() || !Runner) return;
    // An empty channel list passes this test, so the command is then issued on every update.
    if (!std::all_of(Channels.begin(), Channels.end(), [&](int32_t channel) { return Runner->IsChannelFree(channel); }))
        return;
    Actor()->RunCommandFrom(Command, SharedHandle(engine::Ref<IdleCommand>(this)), std::vector<engine::Box>{});
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<IdleCommand>("skarvel.IdleCommand")
        .Base<ActorBehaviour>()
        .Field("Command", &IdleCommand::Command)
        .Field("Channels", &IdleCommand::Channels)
        .Field("Runner", &IdleCommand::Runner, {.attributes = InjectAttribute::Mark()});
}
