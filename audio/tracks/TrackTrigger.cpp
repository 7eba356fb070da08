/*
 * Lets all triggers share one track on a single channel: each applies its own object's settings in
 * place of those applied last. An enable or a tagged object entering starts ApplyRoutine, which
 * waits if needed and then calls Apply to change the shared current settings and the channel's
 * track together. A load announcement works the other way: it stops the track and puts current
 * back to empty.
 */
#include "audio/tracks/TrackTrigger.h"

#include <algorithm>

#include "audio/CaptureTexts.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/tracks/TrackPlayer.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/lang/StaticState.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Registration.h"
#include "framework/events/GameEvents.h"
#include "framework/tags/ObjectTags.h"
#include "framework/tags/Tags.h"

namespace skarvel {

using engine::Ref;

namespace {
// Stands for no track and is compared by pointer. It must stay above current, which is initialised
// from it.
const std::shared_ptr<SoundSettings> empty = std::make_shared<SoundSettings>();
std::shared_ptr<SoundSettings> current = empty;
[[maybe_unused]] const bool currentReset = engine::StaticState::Register(
    "TrackTrigger.CurrentSettings", [] { current = empty; }, [] { return current == empty; });
} // namespace

const std::shared_ptr<SoundSettings>& TrackTrigger::EmptySettings() { return empty; }

const std::shared_ptr<SoundSettings>& TrackTrigger::CurrentSettings() { return current; }

bool TrackTrigger::IsTrackPlaying() {
    if (current == empty) return false;
    const Ref<TrackPlayer> player = TrackPlayer::GetChannel(CaptureTexts::TriggerChannel);
    // Play without an owner makes the player the owner, while IsPlaying compares none as none, so
    // the player is passed here.
    return player->IsPlaying(player, current);
}

void TrackTrigger::OnEnable() {
    if (PlayOnEnable) StartCoroutine(ApplyRoutine(true));
    SubscribeLoadAnnounced(true);
}

void TrackTrigger::OnDisable() { SubscribeLoadAnnounced(false); }

void TrackTrigger::SubscribeLoadAnnounced(bool add) {
    GameEvents::Bus().Subscribe(GameEvents::kLevelLoadAnnounced,
                                engine::EventHandler<NoticeEventArgs>::Bind<&TrackTrigger::OnLoadAnnounced>(Ref<TrackTrigger>(this)),
                                add);
}

void TrackTrigger::OnTriggerEnter(const Ref<engine::Collider>& other) {
    if (other && ObjectTags::HasTag(other->gameObject(), Tags::Player)) StartCoroutine(ApplyRoutine(false));
}

std::shared_ptr<SoundSettings> TrackTrigger::OwnSettings() {
    const Ref<SoundDefinition> definition = GetComponent<SoundDefinition>();
    return definition && definition->Settings ? definition->Settings : empty;
}

// A delay holds for both causes; without one, an enable waits its frames and an entry applies with
// no wait.
engine::Routine TrackTrigger::ApplyRoutine(bool fromEnable) {
    if (Delay > 0.0f) {
        co_yield CoroutineUtil::WaitForSeconds(Delay);
    } else if (fromEnable) {
        for (int32_t frame = 0; frame < EnableFrames; ++frame) co_yield nullptr;
    }
    Apply();
}

void TrackTrigger::Apply() {
    const Ref<TrackPlayer> player = TrackPlayer::GetChannel(CaptureTexts::TriggerChannel);
    std::shared_ptr<SoundSettings> settings = OwnSettings();
    // Settings without clips become the empty object itself, or the pointer tests against empty
    // would take them for a track.
    if (!settings->HasClips()) settings = empty;
    if (settings->Equals(current.get())) return;
    // The stop has to name the old settings, so current changes after it.
    if (current != empty) player->Stop({}, current, -1.0f);
    current = settings;
    player->Play({}, settings, 0.0f);
}

void TrackTrigger::OnLoadAnnounced(const engine::Box&, const std::shared_ptr<NoticeEventArgs>& notice) {
    // The notice's value is raised but not lowered: with a FadeOut of 2, a value of 0.5 becomes 2
    // and 3 stays 3.
    if (!StopOnLoad || notice->Kind() == RespawnKind || !current->Equals(OwnSettings().get())) return;
    // The announcer waits at least as long as the track takes to fade out.
    notice->set_Value(std::max(notice->Value(), current->FadeOut));
    TrackPlayer::GetChannel(CaptureTexts::TriggerChannel)->Stop({}, current, -1.0f);
    current = empty;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::TrackTrigger;
    engine::Registration::Class<TrackTrigger>("skarvel.TrackTrigger")
        .Base<engine::MonoBehaviour>()
        .Field("PlayOnEnable", &TrackTrigger::PlayOnEnable)
        .Field("StopOnLoad", &TrackTrigger::StopOnLoad)
        .Field("Delay", &TrackTrigger::Delay);
}
