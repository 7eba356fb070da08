/*
 * Two independent actions are registered for callers by name: one sets the world rotation to
 * identity, the other adds to emitter velocities, looking the emitters up anew on each call.
 */
#include "world/props/RotationSetter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/reflection/Registration.h"
#include "framework/particles/ParticleEmitter.h"

namespace skarvel {

void RotationSetter::ResetRotation() { transform()->set_rotation(engine::Quaternion::identity()); }

void RotationSetter::Apply(float amount) {
    // The cap works on the size and the sign is put back for Velocity alone: with MaxStep 2 and
    // factors of 1, -5 adds -2 to Velocity.x and +2 to LocalVelocity.x.
    const float step = std::min(std::abs(amount), MaxStep);
    const float sign = amount < 0.0f ? -1.0f : 1.0f;
    for (const auto& emitter : GetComponentsInChildren<ParticleEmitter>()) {
        emitter->Velocity.x += step * SignedFactor * sign;
        emitter->LocalVelocity.x += step * UnsignedFactor;
    }
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::RotationSetter;
    engine::Registration::Class<RotationSetter>("skarvel.RotationSetter")
        .Base<engine::Object>()
        .Field("SignedFactor", &RotationSetter::SignedFactor)
        .Field("UnsignedFactor", &RotationSetter::UnsignedFactor)
        .Field("MaxStep", &RotationSetter::MaxStep)
        .Method("ResetRotation", &RotationSetter::ResetRotation)
        .Method("Apply", &RotationSetter::Apply);
}
