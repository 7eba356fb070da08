/*
 * Registers the message with reflection so that its sender and kind can be read by name.
 */
#include "actors/awareness/TargetingMessage.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::TargetingMessage;
    engine::Registration::Class<TargetingMessage>("skarvel.TargetingMessage")
        .Field("Sender", &TargetingMessage::Sender)
        .Field("Kind", &TargetingMessage::Kind)
        .Constructor<>();
}
