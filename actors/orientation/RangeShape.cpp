/*
 * Registers the sector factors and HalfAngle for reflection; the cached cosine stays out because
 * CosHalfAngle works it out again from HalfAngle.
 */
#include "actors/orientation/RangeShape.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<RangeShape>("skarvel.RangeShape")
        .Field("AheadFactor", &RangeShape::AheadFactor)
        .Field("BehindFactor", &RangeShape::BehindFactor)
        .Field("AboveFactor", &RangeShape::AboveFactor)
        .Field("BelowFactor", &RangeShape::BelowFactor)
        .Field("HalfAngle", &RangeShape::HalfAngle)
        .Constructor<>();
}
