/*
 * Plays clips in sequence on two audio sources that take turns, with each start placed on the
 * audio clock. A play call ends any running sound, stores the request and calls Advance, which
 * fills the current channel and, if another clip is drawn, the following one. From then on Update
 * turns channels up as they start, swaps them when the current source falls silent and ends the
 * sound when nothing is left. The link between these steps is pending_, the clip drawn but not yet
 * scheduled; null there means no more clips. Every ending goes through StopAll, which resets the
 * shared state.
 */
#include "audio/scheduled/ScheduledVoice.h"

#include <cmath>

#include "audio/AudioTexts.h"
#include "audio/CaptureTexts.h"
#include "audio/scheduled/ScheduledFade.h"
#include "audio/scheduled/VolumeFader.h"
#include "core/log/Log.h"
#include "core/objects/ComponentUtil.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/lang/Exceptions.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Ref;

namespace {
// A fade-out meant to stop the sound does so only when its stop event carries this value.
constexpr int32_t kStopModeFinished = 8;

// Copes with a null entry, since PlayCore logs pending_ after a failed draw has left it null.
std::string ClipName(const std::shared_ptr<ClipEntry>& entry) {
    return entry && entry->Clip ? entry->Clip->name() : std::string("none");
}

// An envelope already on the object wins, so a cloned voice does not get a second fader writing
// the same source's volume.
Ref<IVolumeEnvelope> FaderOf(const Ref<engine::GameObject>& object) {
    if (auto found = ComponentUtil::FindImplementer<IVolumeEnvelope>(object); !found.IsEmpty()) return found;
    return object->AddComponent<VolumeFader>().As<IVolumeEnvelope>();
}
} // namespace

void ScheduledVoice::RegisterTweenProperties() {
    // Each waking voice comes through here, so the lookup keeps later ones from registering the
    // property again.
    if (!PropertyRegistry::Find<ScheduledVoice, float>(AudioTexts::FadeProperty).IsNull()) return;
    PropertyRegistry::Register<ScheduledVoice, float>(
        AudioTexts::FadeProperty,
        ValueGetter<ScheduledVoice, float>::FromFunction([](ScheduledVoice& v) { return v.FadeLevel; }),
        ValueSetter<ScheduledVoice, float>::FromFunction([](ScheduledVoice& v, const float& x) { v.FadeLevel = x; }));
}

// ---- lifecycle -------------------------------------------------------------

void ScheduledVoice::Awake() {
    RegisterTweenProperties();
    const auto sources = GetComponentsInChildren<engine::AudioSource>(true);
    // The search also covers the voice's own object. A source there is refused, because copying
    // that object below would copy the voice with it; the channels then stay without sources and
    // CanPlay turns every request down.
    if (sources.empty() || sources[0]->gameObject() == gameObject()) {
        LOG_ERROR(Ref<ScheduledVoice>(this), CaptureTexts::ScheduledSourceMisplaced);
        set_enabled(false);
        return;
    }
    channels_[0].Source = sources[0];
    // A clone of a woken voice already carries the second source; only a first wake copies it.
    if (sources.size() > 1 && sources[1]->gameObject() != gameObject()) {
        channels_[1].Source = sources[1];
    } else {
        auto copy = engine::Object::Instantiate(sources[0]->gameObject(), transform());
        copy->transform()->set_localPosition(engine::Vector3::zero());
        copy->transform()->set_localRotation(engine::Quaternion::identity());
        channels_[1].Source = copy->GetComponent<engine::AudioSource>();
    }
    for (ScheduledChannel& channel : channels_) channel.Fader = FaderOf(channel.Source->gameObject());
}

void ScheduledVoice::OnEnable() { SubscribeLoadStart(true); }

void ScheduledVoice::OnDisable() { SubscribeLoadStart(false); }

void ScheduledVoice::SubscribeLoadStart(bool add) {
    GameEvents::Bus().Subscribe(
        GameEvents::kLevelLoadStarting,
        engine::EventHandler<NoticeEventArgs>::Bind<&ScheduledVoice::OnLoadStarting>(Ref<ScheduledVoice>(this)), add);
}

void ScheduledVoice::OnLoadStarting(const engine::Box&, const std::shared_ptr<NoticeEventArgs>&) {
    if (!Persistent()) StopAll(true, false);
}

// Both sources must be usable even for a single clip, since current_ is not reset between sounds
// and either channel may be the first.
bool ScheduledVoice::CanPlay() {
    const auto sourceOn = [](const ScheduledChannel& c) { return c.Source && c.Source->enabled(); };
    if (gameObject()->activeInHierarchy() && enabled() && sourceOn(channels_[0]) && sourceOn(channels_[1])) return true;
    LOG_WARN(Ref<ScheduledVoice>(this), AudioTexts::VoiceCannotPlay);
    return false;
}

