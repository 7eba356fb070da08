/*
 * Registers the actor's material list with reflection, with UniqueActorComponent as the base
 * class.
 */
#include "bodies/materials/PhysicMaterialSet.h"

#include "engine/reflection/Registration.h"

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<PhysicMaterialSet>("skarvel.PhysicMaterialSet")
        .Base<UniqueActorComponent>()
        .Field("Materials", &PhysicMaterialSet::Materials);
}
