#pragma once
// The actor's answer to interaction codes: the code becomes the actor event
// MessageReceived, and the sender learns how the actor's level moved and what the
// listeners flagged while it ran.

#include <cstdint>
#include <memory>

#include "actions/effects/MessageResultFlags.h"
#include "actors/components/ActorComponent.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/EventChannel.h"
#include "framework/messages/IMessageHandler.h"

namespace skarvel {

class HealthLevel;

class ActorMessageHandler : public ActorEventBehaviour, public IMessageHandler {
public:
    static constexpr int32_t kDropped = ToBits(MessageResultFlags::Damaged);
    static constexpr int32_t kRose = ToBits(MessageResultFlags::Healed);
    static constexpr int32_t kEmptied = ToBits(MessageResultFlags::Damaged | MessageResultFlags::Defeated);
    static constexpr int32_t kConsumed = ToBits(MessageResultFlags::Defeated);

    /// Actor event 14, bound at initialisation.
    std::shared_ptr<EventChannel<MessageReceivedEventArgs>> MessageReceived;
    bool Consumed = false;

    void Initialize() override;
    void SetListening(bool on) override;
    int32_t HandleMessage(const engine::Box& sender, int32_t code) override;
    void Consume() { Consumed = true; }

private:
    void OnConsumed(const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>& args);
};

} // namespace skarvel
