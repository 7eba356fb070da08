/*
 * Makes the health interface known to the engine's reflection by name.
 */
#include "actors/components/IHealthTarget.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::IHealthTarget>("skarvel.IHealthTarget");
}
