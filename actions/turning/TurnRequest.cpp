/*
 * Registers the turn request with reflection on top of the target request it derives from. The
 * nine constructors of the class are matched here by argument types, with vectors and object
 * references listed by value, so a field or constructor added to the class must be listed here as
 * well to be reachable through reflection.
 */
#include "actions/turning/TurnRequest.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::FacingDirection;
    using skarvel::TurnRequest;
    using engine::Ref;
    using engine::Vector3;
    using Object = Ref<engine::GameObject>;
    engine::Registration::Class<TurnRequest>("skarvel.TurnRequest")
        .Base<skarvel::TargetRequest>()
        .Field("Facing", &TurnRequest::Facing)
        .Field("Level", &TurnRequest::Level)
        .Field("SpeedFactor", &TurnRequest::SpeedFactor)
        .Field("Duration", &TurnRequest::Duration)
        .Field("TargetYaw", &TurnRequest::TargetYaw)
        .Constructor<>()
        .Constructor<FacingDirection>()
        .Constructor<FacingDirection, int32_t>()
        .Constructor<Vector3>()
        .Constructor<Object>()
        .Constructor<Vector3, int32_t>()
        .Constructor<Object, int32_t>()
        .Constructor<Vector3, int32_t, float>()
        .Constructor<Object, int32_t, float>();
}
