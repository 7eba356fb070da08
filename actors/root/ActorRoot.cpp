/*
 * Drives an actor through its engine callbacks and ties modules, components, states and commands
 * to them. AddComponent only queues; OnEnable and FixedUpdate drain the queue through
 * SetupComponents, whose first run calls Init to make the core modules. Each batch is then
 * injected, initialised and started, with the modules started before the components. initialized_
 * stays set once Init has run, while started_ drops in OnDisable, so a later enable starts modules
 * and enters states again. Commands pass through RunnerFor to the runner, which has the actor
 * itself among its providers and so can reach Actions through FindHandler.
 */
#include "actors/root/ActorRoot.h"

#include <algorithm>
#include <unordered_map>

#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/commands/ActionTable.h"
#include "actors/commands/ICommandHandler.h"
#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEventRelay.h"
#include "actors/events/ActorEvents.h"
#include "actors/modules/InjectAttribute.h"
#include "actors/runner/CommandRunner.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "actors/states/StateObjectSet.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "core/log/Log.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/StaticState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/FieldInfo.h"
#include "engine/reflection/Registration.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/groups/TaggedObject.h"
#include "world/contacts/TriggerContacts.h"
#include "world/health/HealthLevel.h"
#include "world/hits/ActorMessageHandler.h"

