/*
 * Registers the pool entry's prefab and count with reflection under its full name.
 */
#include "framework/objects/PoolEntry.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::PoolEntry;
    engine::Registration::Struct<PoolEntry>("skarvel.PoolEntry")
        .Field("Prefab", &PoolEntry::Prefab)
        .Field("Count", &PoolEntry::Count);
}
