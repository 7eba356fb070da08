/*
 * Runs one sound from request to ended event on a single audio source. The play methods set up the
 * state and hand an entry to PlayEntry, which starts the source at once or leaves timed work to
 * ClipRoutine. A clip's end reaches Finish from that routine or from Update, and Finish waits out
 * a gap, draws the next clip or calls Reset. Reset is the common way out: it clears the state,
 * outdates waiting routines through the two tokens and raises the ended event. Both fades write
 * plain levels that ApplyVolume turns into source volume.
 */
#include "audio/voices/SoundVoice.h"

#include "audio/AudioTexts.h"
#include "audio/FadeFlags.h"
#include "core/log/Log.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "tween/ease/Easing.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Ref;
using engine::Time;

namespace {
// A fade-out asked to stop the voice does so only when its tween's stop event carries this value.
constexpr int32_t kStopModeFinished = 8;

std::string ClipName(const std::shared_ptr<ClipEntry>& entry) {
    return entry && entry->Clip ? entry->Clip->name() : std::string("none");
}
} // namespace

void SoundVoice::RegisterTweenProperties() {
    // Both properties are registered together, so finding the fade property is enough to know that
    // the envelope property exists.
    if (!PropertyRegistry::Find<SoundVoice, float>(AudioTexts::FadeProperty).IsNull()) return;
    PropertyRegistry::Register<SoundVoice, float>(
        AudioTexts::FadeProperty, ValueGetter<SoundVoice, float>::FromFunction([](SoundVoice& v) { return v.FadeLevel; }),
        ValueSetter<SoundVoice, float>::FromFunction([](SoundVoice& v, const float& x) { v.FadeLevel = x; }));
    PropertyRegistry::Register<SoundVoice, float>(
        AudioTexts::EnvelopeProperty,
        ValueGetter<SoundVoice, float>::FromFunction([](SoundVoice& v) { return v.Envelope; }),
        ValueSetter<SoundVoice, float>::FromFunction([](SoundVoice& v, const float& x) { v.Envelope = x; }));
}

// ---- playing ---------------------------------------------------------------

void SoundVoice::Begin(float volumeScale, float pitchScale) {
    Playing = true;
    volumeScale_ = volumeScale;
    pitchScale_ = pitchScale;
    LookupGroup();
}

void SoundVoice::Play(const std::shared_ptr<SoundSettings>& settings, const std::shared_ptr<ClipPicker>& picker,
                      float volumeScale, float pitchScale) {
    // Tested before the reset, so a refused request leaves the sound in progress alone. The reset
    // then has to come before the new values are stored, because it clears the settings, picker
    // and group name.
    if (!CanPlay()) return;
    if (Playing) Reset(true, false);
    CurrentSettings = settings;
    picker_ = picker;
    GroupName = settings->Group;
    ForceFirstPick = false;
    Begin(volumeScale, pitchScale);
    // Needs CurrentSettings, and must come before PlayEntry, which applies volume and pitch with
    // these offsets.
    DrawOffsets();
    PlayEntry(picker->Current(), settings->IsSingleClipLoop());
    StartSettingsFade();
}

void SoundVoice::Play(const std::shared_ptr<SoundSettings>& settings, float volumeScale, float pitchScale) {
    if (!CanPlay()) return;
    if (Playing) Reset(true, false);
    CurrentSettings = settings;
    GroupName = settings->Group;
    // Without this, TryPick may refuse the first draw for settings that are not continuous;
    // PlayNext clears it after a successful draw.
    ForceFirstPick = true;
    Begin(volumeScale, pitchScale);
    if (!PlayNext()) {
        // Nothing could be drawn, so the state set by Begin is undone and the ended event is still
        // raised.
        Reset(true, false);
        return;
    }
    StartSettingsFade();
}

void SoundVoice::PlayClip(const std::shared_ptr<ClipEntry>& entry, const std::string& groupName, float volumeScale,
                          float pitchScale) {
    if (!entry || !CanPlay()) return;
    if (Playing) Reset(true, false);
    GroupName = groupName;
    Begin(volumeScale, pitchScale);
    PlayEntry(entry, false);
}

bool SoundVoice::PlayNext() {
    if (!CurrentSettings || !CanPlay()) return false;
    if (!picker_) {
        picker_ = CurrentSettings->PickClip();
        if (!picker_) return false;
    }
    auto entry = CurrentSettings->TryPick(*picker_, ForceFirstPick);
    CurrentClip = entry;
    if (!entry) return false;
    ForceFirstPick = false;
    DrawOffsets();
    PlayEntry(entry, CurrentSettings->IsSingleClipLoop());
    return true;
}

