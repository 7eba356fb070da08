/*
 * Turns an interaction code into the actor's MessageReceived event and answers the sender with
 * result bits. HandleMessage doesn't change the level itself: it compares the health level before
 * and after the event, so whatever the listeners did in between becomes the answer. Consumed is
 * the way back for a listener that wants to flag the message, set through Consume directly or by
 * the fourth health event.
 */
#include "world/hits/ActorMessageHandler.h"

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "engine/reflection/Registration.h"
#include "world/health/HealthLevel.h"

namespace skarvel {

void ActorMessageHandler::Initialize() {
    ActorEventBehaviour::Initialize();
    // Without an event bus this stays null, and HandleMessage then answers 0.
    if (Events) MessageReceived = Events->GetEvent<MessageReceivedEventArgs>(ActorEvents::Name(ActorEvents::kMessageReceived));
}

void ActorMessageHandler::SetListening(bool on) {
    ActorEventBehaviour::SetListening(on);
    if (!Events) return;
    Events->Listen(ActorEvents::Name(ActorEvents::kHealthFourth),
                   engine::EventHandler<ChangeEventArgs>::Bind<&ActorMessageHandler::OnConsumed>(
                       engine::Ref<ActorMessageHandler>(this)),
                   on);
}

void ActorMessageHandler::OnConsumed(const engine::Box&, const std::shared_ptr<ChangeEventArgs>&) { Consume(); }

int32_t ActorMessageHandler::HandleMessage(const engine::Box& sender, int32_t code) {
    const auto actor = Actor();
    if (!MessageReceived || !actor || !actor->Initialized()) return 0;
    // Fetched here, not injected: an actor that is never hit gets no health of its own.
    const auto health = actor->GetModule<HealthLevel>();
    if (!health->Collecting()) health->set_Collecting(true);
    const int32_t before = health->Level();
    // Cleared just before the event, so that a Consume left over from an earlier message doesn't
    // count for this one.
    Consumed = false;
    MessageReceived->Invoke(engine::Box(this), std::make_shared<MessageReceivedEventArgs>(sender, code));
    const int32_t after = health->Level();
    // A level going from 3 to 0 gives kDropped and, below, kEmptied; one going from 0 to -1 gives
    // kDropped only, because it was already empty before.
    int32_t result = after < before ? kDropped : after > before ? kRose : 0;
    if (after <= 0 && before > 0) result |= kEmptied;
    if (Consumed) result |= kConsumed;
    // Read while collecting is still on; the next line ends it.
    result |= health->ResultFlags();
    health->set_Collecting(false);
    return result;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorMessageHandler;
    engine::Registration::Class<ActorMessageHandler>("skarvel.ActorMessageHandler")
        .Base<skarvel::ActorEventBehaviour>()
        .Base<skarvel::IMessageHandler>()
        .Field("Consumed", &ActorMessageHandler::Consumed);
}
