/*
 * Binds an actor event, chosen by numeric id, to a command on the same actor. SetListening turns
 * the id into the bus name and payload type and subscribes OnEvent, which runs the command with at
 * most one argument.
 */
#include "world/actorevents/BusEventCommand.h"

#include <vector>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/AttachmentEventArgs.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void BusEventCommand::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    std::string name;
    engine::Type payload = engine::Type::Of<engine::EventArgs>();
    // An id without a name ends here with nothing subscribed. The payload lookup below is not
    // checked, so its failure does not stop the subscription.
    if (!Events || !ActorEvents::Names().TryGetValue(EventId, name)) return;
    ActorEvents::PayloadTypes().TryGetValue(EventId, payload);
    Events->Subscribe(name, engine::EventHandler<engine::EventArgs>::Bind<&BusEventCommand::OnEvent>(
                                engine::Ref<BusEventCommand>(this)),
                      payload, on);
}

void BusEventCommand::OnEvent(const engine::Box&, const std::shared_ptr<engine::EventArgs>& args) {
    const auto actor = Actor();
    if (!enabled() || Command.empty() || !actor) return;
    std::vector<engine::Box> arguments;
    // The actor payload that names one object.
    if (const auto named = std::dynamic_pointer_cast<AttachmentEventArgs>(args))
        if (named->Target()) arguments.emplace_back(named->Target());
    actor->RunCommandFrom(Command, SharedHandle(engine::Ref<BusEventCommand>(this)), std::move(arguments));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::BusEventCommand;
    engine::Registration::Class<BusEventCommand>("skarvel.BusEventCommand")
        .Base<skarvel::ActorBehaviour>()
        .Field("EventId", &BusEventCommand::EventId)
        .Field("Command", &BusEventCommand::Command);
}