void SoundVoice::StartSettingsFade() {
    if (CurrentSettings->FadeIn <= 0.0f) return;
    // PlayEntry may already have started the source, so the volume is brought down now and not at
    // the tween's first update.
    FadeLevel = 0.0f;
    ApplyVolume();
    FadeIn(CurrentSettings->FadeIn);
}

void SoundVoice::PlayEntry(const std::shared_ptr<ClipEntry>& entry, bool loop) {
    const Ref<SoundVoice> self(this);
    RaisePlayed(self, CurrentSettings, entry, volumeScale_, pitchScale_);
    // An envelope fade left from the previous clip would go on changing the level of this one.
    Tweens::Kill(engine::Box(self), std::string(AudioTexts::EnvelopeProperty));
    Envelope = 1.0f;
    // Routines still waiting for an earlier clip or gap compare their token after the wait and
    // give up.
    ++clipToken_;
    ++gapToken_;

    CurrentClip = entry;
    source_->set_clip(entry->Clip);
    source_->set_loop(loop);
    ApplyVolume();
    ApplyMute();
    ApplyPitch();

    // Clip times are divided by the entry's pitch: a 10 second clip at pitch 2 with 1 second
    // trimmed at each end gives length 5, start 0.5, end 0.5 and duration 4.
    const float p = entry->Pitch;
    const float length = entry->Clip ? entry->Clip->length() / p : 0.0f;
    const float start = entry->StartTrim / p;
    const float end = entry->EndTrim / p;
    const float duration = length - start - end;
    // Written as a negation so that NaN is caught too: pitch 0 with zero trims computes 0 / 0, and
    // a plain duration <= 0 test would let that through.
    if (!(duration > 0.0f)) {
        // Nothing sounds; the frame update finishes the voice.
        LOG_ERROR(self, AudioTexts::ClipTrimmedAway, ClipName(entry));
        return;
    }
    const float fadeIn = entry->FadeIn / p;
    const float fadeOut = entry->FadeOut / p;
    if (duration - fadeIn - fadeOut < 0.0f) LOG_WARN(self, AudioTexts::FadesTooLong, ClipName(entry));
    const float delay = entry->Delay / p;
    // A delayed clip is started by ClipRoutine instead. With no delay, end trim or fade-out there
    // is nothing to time, and Update notices the end.
    if (delay == 0.0f) StartSource(start, fadeIn);
    if (end + delay + fadeOut > 0.0f) StartCoroutine(ClipRoutine(clipToken_, delay, start, end, fadeIn, fadeOut, duration));
    // With capture pacing, a clip of duration 4 begun at time 12 gets 16. Otherwise 0 makes
    // Update's time test pass and IsFinished report false.
    EndTime = Time::captureFramerate() < 1 ? 0.0f : Time::time() + duration;
}

void SoundVoice::StartSource(float offset, float fadeIn) {
    source_->Play();
    if (offset > 0.0f && CurrentClip->Clip)
        source_->set_timeSamples(static_cast<int32_t>(static_cast<float>(CurrentClip->Clip->frequency()) * offset));
    if (CurrentClip->FadeIn > 0.0f) {
        Envelope = 0.0f;
        ApplyVolume();
        if (Playing) TweenLevel(AudioTexts::EnvelopeProperty, fadeIn, 1.0f, false);
    }
}

engine::Routine SoundVoice::ClipRoutine(int32_t token, float delay, float start, float end, float fadeIn,
                                        float fadeOut, float duration) {
    if (delay > 0.0f) {
        Waiting = true;
        co_yield CoroutineUtil::WaitForSeconds(delay);
        // The voice may have been reset or given another clip during the wait; going on would act
        // on the wrong sound. The same holds after each wait below.
        if (token != clipToken_) co_return;
        Waiting = false;
        StartSource(start, fadeIn);
    }
    if (end + fadeOut == 0.0f) co_return;  // the frame update sees the natural end
    // With duration 4 and fadeOut 1 this waits 3 seconds and then fades for 1. A fade-out as long
    // as the clip or longer begins at once.
    if (const float d = duration - fadeOut; d > 0.0f) {
        co_yield CoroutineUtil::WaitForSeconds(d);
        if (token != clipToken_) co_return;
    }
    if (fadeOut > 0.0f) {
        TweenLevel(AudioTexts::EnvelopeProperty, fadeOut, 0.0f, false);
        co_yield CoroutineUtil::WaitForSeconds(fadeOut);
        if (token != clipToken_) co_return;
    }
    // Stopped before Finish, which may start the next clip on this same source.
    source_->Stop();
    Finish(false);
}