namespace skarvel {

using engine::Box;
using engine::Ref;

namespace {

// Injectable fields per run-time type, for the whole process: reflection runs once per type.
std::unordered_map<std::type_index, std::vector<const engine::FieldInfo*>>& InjectionCache() {
    // Made on first use and not deleted, so the map does not depend on the order in which static
    // objects are built or destroyed.
    static auto* cache = new std::unordered_map<std::type_index, std::vector<const engine::FieldInfo*>>();
    return *cache;
}

// The constant exists for its initialiser, which registers one function that empties the cache and
// one that tells whether it is empty.
[[maybe_unused]] const bool cacheResetRegistered = engine::StaticState::Register(
    "ActorRoot.InjectionCache", [] { InjectionCache().clear(); }, [] { return InjectionCache().empty(); });

} // namespace

ActorRoot::ActorRoot() { PendingSetup.reserve(16); }

void ActorRoot::Awake() {
    const auto body = GetComponent<engine::Rigidbody>();
    // A kinematic body switches the actor off before anything is added, so it gets no relay or
    // message handler and its parts keep their active state.
    if (body && body->isKinematic()) set_enabled(false);
    if (!enabled()) return;
    if (AddContactRelay && !GetComponent<ActorEventRelay>() && (GetComponent<engine::Collider>() || body))
        gameObject()->AddComponent<ActorEventRelay>();
    if (AddMessageHandler && !GetComponent<ActorMessageHandler>()) gameObject()->AddComponent<ActorMessageHandler>();
    const auto own = gameObject();
    for (const auto& part : GetComponentsInChildren<ActorPart>()) {
        // Deactivating the actor's own object would switch the actor off with its part.
        if (part->gameObject() == own) {
            LOG_ERROR(Ref<ActorRoot>(this), "The actor part on the actor's own object {0} stays active.", own->name());
            continue;
        }
        // Parts begin switched off with their whole object, which is why a part sharing the
        // actor's object has to be skipped above.
        part->gameObject()->SetActive(false);
    }
}

void ActorRoot::OnEnable() {
    // Listeners are called before the set-up, so on a first enable Runner and StateMachine may
    // still be null for them.
    Activated.Invoke(Box(this), nullptr);
    const bool wasStarted = started_;
    SetupComponents(false);
    // States are entered only when this call took started_ from false to true. OnDisable clears
    // the flag, so this holds again on the next activation.
    if (!wasStarted && started_) EnterStates();
}

// An actor without any state has nothing to enter, which is no error.
void ActorRoot::EnterStates() {
    if (StateMachine->States.Count() == 0) return;
    // The base state goes first and the named one second: with StateName at "Idle" and a machine
    // that has "Base", "Base" is activated and then "Idle" is set.
    if (StateMachine->HasState(kBaseStateName)) StateMachine->ActivateState(kBaseStateName);
    if (!StateName.empty()) StateMachine->SetState(StateName, false);
}

// Writing StateName switches at the next fixed step; a name the machine does not know is
// asked again every step, but logged only the first time.
void ActorRoot::FollowStateName() {
    const auto& current = StateMachine->Current();
    if (!current || current->Name == StateName) return;
    // An empty name asks for no switch; it takes over the name of the current state instead.
    if (StateName.empty()) {
        StateName = current->Name;
        return;
    }
    if (!StateMachine->HasState(StateName)) {
        // Only the first refusal goes on to SetState. Later steps return here, but HasState is
        // asked again each time, so a state added afterwards is still taken up.
        if (std::find(refusedStateNames_.begin(), refusedStateNames_.end(), StateName) != refusedStateNames_.end())
            return;
        refusedStateNames_.push_back(StateName);
    }
    StateMachine->SetState(StateName, false);
}

void ActorRoot::PreloadStates() {
    if (StateMachine->HasState(kBaseStateName)) StateMachine->PreloadState(kBaseStateName);
    StateMachine->PreloadState(StateName);
    // Passing true initialises what has registered by now but leaves started_ alone, so preloading
    // does not start the modules.
    SetupComponents(true);
}

void ActorRoot::OnDisable() {
    // Cleared before the event and the hooks: relayed messages are dropped from here on, and a
    // module first made by one of them is not started.
    started_ = false;
    Deactivated.Invoke(Box(this), nullptr);
    for (const auto& module : ModuleList())
        if (module->IsStarted) module->OnStop();
    // The actor's routines end with it, not only when its object is deactivated.
    StopAllCoroutines();
}

void ActorRoot::Update() {
    if (!Updated.IsEmpty()) Updated.Invoke();
}

void ActorRoot::FixedUpdate() {
    // Set-up runs first, so components queued since the last step are ready before the state
    // switch and the FixedUpdated listeners.
    SetupComponents(false);
    FollowStateName();
    if (!FixedUpdated.IsEmpty()) FixedUpdated.Invoke();
}

void ActorRoot::LateUpdate() {
    if (!LateUpdated.IsEmpty()) LateUpdated.Invoke();
}

void ActorRoot::AddComponent(const Ref<IActorComponent>& component, const Ref<ActorPart>& owner) {
    PendingSetup.push_back(SetupPair{component, owner});
}

void ActorRoot::SetupComponents(bool initializeOnly) {
    // Once the actor is initialised and started, an empty queue ends the call. After a disable
    // started_ is false, so even an empty queue passes on and the modules are started again.
    if (initialized_ && started_ && PendingSetup.empty()) return;
    // Components that register during this set-up wait for the next one.
    std::vector<SetupPair> batch;
    batch.swap(PendingSetup);
    // The swap left the queue with the empty batch's storage, so room is reserved anew.
    PendingSetup.reserve(16);
    // Must come before the injection below, since GetModule throws until initialized_ is set.
    if (!initialized_) Init();
    const Ref<ActorRoot> self(this);
    // The whole batch is injected before the first Initialize, so a component that reaches another
    // of the same batch finds its module fields filled. The component is tested again in each loop
    // because a hook in between may have ended it.
    for (const SetupPair& pair : batch)
        if (pair.comp) InjectModules(Box(pair.comp));
    for (const SetupPair& pair : batch) {
        if (!pair.comp) continue;
        pair.comp->set_Actor(self);
        pair.comp->set_Part(pair.owner);
        // An inactive component still receives its actor and part, but it is not initialised here
        // and its pair is not put back in the queue.
        if (!pair.comp->IsInitialized() && pair.comp->IsActiveAndEnabled()) pair.comp->Initialize();
    }
    if (initializeOnly) return;
    // Modules start before the components of the batch, so a component's Start can rely on them.
    if (!started_) StartModules();
    for (const SetupPair& pair : batch)
        if (pair.comp && !pair.comp->IsStarted() && pair.comp->IsActiveAndEnabled()) pair.comp->Start();
}

void ActorRoot::Init() {
    // Set first, because the GetModule calls below refuse to work without it.
    initialized_ = true;
    Events = GetModule<ActorEventBus>();
    Runner = GetModule<CommandRunner>();
    StateMachine = GetModule<ActorStateMachine>();
    // These four results are dropped on purpose: the calls make the modules now, so that they
    // exist before the first component is injected.
    GetModule<StateObjectSet>();
    GetModule<TargetAwareness>();
    GetModule<TriggerContacts>();
    GetModule<ConstraintLockModule>();
    // The channels are looked up by name once and kept, so that relaying a message needs no
    // lookup. Events must have been made by then.
    RelayedEvent1 = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent1));
    RelayedEvent2 = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent2));
    RelayedEvent3 = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent3));
    RelayedEvent4 = Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kRelayedEvent4));
    // The word table first, so that no action can take over one of its words.
    Runner->AddProvider(std::make_shared<CommandHandlerProvider>());
    Runner->AddProvider(SharedHandle(Ref<ActorRoot>(this)));
}

