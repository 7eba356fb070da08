/*
 * Registers ValueEventArgs with reflection and opens its event channel under the same name; both
 * members are plain public fields, hence Field rather than Property.
 */
#include "framework/events/ValueEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::ValueEventArgs;
    engine::Registration::Class<ValueEventArgs>("skarvel.ValueEventArgs")
        .Base<engine::EventArgs>()
        .Field("Data", &ValueEventArgs::Data)
        .Field("Value", &ValueEventArgs::Value)
        .Constructor<engine::Box, engine::Box>();
    skarvel::EventChannel<ValueEventArgs>::Register("skarvel.ValueEventArgs");
}
