/*
 * Registers the handler interface, with its component base, and the provider interface by name for
 * the engine's reflection.
 */
#include "actors/commands/ICommandHandler.h"

#include "actors/commands/ICommandProvider.h"
#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::ICommandHandler>("skarvel.ICommandHandler")
        .Base<skarvel::IActorComponent>();
    engine::Registration::Interface<skarvel::ICommandProvider>("skarvel.ICommandProvider");
}
