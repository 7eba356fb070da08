/*
 * Base behaviour shared by conditions: Initialize binds one to an actor and has its injected
 * fields filled, after which subclasses raise their events and start routines through it.
 * Configurable subclasses must override Clone, and those with a writable value set_Value, because
 * both throw here.
 */
#include "actors/conditions/ActorCondition.h"

#include "actors/events/ActorEventBus.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/root/ActorRoot.h"
#include "engine/lang/Box.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

std::shared_ptr<ActorCondition> ActorCondition::Clone() const {
    throw engine::NotImplementedError("This kind of condition cannot be copied.");
}

void ActorCondition::Initialize(const engine::Ref<ActorRoot>& actor) {
    if (!actor) throw engine::ArgumentNullError("actor");
    isInitialized_ = true;
    actor_ = actor;
    // shared_from_this needs a shared_ptr that already owns the condition; on a stack object it
    // throws std::bad_weak_ptr.
    actor->InjectModules(engine::Box(shared_from_this()));
}

void ActorCondition::set_Value(bool) {
    throw engine::InvalidOperationError("The value of a plain condition cannot be set.");
}

void ActorCondition::StartOnActor(engine::Routine routine) {
    if (actor_ && actor_->gameObject()->activeInHierarchy()) actor_->StartCoroutine(std::move(routine));
}

void ActorCondition::Raise(const ConditionEvent& event) {
    if (event.IsEmpty()) return;
    // The shared_ptr passed here keeps the condition alive until the listeners return, even if one
    // of them drops the last other holder.
    event.Invoke(shared_from_this());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorCondition;
    engine::Registration::Class<ActorCondition>("skarvel.ActorCondition")
        .Field("Events", &ActorCondition::Events, {.attributes = skarvel::InjectAttribute::Mark()})
        .Constructor<>();
}
