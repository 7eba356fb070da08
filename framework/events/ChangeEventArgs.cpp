/*
 * Registers the change payload with the reflection registry, then its event channel. Both calls
 * must use the same name, because EventBus derives the channel's registered name from the
 * payload's full name when it builds a channel from a type token.
 */
#include "framework/events/ChangeEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::ChangeEventArgs;
    engine::Registration::Class<ChangeEventArgs>("skarvel.ChangeEventArgs")
        .Base<engine::EventArgs>()
        .Property("OldValue", &ChangeEventArgs::OldValue, &ChangeEventArgs::set_OldValue)
        .Property("NewValue", &ChangeEventArgs::NewValue, &ChangeEventArgs::set_NewValue)
        .Property("Source", &ChangeEventArgs::Source, &ChangeEventArgs::set_Source)
        .Property("SourceId", &ChangeEventArgs::SourceId, &ChangeEventArgs::set_SourceId)
        .Constructor<int32_t, int32_t>()
        .Constructor<int32_t, int32_t, engine::Box, int32_t>();
    skarvel::EventChannel<ChangeEventArgs>::Register("skarvel.ChangeEventArgs");
}
