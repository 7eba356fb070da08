/*
 * Registers the impact row with reflection, exposing its minimum speed and code by name.
 */
#include "framework/physics/ImpactEntry.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::ImpactEntry;
    engine::Registration::Struct<ImpactEntry>("skarvel.ImpactEntry")
        .Field("MinSpeed", &ImpactEntry::MinSpeed)
        .Field("Code", &ImpactEntry::Code);
}
