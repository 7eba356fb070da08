#include "actors/events/CommandStartedArgs.h"

#include "framework/events/EventChannel.h"

// The handler and request properties are registered with the request types.
RTTR_REGISTRATION {
    using skarvel::CommandStartedArgs;
    engine::Registration::Class<CommandStartedArgs>("skarvel.CommandStartedArgs")
        .Base<engine::EventArgs>()
        .Constructor<>();
    skarvel::EventChannel<CommandStartedArgs>::Register("skarvel.CommandStartedArgs");
}
