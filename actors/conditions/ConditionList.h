#pragma once
// The conditions configured on an actor part, as the scene stores them.

#include <memory>
#include <vector>

#include "actors/conditions/ActorCondition.h"

namespace skarvel {

class ConditionList {
public:
    std::vector<std::shared_ptr<ActorCondition>> Items;
};

} // namespace skarvel
