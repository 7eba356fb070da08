#pragma once
// Base of the engine components that belong to an actor: they register with the
// nearest part or actor above them when enabled, are injected, initialised and
// started by the actor's set-up, and listen to the actor's events while the actor
// and they are active.

#include <memory>
#include <string>

#include "actors/components/IActorComponent.h"
#include "engine/lang/EventArgs.h"
#include "engine/scene/ComponentInfo.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace skarvel {

class ActorEventBus;

class ActorComponent : public engine::MonoBehaviour, public virtual IActorComponent {
public:
    /// Injected with the actor's event bus.
    std::shared_ptr<ActorEventBus> Events;

    /// Walks up from start to the first part or actor and registers the component there;
    /// false with an error when there is none.
    static bool RegisterWithOwner(const engine::Ref<engine::Transform>& start, const engine::Ref<ActorComponent>& component);
    /// The same for a component that implements the interface on another base.
    static bool RegisterWithOwner(const engine::Ref<engine::Transform>& start, const engine::Ref<IActorComponent>& component,
                                  const engine::Ref<engine::Component>& self);

    engine::Ref<ActorRoot> Actor() const override { return actor_; }
    void set_Actor(const engine::Ref<ActorRoot>& value) override;
    engine::Ref<ActorPart> Part() const override { return part_; }
    void set_Part(const engine::Ref<ActorPart>& value) override;
    bool IsActiveAndEnabled() const override { return isActiveAndEnabled(); }
    bool IsInitialized() const override { return isInitialized_; }
    bool IsStarted() const override { return isStarted_; }
    bool IsOrphan() const { return isOrphan_; }
    bool IsListening() const { return isListening_; }
    /// The actor lives, is enabled and its object is active.
    bool IsActorActive() const;
    /// The same for the part.
    bool IsPartActive() const;

    void Awake() override {}
    /// Declares that the component lives without an actor.
    virtual void MarkOrphan();
    void Initialize() override;
    /// Runs whenever the component becomes active; base: Activate.
    virtual void OnActivate();
    /// Called by the actor's set-up, never by the engine.
    void Start() override;
    virtual void Stop();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Starts listening when the component, its object and the actor are active.
    virtual void Activate();
    /// Overrides add (on) or remove their handlers; call the base first.
    virtual void SetListening(bool on);
    /// Stops the component and its listening.
    virtual void Deactivate();
    std::string ToString() const override;

    void OnOwnerActivated(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);
    void OnOwnerDeactivated(const engine::Box& sender, const std::shared_ptr<engine::EventArgs>& args);

    ENGINE_NEVER_CALLS(engine::ScriptCallback::Start);

protected:
    ActorComponent() = default;

private:
    bool isInitialized_ = false;
    bool isStarted_ = false;
    bool isOrphan_ = false;
    bool isListening_ = false;
    engine::Ref<ActorRoot> actor_;
    engine::Ref<ActorPart> part_;
};

/// Motion, contact, sound and trigger components.
class ActorBehaviour : public ActorComponent {
public:
    ActorBehaviour() = default;
};

/// Components that declare or raise actor events.
class ActorEventBehaviour : public ActorComponent {
public:
    ActorEventBehaviour() = default;
};

} // namespace skarvel
