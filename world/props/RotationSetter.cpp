#include "world/props/RotationSetter.h"

#include "engine/math/Quaternion.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void RotationSetter::ResetRotation() { transform()->set_rotation(engine::Quaternion::identity()); }

} // namespace skarvel

RTTR_REGISTRATION {
    using skarvel::RotationSetter;
    engine::Registration::Class<RotationSetter>("skarvel.RotationSetter")
        .Base<engine::Object>()
        .Field("SignedFactor", &RotationSetter::SignedFactor)
        .Field("UnsignedFactor", &RotationSetter::UnsignedFactor)
        .Field("MaxStep", &RotationSetter::MaxStep)
        .Method("ResetRotation", &RotationSetter::ResetRotation);
}
