/*
 * Builds creatures with a health setup and records what happens to them. Command words, the
 * actor's own health events and the process-wide ones all write to the same CallLog, so a test can
 * compare their order in one list. The probe effect is registered with the engine here too.
 */
#include "tests/world/HealthFixture.h"

#include "actors/requests/Request.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"

namespace skarvel::testing {

void RecordingWord::Execute(const std::shared_ptr<Request>& request) {
    Begin(request);
    std::string entry = request->Text();
    const auto& args = request->Args();
    // Looks at the second argument only, and only when it is an int32_t: the text "hit" with 42
    // there gives "hit code 42". Otherwise the text stands alone.
    if (args && args->size() >= 2 && (*args)[1].Is<int32_t>()) entry += " code " + std::to_string((*args)[1].As<int32_t>());
    CallLog::Record(entry);
    Complete(request);
}

void HealthTest::SetUp() {
    EngineTest::SetUp();
    // Set after the base class has done its set-up. A frame now lasts exactly as long as one fixed
    // step, so the two clocks advance together.
    runtime().time().frameTime = runtime().time().fixedDeltaTime;
}

engine::Ref<ActorRoot> HealthTest::MakeCreature(const std::string& name, int32_t level, int32_t maxLevel,
                                                std::vector<HealthThreshold> thresholds) {
    // Set up in one batch, as a creature loaded with the scene is.
    auto object = Make(name);
    // Stays inactive until the setup's fields are filled, so the actor starts with these values
    // and not with defaults. The level is passed on as given, even above the maximum; capping it
    // is left to the health module.
    object->SetActive(false);
    auto actor = object->AddComponent<ActorRoot>();
    auto setup = object->AddComponent<HealthLevelSetup>();
    setup->Level = level;
    setup->MaxLevel = maxLevel;
    setup->Thresholds = std::move(thresholds);
    object->SetActive(true);
    Step();
    return actor;
}

void HealthTest::Words(const engine::Ref<ActorRoot>& actor, const std::vector<std::string>& words) {
    for (const auto& word : words) actor->AddAction(CommandHandler::Make<RecordingWord>(actor, word));
}

void HealthTest::RecordHealthEvents(const engine::Ref<ActorRoot>& actor) {
    auto health = HealthOf(actor);
    // The handler keeps its own copy of the name, because it runs long after this call has
    // returned.
    const auto local = [&](const HealthLevel::ChangeEvent& event, const std::string& name) {
        event->AddHandler(engine::EventHandler<ChangeEventArgs>::FromLambda(
            actor, [name](const engine::Box&, const std::shared_ptr<ChangeEventArgs>& args) {
                CallLog::Record(name + " " + std::to_string(args->OldValue()) + ">" + std::to_string(args->NewValue()));
            }));
    };
    local(health->Decreased, "Decreased");
    local(health->Increased, "Increased");
    local(health->Depleted, "Depleted");
    for (const char* name : {GameEvents::kHealthDecreased, GameEvents::kHealthIncreased, GameEvents::kHealthDepleted}) {
        GameEvents::Bus().Subscribe<ChangeEventArgs>(
            name,
            engine::EventHandler<ChangeEventArgs>::FromLambda(
                actor,
                [name, actor](const engine::Box& sender, const std::shared_ptr<ChangeEventArgs>&) {
                    // Checks the type before the cast, then compares identity: an event sent by a
                    // different actor is still recorded, but without "from actor".
                    const bool fromActor = sender.Is<ActorRoot>() && sender.As<engine::Ref<ActorRoot>>() == actor;
                    CallLog::Record(std::string("global ") + name + (fromActor ? " from actor" : ""));
                }),
            true);
    }
}

} // namespace skarvel::testing

// Both bases are named, so the probe is known as a component and as a level-scaled effect.
ENGINE_REGISTRATION {
    using namespace skarvel::testing;
    engine::Registration::Class<ScaledProbe>("tests.ScaledProbe")
        .Base<engine::MonoBehaviour>()
        .Base<skarvel::ILevelScaledEffect>();
}
