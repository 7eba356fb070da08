/*
 * Registers TriggerEventArgs with reflection, including its name property and its string
 * constructor, and its event channel under the same type name.
 */
#include "framework/events/TriggerEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::TriggerEventArgs;
    engine::Registration::Class<TriggerEventArgs>("skarvel.TriggerEventArgs")
        .Base<engine::EventArgs>()
        .Property("Name", &TriggerEventArgs::Name, &TriggerEventArgs::set_Name)
        .Constructor<std::string>();
    skarvel::EventChannel<TriggerEventArgs>::Register("skarvel.TriggerEventArgs");
}
