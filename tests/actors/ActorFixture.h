#pragma once
// The actor tests' fixture: actors built in code, and small modules and components
// that record what the actor's set-up does to them.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "actors/commands/CommandHandler.h"
#include "actors/commands/ICommandHandler.h"
#include "actors/components/ActorComponent.h"
#include "actors/components/IHealthTarget.h"
#include "actors/components/UniqueActorComponent.h"
#include "actors/locks/LockRegistry.h"
#include "actors/modules/ActorModule.h"
#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/CallLog.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

using engine::testing::CallLog;

/// Records its hooks as "Probe.<hook>".
class ProbeModule : public ActorModule {
public:
    void Attach(ActorRoot& actor) override;
    void OnCreated() override;
    void OnStart() override;
    void OnStop() override;
    void OnUpdate() override { CallLog::Record("Probe.OnUpdate"); }
    void OnFixedUpdate() override { CallLog::Record("Probe.OnFixedUpdate"); }
    void OnLateUpdate() override { CallLog::Record("Probe.OnLateUpdate"); }
};

/// A probe that asks for per-frame calls from its constructor.
class UpdatingProbe : public ProbeModule {
public:
    UpdatingProbe() { set_UpdateEnabled(true); }
};

/// A module with a module field of its own.
class NeedyModule : public ActorModule {
public:
    std::shared_ptr<ProbeModule> Probe;
};

/// A module that asks for its own type while it is made.
class SelfAskingModule : public ActorModule {
public:
    void OnCreated() override;
};

/// A component with inherited and own injected fields, recording its set-up as "<name>.<step>".
class ProbeComponent : public ActorBehaviour {
public:
    std::shared_ptr<LockRegistry> Locks;
    std::shared_ptr<ProbeModule> Probe;
    /// Run at the end of Initialize.
    std::function<void()> OnInitialized;
    void Initialize() override;
    void Start() override;
    void SetListening(bool on) override;
};

/// A component whose injected field is an engine component, not a module.
class BadInjectComponent : public ProbeComponent {
public:
    engine::Ref<engine::Rigidbody> Body;
};

class ProbeUnique : public UniqueActorComponent {};

/// An action answering a fixed word.
class WordHandler : public ICommandHandler {
public:
    explicit WordHandler(std::string word) : word_(std::move(word)) {}
    std::string Name() const override { return word_; }
    int32_t Channels() const override { return 0; }
    int32_t Priority() const override { return 0; }
    std::shared_ptr<Request> CreateRequest(const std::string&, const std::shared_ptr<IActorComponent>&,
                                           CommandArguments) override {
        return nullptr;
    }
    bool CanExecute(const std::shared_ptr<Request>&) override { return true; }
    void Execute(const std::shared_ptr<Request>&) override {}
    void Interrupt(const std::shared_ptr<Request>&) override {}
    engine::Ref<ActorRoot> Actor() const override { return {}; }
    void set_Actor(const engine::Ref<ActorRoot>&) override {}
    engine::Ref<ActorPart> Part() const override { return {}; }
    void set_Part(const engine::Ref<ActorPart>&) override {}
    bool IsActiveAndEnabled() const override { return true; }
    bool IsInitialized() const override { return false; }
    void Initialize() override {}
    bool IsStarted() const override { return false; }
    void Start() override {}

private:
    std::string word_;
};

/// A word-table handler that starts its request and leaves it running (or completes it); records "Interrupt".
/// One that winds down only marks an interrupted request, which the test then finishes.
class HoldHandler : public CommandHandler {
public:
    HoldHandler(const engine::Ref<ActorRoot>& actor, const engine::Ref<ActorPart>& part, int32_t channels = 0,
                int32_t priority = 0)
        : CommandHandler(actor, part) {
        set_Name("hold");
        set_Channels(channels);
        set_Priority(priority);
    }
    bool WindsDown = false;
    /// Completes the request inside Execute.
    bool Completes = false;
    /// Refuses every request.
    bool Refuses = false;
    /// Run inside Execute, after Begin.
    std::function<void(const std::shared_ptr<Request>&)> OnExecute;
    bool CanExecute(const std::shared_ptr<Request>&) override { return !Refuses; }
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        if (OnExecute) OnExecute(request);
        if (Completes) Complete(request);
    }
    void Interrupt(const std::shared_ptr<Request>& request) override {
        CallLog::Record("Interrupt");
        if (WindsDown) {
            if (request->State() == Request::Running) request->MarkInterrupted();
        } else {
            CommandHandler::Interrupt(request);
        }
    }
};

/// A script with a health value, as a level script finds one.
class HealthProbe : public engine::MonoBehaviour, public IHealthTarget {
public:
    int32_t Health() const override { return health_; }
    void set_Health(int32_t value) override { health_ = value; }

private:
    int32_t health_ = 5;
};

class ActorTest : public engine::testing::EngineTest {
protected:
    /// An inactive object (so components can be added before anything wakes).
    engine::Ref<engine::GameObject> MakeInactive(const std::string& name, const engine::Ref<engine::GameObject>& parent = {});
    /// An actor on a new active object.
    engine::Ref<ActorRoot> MakeActor(const std::string& name = "Actor");
};

/// Commands on an actor that steps exactly one physics step per frame.
class RunnerTest : public ActorTest {
protected:
    void SetUp() override;
    /// A new actor; Word registers its actions there.
    void UseActor(const std::string& name);
    /// A handler of word registered on the actor, recording "<word> start" and its requests' ends.
    std::shared_ptr<HoldHandler> Word(const std::string& word, int32_t channels = 0, int32_t priority = 0);
    /// Records "<name> done" or "<name> failed" when the request finishes.
    static void Watch(const std::shared_ptr<Request>& request, const std::string& name);

    engine::Ref<ActorRoot> actor_;
    std::shared_ptr<CommandRunner> runner_;
    /// The latest request each word's handler executed.
    std::unordered_map<std::string, std::shared_ptr<Request>> executed_;
};

} // namespace skarvel::testing