void ActorRoot::StartModules() {
    // Set before the walk: a module that a hook makes is missing from the copied list, but
    // GetModule sees started_ and starts it itself.
    started_ = true;
    for (const auto& module : ModuleList())
        if (!module->IsStarted) module->OnStart();
}

// A hook may make another module, which must not change the table under the walk.
std::vector<std::shared_ptr<ActorModule>> ActorRoot::ModuleList() const {
    std::vector<std::shared_ptr<ActorModule>> modules;
    modules.reserve(static_cast<size_t>(Modules.Count()));
    for (const auto& module : Modules.Values()) modules.push_back(module);
    return modules;
}

// The cast is needed because GetModule makes the health module on first request, so even this read
// can add to Modules. Like the setter, it throws before Init.
int32_t ActorRoot::Health() const { return const_cast<ActorRoot*>(this)->GetModule<HealthLevel>()->Level(); }

void ActorRoot::set_Health(int32_t value) { GetModule<HealthLevel>()->SetClamped(value); }

void ActorRoot::ThrowNotInitialized() {
    throw engine::InvalidOperationError("A module was requested before its actor was initialized.");
}

// Makes a module in a fixed order: attach, inject, OnCreated, then OnStart if the actor already
// runs. The template form looks in Modules first and comes here on a miss.
std::shared_ptr<ActorModule> ActorRoot::GetModule(engine::Type type) {
    if (!initialized_) ThrowNotInitialized();
    std::shared_ptr<ActorModule> found;
    if (Modules.TryGetValue(type.Index(), found)) return found;
    // Stops endless recursion through a cycle. If A injects B and B injects A, the second request
    // for A finds its type in creating_ and throws.
    if (std::find(creating_.begin(), creating_.end(), type.Index()) != creating_.end())
        throw engine::InvalidOperationError("The module " + type.FullName() + " asked for itself while it was being made.");
    const engine::TypeInfo& info = engine::TypeInfo::Of(type);
    const std::shared_ptr<void> instance = info.NewInstance();
    auto* base = static_cast<ActorModule*>(info.Upcast(instance.get(), engine::TypeInfo::Of<ActorModule>()));
    if (!base) throw engine::InvalidCastError(type.FullName() + " is not an actor module.");
    // Shares ownership with the instance while pointing at its ActorModule base, which may lie at
    // another address than the whole object.
    std::shared_ptr<ActorModule> module(instance, base);
    creating_.push_back(type.Index());
    try {
        module->Attach(*this);
        // May call GetModule again for the module's own dependencies. It runs before OnCreated so
        // that the hook finds the fields filled.
        InjectModules(info.BoxInstance(instance));
        module->OnCreated();
        // StartModules has already made its walk in this case and would not reach a latecomer.
        if (started_) module->OnStart();
    } catch (...) {
        // The mark must go on failure too, or each later request for this type would be refused as
        // a cycle.
        creating_.erase(std::find(creating_.begin(), creating_.end(), type.Index()));
        throw;
    }
    creating_.erase(std::find(creating_.begin(), creating_.end(), type.Index()));
    // Added only after every hook succeeded, so a failed module is not found later and the next
    // request tries afresh. Modules it had injected were added earlier and therefore stand before
    // it in the table.
    Modules.Add(type.Index(), module);
    return module;
}