// ---- playing ---------------------------------------------------------------

void ScheduledVoice::Play(const std::shared_ptr<SoundSettings>& settings, const std::shared_ptr<ClipPicker>& picker,
                          float volumeScale, float pitchScale) {
    PlayCore(settings, nullptr, picker, {}, volumeScale, pitchScale);
}

void ScheduledVoice::Play(const std::shared_ptr<SoundSettings>& settings, float volumeScale, float pitchScale) {
    PlayCore(settings, nullptr, nullptr, {}, volumeScale, pitchScale);
}

void ScheduledVoice::PlayClip(const std::shared_ptr<ClipEntry>& entry, const std::string& groupName, float volumeScale,
                              float pitchScale) {
    PlayCore(nullptr, entry, nullptr, groupName, volumeScale, pitchScale);
}

bool ScheduledVoice::PlayNext() { throw engine::NotImplementedError("The scheduled voice draws its next clips itself."); }

void ScheduledVoice::PlayCore(const std::shared_ptr<SoundSettings>& settings, const std::shared_ptr<ClipEntry>& entry,
                              const std::shared_ptr<ClipPicker>& picker, const std::string& groupName, float volumeScale,
                              float pitchScale) {
    // A refused request returns before anything is touched, so a sound already playing carries on.
    if ((!settings && !entry) || !CanPlay()) return;
    // Has to come before the assignments below: StopAll clears settings, picker, group and scales,
    // and would wipe the new values.
    if (Playing) StopAll(true, false);
    Playing = true;
    CurrentSettings = settings;
    volumeScale_ = volumeScale;
    pitchScale_ = pitchScale;
    // A caller's picker gives its current clip first and serves the later draws; a bare entry
    // plays once; settings alone force the first draw, so that settings that are not continuous
    // still yield one clip.
    if (picker) {
        picker_ = picker;
        pending_ = picker->Current();
    } else if (entry) {
        pending_ = entry;
    } else {
        ForceFirstPick = true;
    }
    const std::string group = groupName.empty() && settings ? settings->Group : groupName;
    if (!group.empty()) SetGroup(SoundGroup::Find(group));
    if (settings && settings->FadeIn > 0.0f) {
        // The fade-in rises from the present level, so that is zeroed first. FadeIn does nothing
        // unless Playing is already true.
        FadeLevel = 0.0f;
        FadeIn(settings->FadeIn);
    }
    if (!Advance()) {
        LOG_ERROR(Ref<ScheduledVoice>(this), CaptureTexts::ScheduledPlayFailed, ClipName(pending_));
        StopAll(true, false);
    }
}

bool ScheduledVoice::PickNext() {
    if (!CurrentSettings) return false;
    if (!picker_) {
        picker_ = CurrentSettings->PickClip();
        if (!picker_) return false;
    }
    pending_ = CurrentSettings->TryPick(*picker_, ForceFirstPick);
    // The force counts for one draw; left set, it would keep settings that are not continuous
    // going clip after clip.
    ForceFirstPick = false;
    return pending_ != nullptr;
}

// Schedules pending_ and draws ahead. With clips A, B and C, the first call puts A on the current
// channel, B on the next at A's NextStart, and leaves C in pending_. Once A ends and Update swaps,
// B is current and still playing, so only C is scheduled, on the channel A left free.
bool ScheduledVoice::Advance() {
    if (!CurrentSettings) {
        if (!pending_) return false;
        ScheduleChannel(Current(), pending_, -1.0);
        pending_ = nullptr;
        return true;
    }
    if (Next().Source->isPlaying()) {
        LOG_WARN(Ref<ScheduledVoice>(this), CaptureTexts::ScheduledChannelBusy);
        return false;
    }
    if (!pending_ && !PickNext()) return false;
    if (!Current().Source->isPlaying()) {
        ScheduleChannel(Current(), pending_, -1.0);
        if (CurrentSettings->IsSingleClipLoop()) {
            // Set after ScheduleChannel, which turns looping off. With the source looping and
            // pending_ null, Update neither swaps nor ends the sound, so it plays until stopped.
            Current().Source->set_loop(true);
            pending_ = nullptr;
            return true;
        }
        if (!PickNext()) return true;
    }
    ScheduleChannel(Next(), pending_, Current().NextStart);
    // The result can be ignored: a failed draw leaves pending_ null, which Update reads as the end
    // of the sequence.
    PickNext();
    return true;
}