engine::Routine SoundVoice::GapRoutine(int32_t token, float gap) {
    co_yield CoroutineUtil::WaitForSeconds(gap);
    if (token != gapToken_) co_return;
    // Cleared first, because Finish returns at once while Waiting is set.
    Waiting = false;
    Finish(true);
}

void SoundVoice::Finish(bool skipGap) {
    // Waiting keeps the silence of a delay or gap from being taken for the end of the sound.
    if (!Playing || Waiting) return;
    if (!skipGap && CurrentClip && CurrentClip->Gap > 0.0f) {
        // The gap is silence in real seconds: the pitch does not shorten it.
        Waiting = true;
        StartCoroutine(GapRoutine(gapToken_, CurrentClip->Gap));
        return;
    }
    if (CurrentSettings && CurrentSettings->Continuous && PlayNext()) return;
    Reset(false, false);
}

// Returns the voice to idle. It does not stop the source itself; Stop does that before calling
// here. The tokens move on so that no waiting routine touches a later sound, and the event comes
// last so that handlers find the state already cleared.
void SoundVoice::Reset(bool interrupted, bool stopped) {
    GroupName.clear();
    CurrentClip = nullptr;
    CurrentSettings = nullptr;
    picker_ = nullptr;
    SetGroup({});
    set_Persistent(false);
    volumeOffset_ = pitchOffset_ = 0.0f;
    Waiting = ForceFirstPick = Playing = false;
    volumeScale_ = pitchScale_ = 1.0f;
    const engine::Box self(Ref<SoundVoice>(this));
    Tweens::Kill(self, std::string(AudioTexts::FadeProperty));
    Tweens::Kill(self, std::string(AudioTexts::EnvelopeProperty));
    FadeLevel = Envelope = 1.0f;
    ++clipToken_;
    ++gapToken_;
    RaiseEnded(interrupted, stopped);
}

// ---- stopping and fading ---------------------------------------------------

void SoundVoice::Stop(bool immediate) {
    // The fade-out ends by calling Stop(true), which skips this branch and does the real stop.
    if (!immediate && CurrentSettings && CurrentSettings->FadeOut != 0.0f) {
        FadeOut(true, CurrentSettings->FadeOut);
        return;
    }
    if (source_) source_->Stop();
    Reset(true, true);
}

void SoundVoice::StopIfPlaying(const std::shared_ptr<SoundSettings>& settings, bool immediate) {
    // Matches the same object, not equal contents; null matches nothing, even on an idle voice.
    if (settings && settings == CurrentSettings) Stop(immediate);
}

void SoundVoice::StopIfPlaying(const std::shared_ptr<ClipEntry>& entry, bool immediate) {
    if (entry && entry == CurrentClip) Stop(immediate);
}

bool SoundVoice::IsPlaying(const std::shared_ptr<SoundSettings>& settings) {
    return Playing && settings && settings == CurrentSettings;
}

bool SoundVoice::IsPlaying(const std::shared_ptr<ClipEntry>& entry) { return Playing && entry && entry == CurrentClip; }

// A looping source does not count as finished, however late it is.
bool SoundVoice::IsFinished() { return EndTime != 0.0f && source_ && !source_->loop() && Time::time() > EndTime; }

void SoundVoice::FadeIn(float duration) {
    if (Playing) TweenLevel(AudioTexts::FadeProperty, duration, 1.0f, false);
}

void SoundVoice::FadeOut(bool stopAfterwards, float duration) {
    if (Playing) TweenLevel(AudioTexts::FadeProperty, duration, 0.0f, stopAfterwards);
}

void SoundVoice::TweenLevel(const char* property, float duration, float to, bool stopAfterwards) {
    RegisterTweenProperties();
    const Ref<SoundVoice> self(this);
    auto tween = Tweens::To<float>(self, std::string(property), duration, to);
    if (!tween) return;
    // The property setters only store the level, so each tween update has to apply the volume as
    // well.
    tween->SetEase(Easing::Linear())
        .SetUpdateFlags(kFadeUpdateFlags)
        .OnUpdated(TweenEventHandler::FromLambda(self, [self](ITween&, const TweenEventArgs&) { self->ApplyVolume(); }));
    if (stopAfterwards)
        tween->OnStopped(TweenEventHandler::FromLambda(self, [self](ITween&, const TweenEventArgs& e) {
            if (e.Value == kStopModeFinished) self->Stop(true);
        }));
}