void ActorRoot::InjectModules(const Box& target) {
    if (target.IsNull()) throw engine::ArgumentNullError("target");
    const engine::TypeInfo* info = engine::TypeInfo::OfInstance(target);
    // A type without reflection data has no fields to fill and is passed over without an error.
    if (!info) return;
    auto& cache = InjectionCache();
    auto cached = cache.find(info->GetType().Index());
    if (cached == cache.end()) {
        std::vector<const engine::FieldInfo*> fields;
        const engine::TypeInfo& moduleType = engine::TypeInfo::Of<ActorModule>();
        for (const engine::FieldInfo* field : info->Fields()) {
            if (!field->GetAttribute(InjectAttribute::Name)) continue;
            const engine::ValueShape& shape = field->Shape();
            const engine::TypeInfo* declared = engine::TypeInfo::Find(engine::Type(shape.elementType));
            // A refused field is left out of the cached list, so its error is logged when the type
            // is first examined and not for each instance.
            if (shape.kind != engine::ShapeKind::Object || !declared || !declared->IsAssignableTo(moduleType)) {
                LOG_ERROR(Ref<ActorRoot>(this), "The field {0} of type {1} is marked for injection but is no actor module.",
                          field->Name(), engine::Type(shape.elementType).FullName());
                continue;
            }
            fields.push_back(field);
        }
        cached = cache.emplace(info->GetType().Index(), std::move(fields)).first;
    }
    // GetModule can come back into InjectModules and grow the cache. The loop holds a reference to
    // the field list, which unordered_map keeps valid through a rehash; the iterator itself may
    // not survive one, so do not read it inside the loop.
    for (const engine::FieldInfo* field : cached->second)
        field->SetValue(target, Box(GetModule(engine::Type(field->Shape().elementType))));
}

void ActorRoot::RegisterUniqueComponent(const Ref<engine::Component>& component) {
    // The key is the object's run-time type, not the declared one, so the component must not be
    // null.
    const std::type_index type = typeid(*component.Get());
    if (UniqueComponents.ContainsKey(type)) {
        LOG_WARN(Ref<ActorRoot>(this), name() + ": a unique component of this type is already registered, " +
                                           component->ToString() + " is not.");
        return;
    }
    UniqueComponents.Add(type, component);
}

void ActorRoot::UnregisterUniqueComponent(const Ref<engine::Component>& component) {
    const std::type_index type = typeid(*component.Get());
    Ref<engine::Component> held;
    // A refused second component of the type must not take the first one's entry with it.
    if (UniqueComponents.TryGetValue(type, held) && held == component) UniqueComponents.Remove(type);
}

bool ActorRoot::HasUniqueComponent(engine::Type type) const { return UniqueComponents.ContainsKey(type.Index()); }

Ref<engine::Component> ActorRoot::GetUniqueComponent(engine::Type type) const {
    // Stays null when the type is not registered. A base class finds nothing, as entries are kept
    // under the exact type.
    Ref<engine::Component> held;
    UniqueComponents.TryGetValue(type.Index(), held);
    return held;
}

void ActorRoot::AddAction(const std::shared_ptr<ICommandHandler>& handler) {
    if (!ActionTable::Add(Actions, handler))
        LOG_WARN(Ref<ActorRoot>(this),
                 "An action named {0} is already registered on {1}; the first one stays.",
                 handler->Name(), name());
}

void ActorRoot::RemoveAction(const std::shared_ptr<ICommandHandler>& handler) {
    // The runner is told only when the table really gave up the handler, and it may not exist yet
    // if Init has not run.
    if (ActionTable::Remove(Actions, handler) && Runner) Runner->StopHandler(handler);
}

// The actor argument is ignored, because the table searched is this actor's own.
std::shared_ptr<ICommandHandler> ActorRoot::FindHandler(const std::string& text, const Ref<ActorRoot>&) {
    return ActionTable::Find(Actions, text);
}

