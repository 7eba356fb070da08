/*
 * Implements the probes and fixtures that turn an actor's set-up and commands into CallLog
 * entries, which tests compare as a list. Module hooks record after their base call. Commands are
 * followed from start to end: Word registers a handler that logs the start and keeps the request
 * in executed_, and Watch logs how a request finishes. The registration at the end makes the test
 * types and their injected fields known to reflection.
 */
#include "tests/actors/ActorFixture.h"

#include "actors/modules/InjectAttribute.h"
#include "engine/reflection/Registration.h"

namespace skarvel::testing {

void ProbeModule::Attach(ActorRoot& actor) {
    ActorModule::Attach(actor);
    CallLog::Record("Probe.Attach");
}

void ProbeModule::OnCreated() {
    ActorModule::OnCreated();
    CallLog::Record("Probe.OnCreated");
}

void ProbeModule::OnStart() {
    ActorModule::OnStart();
    CallLog::Record("Probe.OnStart");
}

void ProbeModule::OnStop() {
    ActorModule::OnStop();
    CallLog::Record("Probe.OnStop");
}

void SelfAskingModule::OnCreated() {
    ActorModule::OnCreated();
    // Asks for its own type while OnCreated is still running. A lookup that answered by making
    // another module would come back here without end.
    Actor->GetModule<SelfAskingModule>();
}

void ProbeComponent::Initialize() {
    // Recorded before the base call, so the entry shows whether Locks was already filled when
    // Initialize began: "Crab.Initialize(injected)" if it was, "Crab.Initialize" if not.
    CallLog::Record(name() + ".Initialize" + (Locks ? "(injected)" : ""));
    ActorBehaviour::Initialize();
    if (OnInitialized) OnInitialized();
}

void ProbeComponent::Start() {
    ActorBehaviour::Start();
    CallLog::Record(name() + ".Start");
}

void ProbeComponent::SetListening(bool on) {
    ActorBehaviour::SetListening(on);
    CallLog::Record(name() + ".Listen(" + (on ? "true" : "false") + ")");
}

engine::Ref<engine::GameObject> ActorTest::MakeInactive(const std::string& name,
                                                        const engine::Ref<engine::GameObject>& parent) {
    auto object = Make(name, parent);
    object->SetActive(false);
    return object;
}

engine::Ref<ActorRoot> ActorTest::MakeActor(const std::string& name) { return Make(name)->AddComponent<ActorRoot>(); }

void RunnerTest::SetUp() {
    ActorTest::SetUp();
    runtime().time().frameTime = runtime().time().fixedDeltaTime;
    UseActor("Walker");
}

void RunnerTest::UseActor(const std::string& name) {
    // Only the actor and runner change. executed_ keeps its entries, so a word used again shows
    // the old actor's request until its new handler executes.
    actor_ = MakeActor(name);
    runner_ = actor_->Runner;
}

std::shared_ptr<HoldHandler> RunnerTest::Word(const std::string& word, int32_t channels, int32_t priority) {
    auto handler = CommandHandler::Make<HoldHandler>(actor_, engine::Ref<ActorPart>(), channels, priority);
    handler->set_Name(word);
    // HoldHandler calls this after Begin and before a possible Complete, so the start is logged
    // ahead of the end. It holds a bare pointer to the fixture and must not run after the fixture
    // is gone.
    handler->OnExecute = [this, word](const std::shared_ptr<Request>& request) {
        CallLog::Record(word + " start");
        executed_[word] = request;
    };
    actor_->AddAction(handler);
    return handler;
}

void RunnerTest::Watch(const std::shared_ptr<Request>& request, const std::string& name) {
    // The name is captured by value because the request may finish long after the caller's string
    // is gone.
    request->Finished.Add(Request::FinishedEvent::Handler::FromLambda(
        request, [name](const engine::Box&, const std::shared_ptr<RequestFinishedArgs>& args) {
            CallLog::Record(name + (args->Succeeded ? " done" : " failed"));
        }));
}

} // namespace skarvel::testing

ENGINE_REGISTRATION {
    using namespace skarvel;
    using namespace skarvel::testing;
    const engine::FieldOptions inject{.attributes = InjectAttribute::Mark()};
    engine::Registration::Class<ProbeModule>("tests.ProbeModule").Base<ActorModule>().Constructor<>();
    engine::Registration::Class<UpdatingProbe>("tests.UpdatingProbe").Base<ProbeModule>().Constructor<>();
    engine::Registration::Class<NeedyModule>("tests.NeedyModule")
        .Base<ActorModule>()
        .Field("Probe", &NeedyModule::Probe, inject)
        .Constructor<>();
    engine::Registration::Class<SelfAskingModule>("tests.SelfAskingModule").Base<ActorModule>().Constructor<>();
    engine::Registration::Class<ProbeComponent>("tests.ProbeComponent")
        .Base<ActorBehaviour>()
        .Field("Locks", &ProbeComponent::Locks, inject)
        .Field("Probe", &ProbeComponent::Probe, inject);
    engine::Registration::Class<BadInjectComponent>("tests.BadInjectComponent")
        .Base<ProbeComponent>()
        .Field("Body", &BadInjectComponent::Body, inject);
    engine::Registration::Class<ProbeUnique>("tests.ProbeUnique").Base<UniqueActorComponent>();
    engine::Registration::Class<HealthProbe>("tests.HealthProbe").Base<engine::MonoBehaviour>().Base<IHealthTarget>();
    engine::Registration::Class<HoldHandler>("tests.HoldHandler").Base<CommandHandler>();
}
