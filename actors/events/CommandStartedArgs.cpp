/*
 * Registers the command-start payload and its event channel by name. Handler and Request have no
 * setters here, so an instance made through the registered default constructor holds two null
 * pointers.
 */
#include "actors/events/CommandStartedArgs.h"

#include "actors/commands/ICommandHandler.h"
#include "actors/requests/Request.h"
#include "framework/events/EventChannel.h"

ENGINE_REGISTRATION {
    using skarvel::CommandStartedArgs;
    engine::Registration::Class<CommandStartedArgs>("skarvel.CommandStartedArgs")
        .Base<engine::EventArgs>()
        .Property("Handler", &CommandStartedArgs::Handler)
        .Property("Request", &CommandStartedArgs::Request)
        .Constructor<>();
    skarvel::EventChannel<CommandStartedArgs>::Register("skarvel.CommandStartedArgs");
}
