/*
 * Registers the distance band's two limits and its default constructor by name with the reflection
 * registry.
 */
#include "framework/camera/DistanceRange.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::DistanceRange;
    engine::Registration::Class<DistanceRange>("skarvel.DistanceRange")
        .Field("Min", &DistanceRange::Min)
        .Field("Max", &DistanceRange::Max)
        .Constructor<>();
}
