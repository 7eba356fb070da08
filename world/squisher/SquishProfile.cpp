/*
 * Derives a launch speed from an entry speed: with offset 2 and factor 1.5, 10 gives 12 and 1
 * gives 0. SpeedRange is left to the caller to apply.
 */
#include "world/squisher/SquishProfile.h"

#include <algorithm>

#include "engine/reflection/Registration.h"

namespace skarvel {

float SquishProfile::BaseSpeed(float entrySpeed) const { return std::max(entrySpeed - SpeedOffset, 0.0f) * SpeedFactor; }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::SquishProfile;
    engine::Registration::Class<SquishProfile>("skarvel.SquishProfile")
        .Field("Tag", &SquishProfile::Tag)
        .Field("SpeedOffset", &SquishProfile::SpeedOffset)
        .Field("SpeedFactor", &SquishProfile::SpeedFactor)
        .Field("SpeedRange", &SquishProfile::SpeedRange)
        .Constructor<>();
}
