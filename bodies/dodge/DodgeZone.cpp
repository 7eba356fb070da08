/*
 * Registers the zone's two fields with reflection, and the reaction interface by name alone, with
 * no members listed.
 */
#include "bodies/dodge/DodgeZone.h"

#include "bodies/dodge/IDodgeReaction.h"
#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::DodgeZone;
    engine::Registration::Struct<DodgeZone>("skarvel.DodgeZone")
        .Field("Offset", &DodgeZone::Offset)
        .Field("Radius", &DodgeZone::Radius);
    engine::Registration::Interface<skarvel::IDodgeReaction>("skarvel.IDodgeReaction");
}
