/*
 * Logs each message with the receiver's name, the code shown as an InteractionCode and the sender,
 * then answers the same fixed value whatever the code was.
 */
#include "app/demo/Sufferer.h"

#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "framework/messages/InteractionCode.h"

namespace skarvel {

int32_t Sufferer::HandleMessage(const engine::Box& sender, int32_t code) {
    LOG_INFO(this, "{0} took {1} from {2}", name(), static_cast<InteractionCode>(code), sender);
    return 0x400;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::Sufferer>("skarvel.Sufferer")
        .Base<engine::Object>()
        .Base<skarvel::IMessageHandler>();
}
