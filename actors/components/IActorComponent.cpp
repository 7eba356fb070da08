/*
 * Registers the actor component interface with the engine's reflection at start-up.
 */
#include "actors/components/IActorComponent.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::IActorComponent>("skarvel.IActorComponent");
}
