#pragma once
// The actor: the root component of a creature. It owns the actor's modules (one per
// type, made on first request and injected into marked fields), sets up its
// components in batches from its enable and fixed-step callbacks, and keeps the
// registries of unique components and named actions.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "actors/commands/ICommandProvider.h"
#include "actors/components/IHealthTarget.h"
#include "actors/modules/ActorModule.h"
#include "actors/requests/Request.h"
#include "actors/root/SetupPair.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/EventArgs.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/lang/Type.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentInfo.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "framework/events/EventChannel.h"

namespace skarvel {

class ActorEventBus;
class ActorPart;
class ActorStateMachine;
class CommandRunner;
class ICommandHandler;
class TaggedObject;

/// Hashes a type by the address of its name, which is unique in one program.
struct TypeAddressHash {
    size_t operator()(const std::type_index& type) const noexcept { return std::hash<const void*>{}(type.name()); }
};

class ActorRoot : public engine::MonoBehaviour, public ICommandProvider, public IHealthTarget {
public:
    using OwnerEvent = engine::MulticastDelegate<void(const engine::Box&, const std::shared_ptr<engine::EventArgs>&)>;
    using FrameEvent = engine::MulticastDelegate<void()>;

    ActorRoot();

    /// The state the actor should be in.
    std::string StateName = kInitialStateName;
    /// At Awake, add a contact relay when the object has none and has a collider or a body.
    bool AddContactRelay = true;
    /// At Awake, add a message handler when the object has none.
    bool AddMessageHandler = true;

    /// The actor's command runner, created by Init.
    std::shared_ptr<CommandRunner> Runner;
    /// The actor's state machine, created by Init.
    std::shared_ptr<ActorStateMachine> StateMachine;
    /// The actor's own event bus, created by Init.
    std::shared_ptr<ActorEventBus> Events;
    /// Components waiting for set-up.
    std::vector<SetupPair> PendingSetup;
    /// Raised by the four message receivers (actor events 17, 18, 37 and 32).
    std::shared_ptr<EventChannel<engine::EventArgs>> RelayedEvent1, RelayedEvent2, RelayedEvent3, RelayedEvent4;
    /// At the start of every OnEnable.
    OwnerEvent Activated;
    /// In OnDisable.
    OwnerEvent Deactivated;
    /// Once per frame.
    FrameEvent Updated;
    /// Once per fixed step.
    FrameEvent FixedUpdated;
    /// Once per frame, after every Update.
    FrameEvent LateUpdated;
    /// Unique components by exact type.
    engine::Dictionary<std::type_index, engine::Ref<engine::Component>, TypeAddressHash> UniqueComponents;
    /// Every module of the actor, in creation order.
    engine::Dictionary<std::type_index, std::shared_ptr<ActorModule>, TypeAddressHash> Modules;
    /// Actions by exact name.
    engine::Dictionary<std::string, std::shared_ptr<ICommandHandler>> Actions;

    /// The initial state name of a new actor.
    static constexpr const char* kInitialStateName = "Idle";
    /// The state an actor enters first on every activation, when it has one.
    static constexpr const char* kBaseStateName = "Base";

    bool Initialized() const { return initialized_; }
    bool Started() const { return started_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    /// Queues a component for the next set-up, with the part it came through.
    void AddComponent(const engine::Ref<IActorComponent>& component, const engine::Ref<ActorPart>& owner = {});
    /// Injects, initialises and (unless initializeOnly) starts what is pending.
    void SetupComponents(bool initializeOnly);
    /// Sets Started and starts every module not yet started.
    void StartModules();

    /// The module of that type, made on first request; InvalidOperationError before Init.
    std::shared_ptr<ActorModule> GetModule(engine::Type type);
    template <class T>
    std::shared_ptr<T> GetModule() {
        if (!initialized_) ThrowNotInitialized();
        std::shared_ptr<ActorModule> found;
        if (Modules.TryGetValue(typeid(T), found)) return std::static_pointer_cast<T>(std::move(found));
        return std::static_pointer_cast<T>(GetModule(engine::Type::Of<T>()));
    }
    /// Fills the target's fields marked for injection with this actor's modules.
    void InjectModules(const engine::Box& target);

    /// Registers a component under its exact type; a second one of a type is refused with a warning.
    void RegisterUniqueComponent(const engine::Ref<engine::Component>& component);
    /// Drops the type's entry when it holds this component.
    void UnregisterUniqueComponent(const engine::Ref<engine::Component>& component);
    bool HasUniqueComponent(engine::Type type) const;
    engine::Ref<engine::Component> GetUniqueComponent(engine::Type type) const;
    template <class T>
    engine::Ref<T> GetUniqueComponent() const {
        return GetUniqueComponent(engine::Type::Of<T>()).template As<T>();
    }

    /// Registers an action under its name; a duplicate name keeps the first with a warning.
    void AddAction(const std::shared_ptr<ICommandHandler>& handler);
    /// Forgets the action when registered and stops what it runs and queues.
    void RemoveAction(const std::shared_ptr<ICommandHandler>& handler);
    /// The action registered under the text's command word, exactly.
    std::shared_ptr<ICommandHandler> FindHandler(const std::string& text, const engine::Ref<ActorRoot>& actor) override;

    /// Forward to the runner; the one-argument form passes an empty argument array.
    std::shared_ptr<Request> RunCommand(const std::string& text);
    std::shared_ptr<Request> RunCommand(const std::string& text, CommandArguments args);
    std::shared_ptr<Request> RunCommandFrom(const std::string& text, std::shared_ptr<IActorComponent> source,
                                            CommandArguments args);
    std::shared_ptr<Request> RunSubCommand(const std::string& text, const std::shared_ptr<Request>& parent,
                                           CommandArguments args);
    /// The runner's routine, not yet started, that runs one command and waits for it.
    engine::Routine RunCommandRoutine(std::string text, CommandArguments args);

    /// Forward to the state machine, without a lock.
    void SetState(const std::string& name);

    /// The level of the actor's health; writing caps it at the maximum.
    int32_t Health() const override;
    void set_Health(int32_t value) override;

    /// The actor object's tagged-object component, cached while it lives.
    engine::Ref<TaggedObject> GetCachedComponent();

    /// Message receivers: raise the matching relayed event while started.
    void RelayMessage1(const engine::Box& argument);
    void RelayMessage2(const engine::Box& argument);
    void RelayMessage3(const engine::Box& argument);
    void RelayMessage4(const engine::Box& argument);
    /// Message receiver: makes the objects of the base state and of StateName without switching them on.
    void PreloadStates();


private:
    void Init();
    void EnterStates();
    void FollowStateName();
    std::vector<std::shared_ptr<ActorModule>> ModuleList() const;
    void Relay(const std::shared_ptr<EventChannel<engine::EventArgs>>& event, const engine::Box& argument);
    [[noreturn]] static void ThrowNotInitialized();
    CommandRunner* RunnerFor(const std::string& text);

    bool initialized_ = false;
    bool started_ = false;
    engine::Ref<TaggedObject> cachedGroup_;
    std::vector<SetupPair> batch_;
    // Types being made right now, to refuse a module that asks for itself while it is made.
    std::vector<std::type_index> creating_;
    // State names the machine did not know when StateName asked for them: each is logged once.
    std::vector<std::string> refusedStateNames_;
};

} // namespace skarvel
