/*
 * Registers the request type for reflection with the same constructor forms as its base, so it can
 * be built from a vector, an object, both, a component or nothing.
 */
#include "actions/targets/HandlerTargetRequest.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::HandlerTargetRequest;
    using engine::Ref;
    using engine::Vector3;
    engine::Registration::Class<HandlerTargetRequest>("skarvel.HandlerTargetRequest")
        .Base<skarvel::TargetRequest>()
        .Constructor<>()
        .Constructor<Vector3>()
        .Constructor<Ref<engine::GameObject>>()
        .Constructor<Ref<engine::GameObject>, Vector3>()
        .Constructor<Ref<engine::Component>>();
}
