/*
 * Forwards a code to several objects through the message router and merges their result bits into
 * one answer.
 */
#include "world/level/MessageRelay.h"

#include "engine/reflection/Registration.h"
#include "framework/messages/MessageRouter.h"

namespace skarvel {

int32_t MessageRelay::HandleMessage(const engine::Box& sender, int32_t code) {
    // Stays 0 with no targets. Answers of 1 and 2 would merge to 3, so the sender can't tell which
    // target set a bit.
    int32_t result = 0;
    for (const auto& target : Targets)
        if (target) result |= MessageRouter::Send(sender, target, code);
    return result;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::MessageRelay;
    engine::Registration::Class<MessageRelay>("skarvel.MessageRelay")
        .Base<engine::Object>()
        .Base<skarvel::IMessageHandler>()
        .Field("Targets", &MessageRelay::Targets);
}
