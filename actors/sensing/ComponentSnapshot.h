#pragma once

#include "actors/conditions/ActorCondition.h"
#include "core/serialization/JsonSnapshot.h"

namespace skarvel {

/// A stored list of actor conditions of differing kinds; the engine makes it while loading its owner.
class ComponentSnapshot : public JsonSnapshot<ActorCondition> {
public:
    ComponentSnapshot() = default;
};

} // namespace skarvel