// Entry times are clip seconds, divided by the pitch to give clock seconds. A 10 s clip trimmed by
// 1 s at each end lasts (10 - 1 - 1) / 2 = 4 s at pitch 2; with a start of 20, a delay of 1 and a
// gap of 2 it plays from 20.5 to 24.5, and NextStart is 25.5.
void ScheduledVoice::ScheduleChannel(ScheduledChannel& channel, const std::shared_ptr<ClipEntry>& entry, double start) {
    const Ref<ScheduledVoice> self(this);
    channel.Entry = entry;
    // Drawn anew for each scheduled clip: a variance of 0.1 gives an offset between -0.1 and 0.1,
    // added to the settings' value.
    channel.VolumeOffset = CurrentSettings ? CurrentSettings->VolumeVariance * engine::Random::Range(-1.0f, 1.0f) : 0.0f;
    channel.PitchOffset = CurrentSettings ? CurrentSettings->PitchVariance * engine::Random::Range(-1.0f, 1.0f) : 0.0f;
    channel.Source->set_clip(entry->Clip);
    channel.Source->set_loop(false);
    // Needs Entry and PitchOffset set above, and must precede the read of the pitch that all later
    // times are divided by.
    ApplyPitch(channel);
    const double p = channel.Source->pitch();
    const double length = entry->Clip ? entry->Clip->length() : 0.0;

    const double now = engine::AudioSettings::dspTime();
    // With the clock at 10.3 the start is 11.3; on a beat of 0.5 the remainder is 0.3, so 0.2 is
    // added and it becomes 11.5. Chained clips keep the exact start they are given and skip the
    // grid.
    if (start < 0.0) {
        start = now + MinimumLead;
        // The next grid point strictly after: a start already on the grid moves a whole beat.
        if (const double q = CurrentSettings ? CurrentSettings->BeatLength : 0.0; q > 0.0) start += q - std::fmod(start, q);
    }
    const double duration = length / p - entry->StartTrim / p - entry->EndTrim / p;
    const double playAt = entry->Delay / p + start;
    if (playAt - now < MinimumLead) LOG_WARN(self, CaptureTexts::ScheduledLate, ClipName(entry), playAt - now, MinimumLead);
    // Written as a negation so that NaN, which a pitch of zero produces, is refused along with
    // zero and negative durations.
    if (!(duration > 0.0)) {
        LOG_ERROR(self, AudioTexts::ClipTrimmedAway, ClipName(entry));
        return;
    }
    const double fadeIn = entry->FadeIn / p;
    const double fadeOut = entry->FadeOut / p;
    if (duration - fadeIn - fadeOut < 0.0) LOG_WARN(self, AudioTexts::FadesTooLong, ClipName(entry));
    const double endAt = playAt + duration;
    channel.Fader->Schedule(playAt, fadeIn, endAt, fadeOut);
    // While this is false ApplyVolume skips the channel, so a settings fade running meanwhile
    // cannot lift the zero volume. The zero has to follow Schedule, which applies the fader's
    // earlier volume.
    channel.Started = false;
    channel.Fader->SetVolume(0.0f, 1.0f);  // silent until its start is seen
    channel.StartTrim = entry->StartTrim;
    // A position inside the clip, so unlike the times above it is not divided by the pitch.
    channel.Source->set_time(entry->StartTrim);
    channel.PlayAt = playAt;
    channel.Source->PlayScheduled(playAt);
    channel.NextStart = endAt + entry->Gap / p;
    if (entry->EndTrim / p > 0.0) channel.Source->SetScheduledEndTime(endAt);
}

void ScheduledVoice::Update() {
    if (!Playing || engine::AudioListener::pause()) return;
    // In steady frames a channel is turned up as soon as its source reports playing, which can be
    // ahead of PlayAt. In the first frames, or after a slow one, it stays silent until the clock
    // reaches PlayAt.
    const bool smooth = engine::Time::deltaTime() < 0.2f && engine::Time::frameCount() > 2;
    const double now = engine::AudioSettings::dspTime();
    for (ScheduledChannel& channel : channels_) {
        if (channel.Started || !channel.Source->isPlaying()) continue;
        if (!smooth && now < channel.PlayAt) continue;
        if (channel.PlayAt > now) channel.Source->set_time(channel.StartTrim);
        channel.Started = true;
        ApplyVolume();
    }
    if (Current().Source->isPlaying()) return;
    if (pending_) {
        // The index flips first because Advance works through Current and Next: the following
        // channel becomes current and the finished one takes pending_.
        current_ = (current_ + 1) % 2;
        Advance();
        return;
    }
    if (Next().Source->isPlaying()) return;
    // NextStart includes the gap, so a lone clip ending at 10 with a gap of 2 at pitch 1 finishes
    // the sound at 12.
    if (Current().NextStart <= now) StopAll(false, false);
}

// ---- stopping and fading ---------------------------------------------------