// Shared by the RunCommand forms, which turn a null runner into a null request, so their callers
// must expect null.
CommandRunner* ActorRoot::RunnerFor(const std::string& text) {
    // An actor that switched itself off before its set-up (a kinematic root, say) has no runner.
    if (!Runner) LOG_ERROR(Ref<ActorRoot>(this), "The actor {0} has no command runner and cannot run {1}.", name(), text);
    return Runner.get();
}

std::shared_ptr<Request> ActorRoot::RunCommand(const std::string& text) {
    auto* runner = RunnerFor(text);
    return runner ? runner->Run(text, std::vector<Box>()) : nullptr;
}

std::shared_ptr<Request> ActorRoot::RunCommand(const std::string& text, CommandArguments args) {
    auto* runner = RunnerFor(text);
    return runner ? runner->Run(text, std::move(args)) : nullptr;
}

std::shared_ptr<Request> ActorRoot::RunCommandFrom(const std::string& text, std::shared_ptr<IActorComponent> source,
                                                   CommandArguments args) {
    auto* runner = RunnerFor(text);
    return runner ? runner->RunFrom(text, std::move(source), std::move(args)) : nullptr;
}

std::shared_ptr<Request> ActorRoot::RunSubCommand(const std::string& text, const std::shared_ptr<Request>& parent,
                                                  CommandArguments args) {
    auto* runner = RunnerFor(text);
    return runner ? runner->RunSub(text, parent, std::move(args)) : nullptr;
}

engine::Routine ActorRoot::RunCommandRoutine(std::string text, CommandArguments args) {
    return Runner->CreateCommandRoutine(std::move(text), std::move(args));
}

void ActorRoot::SetState(const std::string& name) { StateMachine->SetState(name, false); }

Ref<TaggedObject> ActorRoot::GetCachedComponent() {
    // A reference that no longer holds a live component leads to a new search, and so does an
    // earlier search that found nothing.
    if (cachedGroup_) return cachedGroup_;
    cachedGroup_ = GetComponent<TaggedObject>();
    return cachedGroup_;
}

void ActorRoot::Relay(const std::shared_ptr<EventChannel<engine::EventArgs>>& event, const Box& argument) {
    if (!started_ || !event) return;
    event->Invoke(argument, std::shared_ptr<engine::EventArgs>());
}

void ActorRoot::RelayMessage1(const Box& argument) {
    // Tested here as well as in Relay, because Relay returning early would not keep StopAll from
    // running.
    if (!started_) return;
    Relay(RelayedEvent1, argument);
    // Comes after the event, so listeners are called before the commands are stopped, and commands
    // they issue in answer are already with the runner.
    Runner->StopAll();
}
void ActorRoot::RelayMessage2(const Box& argument) { Relay(RelayedEvent2, argument); }
void ActorRoot::RelayMessage3(const Box& argument) { Relay(RelayedEvent3, argument); }
void ActorRoot::RelayMessage4(const Box& argument) { Relay(RelayedEvent4, argument); }

} // namespace skarvel

// The strings are what a lookup by name matches, so renaming a member here must keep its string.
// The listed bases let reflection treat an actor as each of them.
ENGINE_REGISTRATION {
    using skarvel::ActorRoot;
    engine::Registration::Class<ActorRoot>("skarvel.ActorRoot")
        .Base<engine::MonoBehaviour>()
        .Base<skarvel::ICommandProvider>()
        .Base<skarvel::IHealthTarget>()
        .Field("StateName", &ActorRoot::StateName)
        .Field("AddContactRelay", &ActorRoot::AddContactRelay)
        .Field("AddMessageHandler", &ActorRoot::AddMessageHandler)
        .Property("Initialized", &ActorRoot::Initialized)
        .Property("Started", &ActorRoot::Started)
        .Method("RelayMessage1", &ActorRoot::RelayMessage1)
        .Method("RelayMessage2", &ActorRoot::RelayMessage2)
        .Method("RelayMessage3", &ActorRoot::RelayMessage3)
        .Method("RelayMessage4", &ActorRoot::RelayMessage4)
        .Method("PreloadStates", &ActorRoot::PreloadStates)
        .Method("SetState", &ActorRoot::SetState);
}