void SoundVoice::Detach() {
    Attach(nullptr);
    // A single entry has no settings to let it play on, so it stops too, and at once.
    if (!CurrentSettings || CurrentSettings->StopOnDetach) Stop(false);
}

// ---- volume, pitch, mute and group -----------------------------------------

void SoundVoice::ApplyVolume() {
    if (!CurrentClip) return;
    float volume = group_ ? group_->EffectiveVolume() : 1.0f;
    if (CurrentSettings) volume *= CurrentSettings->Volume + volumeOffset_;
    // With group 0.8, settings volume 0.5, offset 0.1, clip 0.5 and scale 1, the factor before the
    // curve is 0.24. The two fades are multiplied first: levels of 0.5 and 0.5 enter the curve as
    // 0.25.
    source_->set_volume(volume * CurrentClip->Volume * volumeScale_ * VolumeCurve(FadeLevel * Envelope));
}

void SoundVoice::ApplyPitch() {
    if (!CurrentClip) return;
    const float base = CurrentSettings ? CurrentSettings->Pitch + pitchOffset_ : 1.0f;
    source_->set_pitch(base * CurrentClip->Pitch * pitchScale_);
}

void SoundVoice::ApplyMute() {
    if (group_) source_->set_mute(group_->EffectiveMuted());
}

void SoundVoice::LookupGroup() {
    if (!GroupName.empty()) SetGroup(SoundGroup::Find(GroupName));
}

void SoundVoice::DrawOffsets() {
    // A variance of 0.1 gives an offset between -0.1 and 0.1, which is added to the settings'
    // value. PlayNext draws again for each clip.
    volumeOffset_ = CurrentSettings->VolumeVariance * engine::Random::Range(-1.0f, 1.0f);
    pitchOffset_ = CurrentSettings->PitchVariance * engine::Random::Range(-1.0f, 1.0f);
}

bool SoundVoice::CanPlay() {
    if (gameObject()->activeInHierarchy() && enabled() && source_ && source_->enabled()) return true;
    LOG_WARN(Ref<SoundVoice>(this), AudioTexts::VoiceCannotPlay);
    return false;
}

// ---- lifecycle -------------------------------------------------------------

void SoundVoice::Awake() {
    RegisterTweenProperties();
    source_ = GetComponent<engine::AudioSource>();
    // Kept as found: a source that already holds a clip means the object was not made as a voice.
    if (source_ && source_->clip()) engine::Object::Destroy(gameObject());
}

void SoundVoice::OnEnable() {
    SubscribeLoadStart(true);
    if (PlayOnEnable) PlayClip(CurrentClip, GroupName, 1.0f, 1.0f);
}

void SoundVoice::OnDisable() {
    // Listeners learn that the sound was interrupted, though not by a call to Stop.
    Reset(true, false);
    SubscribeLoadStart(false);
}

void SoundVoice::SubscribeLoadStart(bool add) {
    // Made once: every wake of a pooled voice subscribes.
    static const std::string loadStarting(GameEvents::kLevelLoadStarting);
    GameEvents::Bus().Subscribe(
        loadStarting,
        engine::EventHandler<NoticeEventArgs>::Bind<&SoundVoice::OnLoadStarting>(Ref<SoundVoice>(this)), add);
}

void SoundVoice::OnLoadStarting(const engine::Box&, const std::shared_ptr<NoticeEventArgs>&) {
    if (!Persistent()) Reset(true, false);
}

void SoundVoice::Update() {
    // Sees the natural end of a clip that no routine is timing. Under capture pacing the source
    // may fall silent before EndTime, and the voice then waits for game time to catch up. Playing
    // is tested first, as it is set only after CanPlay has found a source.
    if (Playing && !source_->isPlaying() && !Waiting && EndTime <= Time::time()) Finish(false);
}

} // namespace skarvel

// These are the fields that OnEnable uses; the playing state is left out.
ENGINE_REGISTRATION {
    using skarvel::SoundVoice;
    engine::Registration::Class<SoundVoice>("skarvel.SoundVoice")
        .Base<skarvel::VoiceBase>()
        .Field("GroupName", &SoundVoice::GroupName)
        .Field("CurrentClip", &SoundVoice::CurrentClip)
        .Field("PlayOnEnable", &SoundVoice::PlayOnEnable);
}
