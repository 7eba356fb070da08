/*
 * Registers the flag payload and its event channel with the reflection registry. The names in the
 * two calls must match, since EventBus looks the channel up by the payload's full name.
 */
#include "framework/events/FlagEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::FlagEventArgs;
    engine::Registration::Class<FlagEventArgs>("skarvel.FlagEventArgs")
        .Base<engine::EventArgs>()
        .Property("Target", &FlagEventArgs::Target, &FlagEventArgs::set_Target)
        .Property("Value", &FlagEventArgs::Value, &FlagEventArgs::set_Value)
        .Constructor<engine::Ref<engine::Transform>, bool>();
    skarvel::EventChannel<FlagEventArgs>::Register("skarvel.FlagEventArgs");
}
