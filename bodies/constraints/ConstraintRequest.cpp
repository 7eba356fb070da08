/*
 * Describes ConstraintRequest to the engine's reflection under a string name, with its fields and
 * a constructor that takes no arguments.
 */
#include "bodies/constraints/ConstraintRequest.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using skarvel::ConstraintRequest;
    engine::Registration::Class<ConstraintRequest>("skarvel.ConstraintRequest")
        .Field("Owner", &ConstraintRequest::Owner)
        .Field("Mask", &ConstraintRequest::Mask)
        .Field("And", &ConstraintRequest::And)
        .Constructor<>();
}
