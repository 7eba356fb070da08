#pragma once

#include <vector>

#include "actors/components/SceneSingleton.h"
#include "actors/components/UniqueActorComponent.h"

namespace skarvel {

/// The physic materials an actor can wear, by id; checked before the scene's table.
class PhysicMaterialSet : public UniqueActorComponent {
public:
    std::vector<PhysicMaterialEntry> Materials;
};

} // namespace skarvel
