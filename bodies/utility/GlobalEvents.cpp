/*
 * Both ends of a numbered game event on the shared bus: an action that publishes one and a
 * behaviour that answers one with a command. EventName turns the content's id into the bus name
 * for both, so a publisher and a listener with equal ids meet on the same name. The action sends
 * its actor as the sender, which IsSource later compares with the listener's Source.
 */
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "bodies/BodyTexts.h"
#include "bodies/utility/BroadcastEventAction.h"
#include "bodies/utility/GlobalEventCommand.h"
#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"

namespace skarvel {

using engine::Ref;

namespace {
/// The bus name of a standard event; an id from content that names none is logged.
const std::string* EventName(int32_t id, const engine::Box& context) {
    const auto& names = GameEvents::EventNames();
    // The pointer refers into the table itself, so callers use it without copying and must test it
    // for null.
    if (names.ContainsKey(id)) return &names[id];
    LOG_ERROR(context, BodyTexts::UnknownGameEvent, id);
    return nullptr;
}
} // namespace

void BroadcastEventAction::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    const std::string* name = EventName(EventId, engine::Box(Ref<BroadcastEventAction>(this)));
    // An unknown id cancels the request, so it never reaches Complete.
    if (!name) {
        Cancel(request);
        return;
    }
    GameEvents::Bus().Publish(*name, engine::Box(Actor()), std::make_shared<engine::EventArgs>());
    Complete(request);
}

void GlobalEventCommand::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    const engine::Box self(Ref<GlobalEventCommand>(this));
    // The name is looked up again for both on and off, so EventId must not change while listening,
    // or the off call would address another event.
    const std::string* name = EventName(EventId, self);
    if (!name) return;
    GameEvents::Bus().Subscribe(*name,
                                engine::EventHandler<engine::EventArgs>::Bind<&GlobalEventCommand::OnEvent>(
                                    Ref<GlobalEventCommand>(this)),
                                GameEvents::EventPayloadTypes()[EventId], on);
}

// The sender counts when it is the source itself or a component on the source object.
bool GlobalEventCommand::IsSource(const engine::Box& sender) const {
    if (!sender.Is<engine::Object>()) return false;
    const auto object = sender.As<Ref<engine::Object>>();
    if (object == Source) return true;
    // A component sender also matches when Source is its game object.
    if (!sender.Is<engine::Component>()) return false;
    return Ref<engine::Object>(sender.As<Ref<engine::Component>>()->gameObject()) == Source;
}

void GlobalEventCommand::OnEvent(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>&) {
    if (!isActiveAndEnabled() || Command.empty()) return;
    // An unset Source accepts every sender.
    if (Source && !IsSource(sender)) return;
    Actor()->RunCommandFrom(Command, SharedHandle(Ref<GlobalEventCommand>(this)), std::nullopt);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<BroadcastEventAction>("skarvel.BroadcastEventAction")
        .Base<ActorAction>()
        .Field("EventId", &BroadcastEventAction::EventId);
    engine::Registration::Class<GlobalEventCommand>("skarvel.GlobalEventCommand")
        .Base<ActorBehaviour>()
        .Field("EventId", &GlobalEventCommand::EventId)
        .Field("Source", &GlobalEventCommand::Source)
        .Field("Command", &GlobalEventCommand::Command);
}
