/*
 * Listens for the actor's MessageReceived event and runs one configured command when the code
 * matches. Matches decides from the configured fields alone, and OnMessage then reduces the sender
 * to a game object and hands it to the actor as the command's only argument.
 */
#include "world/hits/MessageCommand.h"

#include <array>
#include <utility>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/requests/Request.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Component.h"
#include "framework/messages/MessageRouter.h"

namespace skarvel {

void MessageCommand::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    if (!Events) return;
    Events->Listen(ActorEvents::Name(ActorEvents::kMessageReceived),
                   engine::EventHandler<MessageReceivedEventArgs>::Bind<&MessageCommand::OnMessage>(
                       engine::Ref<MessageCommand>(this)),
                   on);
}

bool MessageCommand::Matches(int32_t code) const {
    // Code 0 means unset, so a received code of 0 can't match here. A Code that differs doesn't
    // end the test; the categories below may still match.
    if (Code != 0 && Code == code) return true;
    // The order matters, because the first selected flag alone decides and later ones aren't
    // looked at. With MatchCategory1 and MatchCategory3 both set, code 0x400000 is tested against
    // 0x100000 only and fails.
    const std::array<std::pair<bool, int32_t>, 6> categories = {{{MatchCategory1, 0x100000},
                                                                 {MatchCategory2, 0x200000},
                                                                 {MatchCategory3, 0x400000},
                                                                 {MatchCategory4, 0x800000},
                                                                 {MatchCategory5, 0x2000000},
                                                                 {MatchCategory6, MessageRouter::kSignalCategory}}};
    for (const auto& [selected, category] : categories)
        if (selected) return MessageRouter::HasAllFlags(code, category);
    // Reached when no category is selected: with Code at 0 as well, the command never runs.
    return false;
}

void MessageCommand::OnMessage(const engine::Box&, const std::shared_ptr<MessageReceivedEventArgs>& args) {
    if (Command.empty() || !args || !Matches(args->Code())) return;
    const auto actor = Actor();
    if (!actor) return;
    // Stays empty when the sender is neither a game object nor a component. The command still runs
    // and still gets one argument, so its argument count doesn't vary.
    engine::Box senderObject;
    const engine::Box& sender = args->Sender();
    if (sender.Is<engine::GameObject>()) senderObject = sender;
    else if (sender.Is<engine::Component>()) senderObject = engine::Box(sender.As<engine::Ref<engine::Component>>()->gameObject());
    actor->RunCommandFrom(Command, SharedHandle(engine::Ref<MessageCommand>(this)), std::vector<engine::Box>{senderObject});
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::MessageCommand;
    engine::Registration::Class<MessageCommand>("skarvel.MessageCommand")
        .Base<skarvel::ActorBehaviour>()
        .Field("MatchCategory1", &MessageCommand::MatchCategory1)
        .Field("MatchCategory2", &MessageCommand::MatchCategory2)
        .Field("MatchCategory3", &MessageCommand::MatchCategory3)
        .Field("MatchCategory4", &MessageCommand::MatchCategory4)
        .Field("MatchCategory5", &MessageCommand::MatchCategory5)
        .Field("MatchCategory6", &MessageCommand::MatchCategory6)
        .Field("Code", &MessageCommand::Code)
        .Field("Command", &MessageCommand::Command);
}
