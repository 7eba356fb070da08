/*
 * Registers the interaction payload and its event channel with the reflection registry.
 * Constructor arguments are the kind followed by four boxes, in the order of the properties above
 * it. The channel must be registered under the payload's own name, from which EventBus derives the
 * channel class to build.
 */
#include "framework/events/InteractionEventArgs.h"

#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::InteractionEventArgs;
    engine::Registration::Class<InteractionEventArgs>("skarvel.InteractionEventArgs")
        .Base<engine::EventArgs>()
        .Property("Kind", &InteractionEventArgs::Kind, &InteractionEventArgs::set_Kind)
        .Property("Source", &InteractionEventArgs::Source, &InteractionEventArgs::set_Source)
        .Property("Other", &InteractionEventArgs::Other, &InteractionEventArgs::set_Other)
        .Property("Component", &InteractionEventArgs::Component, &InteractionEventArgs::set_Component)
        .Property("Extra", &InteractionEventArgs::Extra, &InteractionEventArgs::set_Extra)
        .Constructor<bool, engine::Box, engine::Box, engine::Box, engine::Box>();
    skarvel::EventChannel<InteractionEventArgs>::Register("skarvel.InteractionEventArgs");
}
