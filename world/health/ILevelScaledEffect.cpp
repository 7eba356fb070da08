/*
 * Registers the effect interface by name with the reflection system.
 */
#include "world/health/ILevelScaledEffect.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::ILevelScaledEffect>("skarvel.ILevelScaledEffect");
}
