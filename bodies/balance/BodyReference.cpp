/*
 * Registers BodyReference under its name as a MonoBehaviour without fields of its own.
 */
#include "bodies/balance/BodyReference.h"

#include "engine/reflection/Registration.h"

RTTR_REGISTRATION {
    engine::Registration::Class<skarvel::BodyReference>("skarvel.BodyReference").Base<engine::MonoBehaviour>();
}
