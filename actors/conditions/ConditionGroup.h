#pragma once
// Conditions combined by "or": true while at least one child is true. Raises
// Activated when the first child turns true and Deactivated when the last turns false.

#include <functional>
#include <memory>

#include "actors/conditions/ActorCondition.h"
#include "engine/collections/HashSet.h"

namespace skarvel {

class ConditionGroup : public ActorCondition {
public:
    using Predicate = std::function<bool(const std::shared_ptr<ActorCondition>&)>;

    /// Each child at most once, by identity.
    engine::HashSet<std::shared_ptr<ActorCondition>> Children;

    bool Value() const override { return value_; }
    /// Raises Activated or Deactivated when the value changes.
    void set_Value(bool value) override;
    /// Sets the part of the group and of every child.
    void SetPart(const engine::Ref<ActorPart>& part) override;

    /// Initialises the child with the group's actor when it is not yet, and listens to it;
    /// InvalidOperationError before the group is initialised.
    void Add(const std::shared_ptr<ActorCondition>& condition);
    void Remove(const std::shared_ptr<ActorCondition>& condition);
    /// Removes every child that matches, in the order they were found.
    void RemoveWhere(const Predicate& match);
    /// True when some child is true.
    void Recompute();

private:
    void OnChildActivated(const std::shared_ptr<ActorCondition>& child);
    void OnChildDeactivated(const std::shared_ptr<ActorCondition>& child);
    ConditionEvent::Handler ActivatedHandler();
    ConditionEvent::Handler DeactivatedHandler();

    bool value_ = false;
};

} // namespace skarvel
