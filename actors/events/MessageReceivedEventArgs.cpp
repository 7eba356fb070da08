/*
 * Registers the message payload and its event channel under one name. Sender and Code have
 * setters, so an instance from the default constructor, which starts with code 0, can be filled in
 * later.
 */
#include "actors/events/MessageReceivedEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::MessageReceivedEventArgs;
    engine::Registration::Class<MessageReceivedEventArgs>("skarvel.MessageReceivedEventArgs")
        .Base<engine::EventArgs>()
        .Property("Sender", &MessageReceivedEventArgs::Sender, &MessageReceivedEventArgs::set_Sender)
        .Property("Code", &MessageReceivedEventArgs::Code, &MessageReceivedEventArgs::set_Code)
        .Constructor<>()
        .Constructor<engine::Box, int32_t>();
    skarvel::EventChannel<MessageReceivedEventArgs>::Register("skarvel.MessageReceivedEventArgs");
}
