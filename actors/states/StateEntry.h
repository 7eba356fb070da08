#pragma once
// One part a state switches, with what blocks it: while any blocker holds, the part is off.

#include <memory>
#include <string>
#include <vector>

#include "actors/conditions/ConditionGroup.h"
#include "actors/conditions/ConditionList.h"
#include "engine/object/Ref.h"

namespace skarvel {

class ActorPart;

class StateEntry {
public:
    /// The entry takes part in switching.
    bool Enabled = true;
    /// The entry's key when not empty.
    std::string NameOverride;
    /// A part in the scene, or a prefab to copy.
    engine::Ref<ActorPart> Part;
    /// Extra blockers configured on the entry; these objects themselves are used.
    std::shared_ptr<ConditionList> Conditions;
    /// True while any blocker holds.
    std::shared_ptr<ConditionGroup> Blockers;
    /// The copies of the part's conditions taken at the latest switch-on.
    std::vector<std::shared_ptr<ActorCondition>> PartConditions;

    /// NameOverride, else the name of the live part's object, else empty.
    std::string Key() const;
    bool HasLivePart() const;
};

} // namespace skarvel
