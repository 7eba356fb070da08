/*
 * Turns targeting messages and awareness events into call-log lines that tests can compare as
 * plain text. SetUp builds the watching actor and fetches its awareness module, At places objects
 * around it, and Listen hooks the module's three events into the log. Probe messages and event
 * handlers write to the same CallLog, so their order relative to each other can be checked as
 * well.
 */
#include "tests/actors/AwarenessFixture.h"

#include "actors/awareness/TargetingMessage.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Transform.h"

namespace skarvel::testing {

namespace {
void RecordMessage(const engine::MonoBehaviour& receiver, const char* message, const engine::Box& argument) {
    const auto targeting = argument.As<std::shared_ptr<TargetingMessage>>();
    CallLog::Record(receiver.gameObject()->name() + "." + message + " " + std::to_string(targeting->Kind) + " from " +
                    targeting->Sender->name());
}
} // namespace

void TargetingProbe::OnTargetingSelected(const engine::Box& message) { RecordMessage(*this, "Selected", message); }
void TargetingProbe::OnTargetingReleased(const engine::Box& message) { RecordMessage(*this, "Released", message); }

void AwarenessTest::SetUp() {
    ActorTest::SetUp();
    runtime().time().frameTime = 0.02;
    actor = MakeActor("Watcher");
    awareness = actor->GetModule<TargetAwareness>();
    // Cleared last, so that whatever the creation of the actor logged stays out of a test's first
    // comparison.
    CallLog::Clear();
}

std::shared_ptr<SensorSettings> AwarenessTest::Source(bool target, bool secondary) {
    auto source = std::make_shared<SensorSettings>();
    source->TargetCandidate = target;
    source->SecondaryCandidate = secondary;
    return source;
}

engine::Ref<engine::GameObject> AwarenessTest::At(const std::string& name, float x, float y) {
    auto object = Make(name);
    object->transform()->set_position(engine::Vector3(x, y, 0.0f));
    return object;
}

std::string AwarenessTest::NameOf(const engine::Ref<engine::GameObject>& object) {
    // Emptiness is asked first, because an empty reference also tests false below and would be
    // reported as destroyed.
    if (object.IsEmpty()) return "none";
    return object ? object->name() : "destroyed";
}

void AwarenessTest::Listen() {
    const auto record = [](const char* event) {
        // Only the pointer is captured, so the event name has to outlive the handler; the string
        // literals passed below do.
        return [event](const engine::Box&, const std::shared_ptr<engine::EventArgs>& args) {
            const auto& change = static_cast<const TargetChangedArgs&>(*args);
            CallLog::Record(std::string(event) + " " + std::to_string(change.Kind()) + ":" + NameOf(change.Previous()) +
                            "->" + NameOf(change.Current()));
        };
    };
    using Handler = engine::EventHandler<engine::EventArgs>;
    awareness->TargetAcquired->AddHandler(Handler::FromLambda(actor, record("Acquired")));
    awareness->TargetLost->AddHandler(Handler::FromLambda(actor, record("Lost")));
    const auto changed = record("Changed");
    // This event's handler type takes the derived arguments, so a small wrapper forwards them to
    // the shared lambda. It holds that lambda by value because the handler outlives this call.
    awareness->TargetChanged->AddHandler(engine::EventHandler<TargetChangedArgs>::FromLambda(
        actor, [changed](const engine::Box& sender, const std::shared_ptr<TargetChangedArgs>& args) { changed(sender, args); }));
}

} // namespace skarvel::testing

ENGINE_REGISTRATION {
    using skarvel::testing::TargetingProbe;
    engine::Registration::Class<TargetingProbe>("tests.TargetingProbe")
        .Base<engine::MonoBehaviour>()
        .Method("OnTargetingSelected", &TargetingProbe::OnTargetingSelected)
        .Method("OnTargetingReleased", &TargetingProbe::OnTargetingReleased);
}