void ScheduledVoice::StopAll(bool interrupted, bool stopped) {
    for (ScheduledChannel& channel : channels_) {
        if (channel.Source) channel.Source->Stop();
        if (channel.Fader) channel.Fader->StopFade();
        // A finished sound answers no clip, so a late stop of its entry does not end it twice.
        channel.Entry = nullptr;
        channel.Started = false;
    }
    // The tween must go before FadeLevel is reset below, or a further step would overwrite the 1.
    Tweens::Kill(engine::Box(Ref<ScheduledVoice>(this)), std::string(AudioTexts::FadeProperty));
    Playing = false;
    pending_ = nullptr;
    CurrentSettings = nullptr;
    picker_ = nullptr;
    ForceFirstPick = false;
    SetGroup({});
    set_Persistent(false);
    volumeScale_ = pitchScale_ = 1.0f;
    FadeLevel = 1.0f;
    // Comes last, so that whatever it runs finds the voice idle and a sound started there is not
    // cleared by the resets above.
    RaiseEnded(interrupted, stopped);
}

// A soft stop returns with the sound still playing and completes when the fade does. A sound
// without settings has no fade-out time and stops at once.
void ScheduledVoice::Stop(bool immediate) {
    if (!immediate && CurrentSettings && CurrentSettings->FadeOut != 0.0f) {
        FadeOut(true, CurrentSettings->FadeOut);
        return;
    }
    StopAll(true, true);
}

void ScheduledVoice::StopIfPlaying(const std::shared_ptr<SoundSettings>& settings, bool immediate) {
    // The null test matters: CurrentSettings is null on an idle voice, which a null argument would
    // otherwise match.
    if (settings && settings == CurrentSettings) Stop(immediate);
}

void ScheduledVoice::StopIfPlaying(const std::shared_ptr<ClipEntry>& entry, bool immediate) {
    if (entry && entry == Current().Entry) Stop(immediate);
}

bool ScheduledVoice::IsPlaying(const std::shared_ptr<SoundSettings>& settings) {
    return settings && settings == CurrentSettings && Playing;
}

bool ScheduledVoice::IsPlaying(const std::shared_ptr<ClipEntry>& entry) {
    return entry && Playing && entry == Current().Entry;
}

void ScheduledVoice::FadeIn(float duration) {
    if (Playing) StartScheduledFade<ScheduledVoice, &ScheduledVoice::ApplyVolume>(Ref<ScheduledVoice>(this), duration, 1.0f);
}

void ScheduledVoice::FadeOut(bool stopAfterwards, float duration) {
    if (!Playing) return;
    const Ref<ScheduledVoice> self(this);
    auto tween = StartScheduledFade<ScheduledVoice, &ScheduledVoice::ApplyVolume>(self, duration, 0.0f);
    if (tween && stopAfterwards)
        tween->OnStopped(TweenEventHandler::FromLambda(self, [self](ITween&, const TweenEventArgs& e) {
            // Immediate, because a soft stop here would begin another fade-out.
            if (e.Value == kStopModeFinished) self->Stop(true);
        }));
}

void ScheduledVoice::Detach() {
    Attach(nullptr);
    // A sound played from a bare entry has no settings to keep it going, so it stops on detach.
    if (!CurrentSettings || CurrentSettings->StopOnDetach) Stop(false);
}

// ---- volume, pitch, mute and group -----------------------------------------

void ScheduledVoice::ApplyVolume() {
    for (ScheduledChannel& channel : channels_) ApplyVolume(channel);
}

void ScheduledVoice::ApplyVolume(ScheduledChannel& channel) {
    if (!channel.Entry || !channel.Started) return;
    // A scale of 0.5, an entry volume of 0.8 and a group at 1 give 0.4; settings at 0.9 with an
    // offset of 0.1 keep it at 0.4. FadeLevel is passed separately, so that VolumeFader can put it
    // through its curve together with the clip's envelope.
    float volume = volumeScale_ * channel.Entry->Volume * (group_ ? group_->EffectiveVolume() : 1.0f);
    if (CurrentSettings) volume *= CurrentSettings->Volume + channel.VolumeOffset;
    if (channel.Fader) channel.Fader->SetVolume(volume, FadeLevel);
    else channel.Source->set_volume(volume);
}

void ScheduledVoice::ApplyPitch() {
    for (ScheduledChannel& channel : channels_) ApplyPitch(channel);
}

void ScheduledVoice::ApplyPitch(ScheduledChannel& channel) {
    if (!channel.Entry) return;
    const float base = CurrentSettings ? CurrentSettings->Pitch + channel.PitchOffset : 1.0f;
    channel.Source->set_pitch(pitchScale_ * channel.Entry->Pitch * base);
}

void ScheduledVoice::ApplyMute() {
    // Without a group the sources keep the mute state they have.
    if (!group_) return;
    for (ScheduledChannel& channel : channels_)
        if (channel.Source) channel.Source->set_mute(group_->EffectiveMuted());
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::ScheduledVoice>("skarvel.ScheduledVoice").Base<skarvel::VoiceBase>();
}
