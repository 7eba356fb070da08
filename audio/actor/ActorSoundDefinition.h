#pragma once
// A named sound that belongs to an actor: while enabled its names are in the actor's
// sound table, so the actor's states and actions reach it by name.

#include <memory>

#include "actors/components/IActorComponent.h"
#include "audio/sounds/SoundDefinition.h"
#include "engine/scene/ComponentInfo.h"

namespace skarvel {

class ActorSoundPlayer;

class ActorSoundDefinition : public SoundDefinition, public virtual IActorComponent {
public:
    /// Injected by the actor.
    std::shared_ptr<ActorSoundPlayer> Sounds;

    engine::Ref<ActorRoot> Actor() const override { return actor_; }
    void set_Actor(const engine::Ref<ActorRoot>& value) override { actor_ = value; }
    engine::Ref<ActorPart> Part() const override { return part_; }
    void set_Part(const engine::Ref<ActorPart>& value) override { part_ = value; }
    bool IsActiveAndEnabled() const override { return isActiveAndEnabled(); }
    bool IsInitialized() const override { return isInitialized_; }
    bool IsStarted() const override { return isStarted_; }
    /// Its names are in the actor's table.
    bool Registered() const { return registered_; }
    /// Never: the definition always belongs to an actor.
    bool IsOrphan() const { return false; }

    /// Called by the actor's set-up after injection.
    void Initialize() override;
    /// Called by the actor's set-up.
    void Start() override { isStarted_ = true; }
    void Stop() { isStarted_ = false; }
    /// Adds its names to the actor's table once.
    void Register();
    /// Takes its names out of the actor's table.
    void Unregister();

    void OnEnable() override;
    void OnDisable() override;

    // The actor's set-up starts it; a sound of the actor does not play on its own start.
    ENGINE_NEVER_CALLS(engine::ScriptCallback::Start);

private:
    engine::Ref<ActorRoot> actor_;
    engine::Ref<ActorPart> part_;
    bool registered_ = false;
    bool isInitialized_ = false;
    bool isStarted_ = false;
};

} // namespace skarvel
