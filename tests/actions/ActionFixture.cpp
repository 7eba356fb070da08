/*
 * Implements the recording probe action and the helpers the action tests share. The probe writes
 * its endings and ticks to CallLog, which a test then takes and compares. The sound helpers work
 * as a pair: AddSound registers settings with the actor's sound player, and VoicesOf counts the
 * voices kept under that same settings object.
 */
#include "tests/actions/ActionFixture.h"

#include "audio/actor/ActorSoundPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflection/Registration.h"

namespace skarvel::testing {

// The base ends the request first, so anything that ending records itself comes before this entry.
void ProbeAction::End(const std::shared_ptr<Request>& request, bool succeeded) {
    ActorAction::End(request, succeeded);
    CallLog::Record(name() + ".End(" + (succeeded ? "true" : "false") + ")");
}

void ProbeAction::StartTicking() {
    // The action is passed as a parameter, which the coroutine frame copies; a lambda capture
    // would die with the temporary lambda while the routine still runs.
    StartActionRoutine([](engine::Ref<ProbeAction> self) -> engine::Routine {
        for (;;) {
            CallLog::Record(self->name() + ".Tick");
            // The first tick is recorded at the start, before this yield, so starting and then two
            // Steps gives three.
            co_yield nullptr;
        }
    }(engine::Ref<ProbeAction>(this)));
}

void ActionTest::SetUp() {
    EngineTest::SetUp();
    // A longer frame could hold several physics steps and a shorter one none, and the tests count
    // on one per Step.
    runtime().time().frameTime = runtime().time().fixedDeltaTime;
}

engine::Ref<ActorRoot> ActionTest::MakeActor(const std::string& name) { return Make(name)->AddComponent<ActorRoot>(); }

// Executes the request directly, past the runner, so neither queue nor channels play a part.
std::shared_ptr<Request> ActionTest::Started(ActorAction& action, const std::string& text, CommandArguments args) {
    auto request = action.CreateRequest(text, nullptr, std::move(args));
    action.Execute(request);
    return request;
}

std::shared_ptr<SoundSettings> AddSound(ActorRoot& actor, const std::string& name, bool continuous) {
    auto settings = std::make_shared<SoundSettings>();
    auto entry = std::make_shared<ClipEntry>();
    // 48000 samples at 48000 a second make the one second.
    entry->Clip = engine::AudioClip::Create(name, 48000, 1, 48000, false);
    settings->Clips = {entry};
    settings->Group = "";
    settings->Continuous = continuous;
    actor.GetModule<ActorSoundPlayer>()->Register(name, settings);
    return settings;
}

size_t VoicesOf(ActorRoot& actor, const std::shared_ptr<SoundSettings>& settings) {
    auto& voices = actor.GetModule<ActorSoundPlayer>()->Voices;
    if (!voices.ContainsKey(settings)) return 0;
    size_t playing = 0;
    for (const auto& voice : voices.Get(settings))
        if (voice && voice->IsPlaying()) ++playing;
    return playing;
}

} // namespace skarvel::testing

ENGINE_REGISTRATION {
    using namespace skarvel::testing;
    engine::Registration::Class<ProbeAction>("tests.ProbeAction").Base<skarvel::ActorAction>();
    engine::Registration::Class<NoteAction>("tests.NoteAction").Base<skarvel::ActorAction>();
    engine::Registration::Class<ProbeInterruptible>("tests.ProbeInterruptible").Base<skarvel::InterruptibleAction>();
    engine::Registration::Class<ProbeGroup>("tests.ProbeGroup").Base<skarvel::ActorActionGroup>();
}
