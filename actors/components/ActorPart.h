#pragma once
// A sub-object of an actor, usually one a state switches on. Components below it
// register through it, it offers its own named actions, and its enable events
// switch those components with it.

#include <memory>
#include <string>
#include <vector>

#include "actors/commands/ICommandProvider.h"
#include "actors/conditions/ConditionList.h"
#include "actors/components/IActorComponent.h"
#include "actors/root/ActorRoot.h"
#include "engine/collections/Dictionary.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/scene/ComponentInfo.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class CommandRunner;

class ActorPart : public engine::MonoBehaviour, public virtual IActorComponent, public ICommandProvider {
public:
    ActorPart();

    /// Extra tags of the part, one a line.
    std::string TagText;
    /// The part's blocking conditions, configured in the scene.
    std::shared_ptr<ConditionList> Conditions;
    /// Built on first use by HasAnyTag.
    std::vector<std::string> Tags;
    /// Raised by OnEnable and OnDisable.
    ActorRoot::OwnerEvent Enabled;
    ActorRoot::OwnerEvent Disabled;
    /// Components that registered while the part had no parent.
    std::vector<engine::Ref<IActorComponent>> Pending;
    /// Injected: stops what a removed action runs.
    std::shared_ptr<CommandRunner> Runner;
    /// The part's actions by name, letter case ignored.
    engine::Dictionary<std::string, std::shared_ptr<ICommandHandler>, engine::OrdinalIgnoreCaseHash,
                       engine::OrdinalIgnoreCaseEqual>
        Actions;

    engine::Ref<ActorRoot> Actor() const override { return actor_; }
    void set_Actor(const engine::Ref<ActorRoot>& value) override { actor_ = value; }
    engine::Ref<ActorPart> Part() const override { return part_; }
    void set_Part(const engine::Ref<ActorPart>& value) override { part_ = value; }
    bool IsActiveAndEnabled() const override { return isActiveAndEnabled(); }
    bool IsInitialized() const override { return isInitialized_; }
    void Initialize() override;
    bool IsStarted() const override { return isStarted_; }
    /// Called by the actor's set-up, never by the engine.
    void Start() override { isStarted_ = true; }

    /// Finds the actor up from the part's own object while it has none.
    void FindActor();
    /// Takes the actor, queues itself and hands over what waited for it.
    void AttachTo(const engine::Ref<ActorRoot>& actor);
    /// Queues a component for the actor's set-up with this part as owner.
    void Register(const engine::Ref<IActorComponent>& component);

    void OnEnable() override;
    void OnDisable() override;

    /// Whether any of the tags is among the part's (its name and TagText), letter case ignored.
    bool HasAnyTag(const std::vector<std::string>& tags);
    /// A fresh copy of each configured condition, in order, so every holder gets its own; empty when none.
    std::vector<std::shared_ptr<ActorCondition>> CollectConditions() const;

    void AddAction(const std::shared_ptr<ICommandHandler>& handler);
    void RemoveAction(const std::shared_ptr<ICommandHandler>& handler);
    std::shared_ptr<ICommandHandler> FindHandler(const std::string& text, const engine::Ref<ActorRoot>& actor) override;

    ENGINE_NEVER_CALLS(engine::ScriptCallback::Start);

private:
    engine::Ref<ActorRoot> actor_;
    engine::Ref<ActorPart> part_;
    bool isInitialized_ = false;
    bool isStarted_ = false;
};

} // namespace skarvel
