/*
 * Registers the level notice payload and its event channel with the reflection registry, under one
 * shared name as EventBus requires. Value is a property but no constructor argument, so it is set
 * after construction.
 */
#include "framework/events/NoticeEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::NoticeEventArgs;
    engine::Registration::Class<NoticeEventArgs>("skarvel.NoticeEventArgs")
        .Base<engine::EventArgs>()
        .Property("Id", &NoticeEventArgs::Id, &NoticeEventArgs::set_Id)
        .Property("Sender", &NoticeEventArgs::Sender, &NoticeEventArgs::set_Sender)
        .Property("Kind", &NoticeEventArgs::Kind, &NoticeEventArgs::set_Kind)
        .Property("Value", &NoticeEventArgs::Value, &NoticeEventArgs::set_Value)
        .Constructor<int32_t, engine::Box, int32_t>();
    skarvel::EventChannel<NoticeEventArgs>::Register("skarvel.NoticeEventArgs");
}
