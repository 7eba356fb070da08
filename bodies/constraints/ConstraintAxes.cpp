/*
 * Turns six axis switches into the single bit mask that the lock module's requests work with, and
 * registers the switches as fields.
 */
#include "bodies/constraints/ConstraintAxes.h"

#include "bodies/constraints/ConstraintLockModule.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

int32_t ConstraintAxes::Mask() const {
    // Position x with rotation z gives 2 | 64 = 66. No axis gives 0, which changes nothing either
    // as a freeze or as a release.
    return ConstraintLockModule::BuildMask(FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
                                           FreezeRotationY, FreezeRotationZ);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ConstraintAxes;
    engine::Registration::Class<ConstraintAxes>("skarvel.ConstraintAxes")
        .Field("FreezePositionX", &ConstraintAxes::FreezePositionX)
        .Field("FreezePositionY", &ConstraintAxes::FreezePositionY)
        .Field("FreezePositionZ", &ConstraintAxes::FreezePositionZ)
        .Field("FreezeRotationX", &ConstraintAxes::FreezeRotationX)
        .Field("FreezeRotationY", &ConstraintAxes::FreezeRotationY)
        .Field("FreezeRotationZ", &ConstraintAxes::FreezeRotationZ);
}
