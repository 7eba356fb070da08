/*
 * Builds a creature for the state tests while it is still inactive, so that parts, states and
 * sounds can be attached before anything on it wakes. Part, State and Sound add to the creature,
 * then Wake adds the actor and activates it. WatchChanges goes through the actor, so it has to
 * come after Wake. Part switches, played voices and state changes all end up as strings in the one
 * call log, which lets a test compare their order across these sources.
 */
#include "tests/actors/StateFixture.h"

#include "audio/actor/ActorSoundDefinition.h"
#include "audio/voices/VoiceBase.h"
#include "engine/audio/AudioClip.h"
#include "framework/events/GameEvents.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "engine/reflection/Registration.h"

namespace skarvel::testing {

using engine::Box;
using engine::Ref;

namespace {
std::string Text(const Box& value) { return value.IsNull() ? std::string("none") : value.As<std::string>(); }
} // namespace

// StateName is read at the moment the part goes on, so the line shows the name the actor already
// carries by then; with no actor above the part it reads "-".
void PartRecorder::OnEnable() {
    const auto actor = GetComponentInParent<ActorRoot>();
    CallLog::Record(name() + " on " + (actor ? actor->StateName : std::string("-")));
}

void PartRecorder::OnDisable() { CallLog::Record(name() + " off"); }

// The list is static and outlives a single test, which is why SetUp clears it. A copy can die
// while its entry remains, so lock() may give null.
std::vector<std::weak_ptr<Toggle>>& Toggle::Copies() {
    static std::vector<std::weak_ptr<Toggle>> copies;
    return copies;
}

std::shared_ptr<ActorCondition> Toggle::Clone() const {
    auto copy = std::make_shared<Toggle>();
    copy->On = On;
    Copies().push_back(copy);
    return copy;
}

// Setting the value it already has raises nothing. On is stored before the event, so a handler
// that reads Value() gets the new value.
void Toggle::set_Value(bool value) {
    if (value == On) return;
    On = value;
    if (value) RaiseActivated();
    else RaiseDeactivated();
}

void StateTest::SetUp() {
    ActorTest::SetUp();
    runtime().time().frameTime = runtime().time().fixedDeltaTime;
    Toggle::Copies().clear();
    creature = MakeInactive("Creature");
    // The event belongs to the class, not to one fixture, so the handler gets a weak pointer to
    // listener, which dies with the test, and the lambda captures nothing of the fixture.
    VoiceBase::add_VoicePlayed(VoicePlayedHandler::FromLambda(
        std::weak_ptr<int>(listener), [](const Box&, const std::shared_ptr<VoicePlayedEventArgs>& args) {
            CallLog::Record("sound " + args->Clip->Clip->name());
        }));
}

// The object is inactive while its components are added, so the recorder logs nothing during the
// build.
Ref<ActorPart> StateTest::Part(const std::string& name, const Ref<engine::GameObject>& parent) {
    auto object = MakeInactive(name, parent ? parent : creature);
    object->AddComponent<PartRecorder>();
    return object->AddComponent<ActorPart>();
}

Ref<ActorPart> StateTest::Prefab(const std::string& name) {
    auto object = MakeInactive(name);
    object->AddComponent<PartRecorder>();
    return object->AddComponent<ActorPart>();
}

Ref<ActorState> StateTest::State(const std::string& name, const std::vector<Ref<ActorPart>>& parts,
                                 const std::string& key) {
    auto state = creature->AddComponent<ActorState>();
    state->Name = name;
    for (const auto& part : parts) {
        auto entry = std::make_shared<StateEntry>();
        entry->Part = part;
        entry->NameOverride = key;
        state->Entries.push_back(entry);
    }
    return state;
}

void StateTest::Sound(const std::string& name) {
    auto definition = Make(name, creature)->AddComponent<ActorSoundDefinition>();
    definition->Names = name;
    definition->Settings->Group = "";
    auto clip = std::make_shared<ClipEntry>();
    // 4800 samples at 48000 Hz last 0.1 s. The clip takes the sound's name because the voice
    // handler logs the clip's name.
    clip->Clip = engine::AudioClip::Create(name, 4800, 1, 48000, false);
    definition->Settings->Clips = {clip};
}

void StateTest::Wake(const std::string& stateName) {
    actor = creature->AddComponent<ActorRoot>();
    // The name must be in place before SetActive, since the first activation already reads it.
    actor->StateName = stateName;
    creature->SetActive(true);
}

void StateTest::WatchChanges() {
    using Handler = engine::EventHandler<ValueEventArgs>;
    actor->Events->Listen<ValueEventArgs>(
        ActorEvents::Name(ActorEvents::kStateChanged),
        Handler::FromLambda(std::weak_ptr<int>(listener), [](const Box&, const std::shared_ptr<ValueEventArgs>& args) {
            CallLog::Record("actor " + Text(args->Data) + "->" + Text(args->Value));
        }),
        true);
    GameEvents::Bus().Subscribe<ValueEventArgs>(
        GameEvents::kActorStateChanged,
        Handler::FromLambda(std::weak_ptr<int>(listener), [](const Box& sender, const std::shared_ptr<ValueEventArgs>& args) {
            CallLog::Record("game " + Text(args->Value) + " by " + sender.As<Ref<ActorRoot>>()->name());
        }),
        true);
}

} // namespace skarvel::testing

ENGINE_REGISTRATION {
    using namespace skarvel::testing;
    engine::Registration::Class<PartRecorder>("tests.PartRecorder").Base<engine::MonoBehaviour>();
    engine::Registration::Class<Toggle>("tests.Toggle")
        .Base<skarvel::ActorCondition>()
        .Field("On", &Toggle::On)
        .Constructor<>();
}
