#pragma once

#include "actors/components/IHealthTarget.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

/// Finds the health target of an object.
class ActorLookup {
public:
    /// The first component of the object that is an IHealthTarget, or null.
    static engine::Ref<IHealthTarget> FindImplementer(const engine::Ref<engine::GameObject>& object);
    /// The same on the component's object.
    static engine::Ref<IHealthTarget> FindImplementerOnObject(const engine::Ref<engine::Component>& component);
};

} // namespace skarvel
