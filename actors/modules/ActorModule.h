#pragma once
// Base of the per-actor service objects: at most one per type and actor, created on
// first request by the actor and kept for its life. Per-frame, per-step and late
// calls are opt-in subscriptions to the actor's events.

#include <memory>
#include <string>

#include "engine/object/Ref.h"

namespace skarvel {

class ActorRoot;
class ActorEventBus;

class ActorModule : public std::enable_shared_from_this<ActorModule> {
public:
    virtual ~ActorModule() = default;

    /// Set by the base OnCreated.
    bool IsCreated = false;
    /// Set by the base OnStart, cleared by the base OnStop.
    bool IsStarted = false;
    /// The actor, set by Attach.
    engine::Ref<ActorRoot> Actor;
    /// The actor's event bus, set by Attach (null on the bus module itself).
    std::shared_ptr<ActorEventBus> Events;

    /// Links the module to its actor and its bus, then applies the subscriptions asked for so far.
    virtual void Attach(ActorRoot& actor);
    /// After injection.
    virtual void OnCreated() { IsCreated = true; }
    /// When the actor has started, or when it starts.
    virtual void OnStart() { IsStarted = true; }
    /// When the actor is disabled.
    virtual void OnStop() { IsStarted = false; }
    /// Once per frame while UpdateEnabled.
    virtual void OnUpdate() {}
    /// Once per fixed step while FixedUpdateEnabled.
    virtual void OnFixedUpdate() {}
    /// Once per frame after every Update while LateUpdateEnabled.
    virtual void OnLateUpdate() {}

    bool UpdateEnabled() const { return updateEnabled_; }
    void set_UpdateEnabled(bool value);
    bool FixedUpdateEnabled() const { return fixedUpdateEnabled_; }
    void set_FixedUpdateEnabled(bool value);
    bool LateUpdateEnabled() const { return lateUpdateEnabled_; }
    void set_LateUpdateEnabled(bool value);

    /// "TypeName (actor name)".
    virtual std::string ToString() const;

private:
    enum class Hook { Update, FixedUpdate, LateUpdate };
    void Refresh(Hook hook);

    bool updateEnabled_ = false;
    bool updateSubscribed_ = false;
    bool fixedUpdateEnabled_ = false;
    bool fixedUpdateSubscribed_ = false;
    bool lateUpdateEnabled_ = false;
    bool lateUpdateSubscribed_ = false;
};

} // namespace skarvel
