/*
 * Caches the "or" of the child conditions and updates it from their events instead of polling
 * them. Add and Remove subscribe and unsubscribe the group's two handlers, and each change of the
 * result passes through set_Value, which raises the group's own events. A child turning true
 * settles the result at once, while one turning false needs a scan of the rest.
 */
#include "actors/conditions/ConditionGroup.h"

#include <vector>

#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

void ConditionGroup::set_Value(bool value) {
    if (value == value_) return;
    // Stored before raising, so a listener that reads Value sees the new state.
    value_ = value;
    if (value) RaiseActivated();
    else RaiseDeactivated();
}

void ConditionGroup::SetPart(const engine::Ref<ActorPart>& part) {
    ActorCondition::SetPart(part);
    for (const auto& child : Children) child->SetPart(part);
}

void ConditionGroup::Add(const std::shared_ptr<ActorCondition>& condition) {
    if (!IsInitialized())
        throw engine::InvalidOperationError("A condition group must be initialized with its actor before conditions are added.");
    // A child already present stops here; otherwise its handlers would be subscribed twice.
    if (!Children.Add(condition)) return;
    if (!condition->IsInitialized()) condition->Initialize(Actor());
    condition->Activated.Add(ActivatedHandler());
    condition->Deactivated.Add(DeactivatedHandler());
    // Reads the child's value because a change during its Initialize came before the group
    // listened. A false group given a true child turns true and raises Activated; a true group
    // given a false child stays true silently.
    set_Value(value_ || condition->Value());
}

void ConditionGroup::Remove(const std::shared_ptr<ActorCondition>& condition) {
    if (!Children.Remove(condition)) return;
    // The handler is built anew, so removal relies on it comparing equal to the one Add
    // subscribed.
    condition->Activated.Remove(ActivatedHandler());
    condition->Deactivated.Remove(DeactivatedHandler());
    Recompute();
}

void ConditionGroup::RemoveWhere(const Predicate& match) {
    std::vector<std::shared_ptr<ActorCondition>> matching;
    for (const auto& child : Children)
        if (match(child)) matching.push_back(child);
    // Removal runs on a collected copy, since Remove alters Children and must not do so during the
    // loop over it.
    for (const auto& child : matching) Remove(child);
}

void ConditionGroup::Recompute() {
    for (const auto& child : Children)
        if (child->Value()) {
            set_Value(true);
            return;
        }
    set_Value(false);
}

void ConditionGroup::OnChildActivated(const std::shared_ptr<ActorCondition>&) { set_Value(true); }

// With two true children, the first to turn false leaves the group true and silent; the second
// raises Deactivated.
void ConditionGroup::OnChildDeactivated(const std::shared_ptr<ActorCondition>&) { Recompute(); }

ActorCondition::ConditionEvent::Handler ConditionGroup::ActivatedHandler() {
    // The weak binding keeps a child from holding the group alive.
    return ConditionEvent::Handler::Bind<&ConditionGroup::OnChildActivated>(WeakSelf<ConditionGroup>());
}

ActorCondition::ConditionEvent::Handler ConditionGroup::DeactivatedHandler() {
    return ConditionEvent::Handler::Bind<&ConditionGroup::OnChildDeactivated>(WeakSelf<ConditionGroup>());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<ConditionGroup>("skarvel.ConditionGroup").Base<ActorCondition>().Constructor<>();
}
