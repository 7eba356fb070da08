#pragma once
// A small boolean attached to an actor that tells its listeners when it turns true
// and when it turns false. Parts and state entries hold conditions as blockers.
// Held by shared_ptr: whatever a condition listens to holds it weakly, so a dropped
// copy stops reacting.

#include <memory>

#include "engine/lang/MulticastDelegate.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace skarvel {

class ActorEventBus;
class ActorPart;
class ActorRoot;

class ActorCondition : public std::enable_shared_from_this<ActorCondition> {
public:
    using ConditionEvent = engine::MulticastDelegate<void(const std::shared_ptr<ActorCondition>&)>;

    virtual ~ActorCondition() = default;

    /// The actor's event bus, injected by Initialize.
    std::shared_ptr<ActorEventBus> Events;
    /// Raised with the condition when it turns true.
    ConditionEvent Activated;
    /// Raised with the condition when it turns false.
    ConditionEvent Deactivated;

    /// A fresh copy with the same configuration; NotImplementedError for conditions that are never configured.
    virtual std::shared_ptr<ActorCondition> Clone() const;
    /// Takes the actor and fills the condition's module fields; overrides call this first.
    virtual void Initialize(const engine::Ref<ActorRoot>& actor);
    virtual void SetPart(const engine::Ref<ActorPart>& part) { part_ = part; }
    /// The base is always false.
    virtual bool Value() const { return false; }
    /// InvalidOperationError on the base.
    virtual void set_Value(bool value);

    const engine::Ref<ActorRoot>& Actor() const { return actor_; }
    void set_Actor(const engine::Ref<ActorRoot>& value) { actor_ = value; }
    const engine::Ref<ActorPart>& Part() const { return part_; }
    void set_Part(const engine::Ref<ActorPart>& value) { part_ = value; }
    bool IsInitialized() const { return isInitialized_; }
    void set_IsInitialized(bool value) { isInitialized_ = value; }

protected:
    void RaiseActivated() { Raise(Activated); }
    void RaiseDeactivated() { Raise(Deactivated); }

    /// Runs the routine on the actor; nothing when the actor is gone or its object is inactive.
    void StartOnActor(engine::Routine routine);

    /// This condition as its own type, for weak subscriptions of subclasses.
    template <class T>
    std::weak_ptr<T> WeakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    void Raise(const ConditionEvent& event);

    engine::Ref<ActorRoot> actor_;
    engine::Ref<ActorPart> part_;
    bool isInitialized_ = false;
};

} // namespace skarvel
