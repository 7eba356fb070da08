/*
 * Registers the handled-object payload and its event channel with the reflection registry; both
 * names must match for EventBus to find the channel.
 */
#include "framework/events/ObjectEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::ObjectEventArgs;
    engine::Registration::Class<ObjectEventArgs>("skarvel.ObjectEventArgs")
        .Base<engine::EventArgs>()
        .Property("Target", &ObjectEventArgs::Target, &ObjectEventArgs::set_Target)
        .Constructor<engine::Box>();
    skarvel::EventChannel<ObjectEventArgs>::Register("skarvel.ObjectEventArgs");
}
