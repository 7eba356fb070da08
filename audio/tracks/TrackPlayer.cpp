/*
 * Runs named channels that each hold at most one current and one waiting track. The channels are
 * components on a shared holder object, created on first use and again if it is gone. A
 * replacement or stop takes effect once the current track has passed its minimum duration; before
 * that it is recorded and Update carries it out. Whether a track ends by a stop, by its voice
 * ending or by losing its voice, StartQueued clears the channel and starts the waiting track.
 */
#include "audio/tracks/TrackPlayer.h"

#include <unordered_map>

#include "audio/CaptureTexts.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/tracks/PersistentAudioRoot.h"
#include "engine/lang/StaticState.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace skarvel {

using engine::Ref;

namespace {
Ref<engine::GameObject> holder;
std::unordered_map<std::string, Ref<TrackPlayer>> channels;
[[maybe_unused]] const bool holderReset = engine::StaticState::Register(
    "TrackPlayer.Holder",
    [] {
        holder = {};
        channels.clear();
    },
    [] { return holder.IsEmpty() && channels.empty(); });
} // namespace

Ref<TrackPlayer> TrackPlayer::GetChannel(const std::string& name) {
    if (!holder) {
        holder = engine::GameObject::Create(CaptureTexts::TrackHolderName);
        if (auto root = PersistentAudioRoot::Instance()) holder->transform()->SetParent(root->transform(), false);
        else engine::Object::DontDestroyOnLoad(holder);
        // The old players were components of the lost holder, so their references are dropped with
        // it.
        channels.clear();
    }
    Ref<TrackPlayer>& player = channels[name];
    if (!player) {
        player = holder->AddComponent<TrackPlayer>();
        player->ChannelName = name;
    }
    return player;
}

Ref<engine::Component> TrackPlayer::OwnerOrSelf(const Ref<engine::Component>& owner) {
    return owner ? owner : Ref<engine::Component>(this);
}

void TrackPlayer::Play(const Ref<engine::Component>& owner, const std::shared_ptr<SoundSettings>& settings,
                       float minDuration) {
    const Ref<engine::Component> requester = OwnerOrSelf(owner);
    if (queued_ && queued_->Matches(requester, settings)) return;
    if (current_ && current_->Matches(requester, settings)) {
        current_->StopAt = 0.0f;  // asked again: a pending stop is cancelled
        return;
    }
    auto entry = std::make_shared<TrackEntry>(requester, settings, minDuration);
    // An older waiting track must go first, or StopCurrent could start it through StartQueued. If
    // the current track is still within its minimum, current_ stays set and the new entry waits;
    // otherwise the channel is free and it starts at once.
    queued_ = nullptr;
    StopCurrent(-1.0f);
    if (current_) queued_ = entry;
    else StartEntry(entry);
}

void TrackPlayer::Stop(const Ref<engine::Component>& owner, const std::shared_ptr<SoundSettings>& settings, float fade) {
    const Ref<engine::Component> requester = OwnerOrSelf(owner);
    if (current_ && current_->Matches(requester, settings)) StopCurrent(fade);
    else if (queued_ && queued_->Matches(requester, settings)) queued_ = nullptr;
}

bool TrackPlayer::IsPlaying(const Ref<engine::Component>& owner, const std::shared_ptr<SoundSettings>& settings) const {
    return (current_ && current_->Matches(owner, settings)) || (queued_ && queued_->Matches(owner, settings));
}

void TrackPlayer::StartEntry(const std::shared_ptr<TrackEntry>& entry) {
    // Both callers come here with current_ empty, so a refused play leaves the channel idle and
    // drops the entry. Tracks without an owner play under the holder, which the channels share, so
    // the overlap rule of their settings counts voices of other channels too.
    Ref<IVoice> voice = SoundDefinition::PlaySettings(entry->Owner, entry->Settings, 1.0f, 1.0f);
    entry->Voice = voice;
    if (!voice) return;
    // The player's own tracks play on through load-start notices; owned ones end with their owner.
    if (entry->Owner == Ref<engine::Component>(this)) voice->set_Persistent(true);
    current_ = entry;
    entry->StartTime = engine::Time::unscaledTime();
    voice->add_Ended(VoiceEndedHandler::FromLambda(
        Ref<TrackPlayer>(this), [self = Ref<TrackPlayer>(this), voice](const engine::Box&, const std::shared_ptr<VoiceEndedEventArgs>&) {
            self->OnVoiceEnded(voice);
        }));
}

void TrackPlayer::StopCurrent(float fade) {
    if (!current_) return;
    // The test is strict: for a start at 10 s with a minimum of 5 s, a stop at 12 s sets StopAt to
    // 15, and the stop goes through in the first frame after 15.
    if (engine::Time::unscaledTime() > current_->StartTime + current_->MinDuration) {
        if (!current_->Voice) {
            // Its voice went with its object: nothing left to stop.
        } else if (fade > 0.0f) {
            current_->Voice->FadeOut(true, fade);
        } else {
            current_->Voice->Stop(false);
        }
        StartQueued();
        return;
    }
    // A repeated request keeps the due time, but its fade replaces the earlier one.
    if (current_->StopAt == 0.0f) current_->StopAt = current_->StartTime + current_->MinDuration;
    pendingStopFade_ = fade;
}

void TrackPlayer::StartQueued() {
    current_ = nullptr;
    pendingStopFade_ = -1.0f;
    if (auto next = std::move(queued_)) {
        queued_ = nullptr;
        StartEntry(next);
    }
}

void TrackPlayer::OnVoiceEnded(const Ref<IVoice>& voice) {
    // A replaced track still fading out ends without changing the channel.
    if (current_ && current_->Voice == voice) StartQueued();
}

void TrackPlayer::Update() {
    if (!current_) return;
    if (!current_->Voice) {
        StartQueued();
        return;
    }
    if (current_->StopAt > 0.0f && current_->StopAt <= engine::Time::unscaledTime()) StopCurrent(pendingStopFade_);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::TrackPlayer>("skarvel.TrackPlayer")
        .Base<engine::MonoBehaviour>()
        .Field("ChannelName", &skarvel::TrackPlayer::ChannelName);
}
