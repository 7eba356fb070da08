#pragma once
// Finds an actor's body parts by id, once per part: the child object of the part's
// fixed name, searched among active objects. What was looked up, found or not, stays
// cached for the module's life.

#include <string>

#include "actions/parts/BodyPart.h"
#include "actors/modules/ActorModule.h"
#include "engine/collections/Dictionary.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class BodyPartModule : public ActorModule {
public:
    /// The child-object name of every part id 0 to 10.
    static const engine::Dictionary<BodyPart, std::string>& PartNames();

    /// Looked-up parts; a missing one is cached as null.
    engine::Dictionary<BodyPart, engine::Ref<engine::Transform>> Cache;

    /// -1: the actor's transform. Else the part's cached transform or null; a first
    /// lookup that finds nothing warns when logMissing. An id without a name is an error.
    engine::Ref<engine::Transform> GetPart(int32_t id, bool logMissing);
    /// The lookup with logging on.
    engine::Ref<engine::Transform> GetPart(int32_t id) { return GetPart(id, true); }
};

} // namespace skarvel
