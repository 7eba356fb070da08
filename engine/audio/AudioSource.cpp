/*
 * Keeps a source's settings on the main thread and mirrors them to a mixer voice as commands.
 * Enabling binds a voice and sends it the stored state; while unbound, setters only store. Calls
 * such as Play and Stop set phase_ and position_ at once, and reports from the audio thread
 * replace them only when they are newer than the source's last command. Sample buffers and filter
 * chains the voice may still read go to the system, which frees them after the replacing command
 * is applied.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/console/Debug.h"
#include "engine/reflection/Registration.h"

namespace engine {

namespace {

// One frame is 2^32 units, so position 1.5 is stored as 6,442,450,944.
constexpr double kPositionScale = static_cast<double>(uint64_t{1} << kPositionFractionBits);

// Rounds to the nearest output sample: 0.5 s becomes sample 24,000.
DspSample ClockSample(double time) { return std::llround(time * AudioSystem::kSampleRate); }

} // namespace

// ---- settings ---------------------------------------------------------------

Ref<AudioClip> AudioSource::clip() const {
    ThrowIfDead();
    return clip_;
}

void AudioSource::set_clip(const Ref<AudioClip>& value) {
    ThrowIfDead();
    if (value == clip_) return;
    // Stops while the old clip is still set; isPlaying first takes in pending reports, so a clip
    // that has already ended is not stopped again.
    if (isPlaying()) Stop();
    clip_ = value;
    position_ = 0;
    if (!Bound()) return;
    SendClip();
    // SetClip leaves the voice's position alone, so the rewind needs its own command.
    AudioCommand command;
    command.position = 0;
    SendVoice(AudioCommandKind::SetPosition, command);
}

bool AudioSource::loop() const {
    ThrowIfDead();
    return loop_;
}

void AudioSource::set_loop(bool value) {
    ThrowIfDead();
    loop_ = value;
    AudioCommand command;
    command.flag = value;
    SendVoice(AudioCommandKind::SetLoop, command);
}

float AudioSource::volume() const {
    ThrowIfDead();
    return volume_;
}

void AudioSource::set_volume(float value) {
    ThrowIfDead();
    // NaN is tested first because clamp would let it through.
    volume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    SendGain();
}

float AudioSource::pitch() const {
    ThrowIfDead();
    return pitch_;
}

void AudioSource::set_pitch(float value) {
    ThrowIfDead();
    // Playing backwards is not supported: a negative pitch holds the source still.
    pitch_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 3.0f);
    AudioCommand command;
    command.value = pitch_;
    SendVoice(AudioCommandKind::SetPitch, command);
}

bool AudioSource::mute() const {
    ThrowIfDead();
    return mute_;
}

void AudioSource::set_mute(bool value) {
    ThrowIfDead();
    mute_ = value;
    // volume_ stays untouched under mute, so unmuting sends the old volume again.
    SendGain();
}

bool AudioSource::playOnAwake() const {
    ThrowIfDead();
    return playOnAwake_;
}

void AudioSource::set_playOnAwake(bool value) {
    ThrowIfDead();
    playOnAwake_ = value;
}

// ---- position -----------------------------------------------------------------

bool AudioSource::isPlaying() const {
    ThrowIfDead();
    // Takes in pending reports first, so a clip that ended since the last frame is seen as ended.
    // This can change phase_ and position_ although the method is const.
    SyncAudio();
    return phase_ == VoicePhase::Scheduled || phase_ == VoicePhase::Playing;
}

float AudioSource::time() const {
    ThrowIfDead();
    SyncAudio();
    if (!clip_) return 0.0f;
    return static_cast<float>(static_cast<double>(position_) / kPositionScale / clip_->frequency());
}

void AudioSource::set_time(float value) {
    ThrowIfDead();
    if (!clip_) return;
    position_ = ToPosition(static_cast<double>(value) * clip_->frequency());
    AudioCommand command;
    command.position = position_;
    SendVoice(AudioCommandKind::SetPosition, command);
}

int32_t AudioSource::timeSamples() const {
    ThrowIfDead();
    SyncAudio();
    return static_cast<int32_t>(position_ >> kPositionFractionBits);
}

void AudioSource::set_timeSamples(int32_t value) {
    ThrowIfDead();
    position_ = ToPosition(value);
    AudioCommand command;
    command.position = position_;
    SendVoice(AudioCommandKind::SetPosition, command);
}

ClipPosition AudioSource::ToPosition(double frames) const {
    // The last valid frame is the limit: with 100 samples, a request for frame 250 gives 99. With
    // no clip the limit is 0.
    const double last = clip_ ? clip_->samples() - 1 : 0.0;
    // Written as a negation so that NaN also lands on 0, as negative values do.
    if (!(frames > 0.0)) return 0;
    return static_cast<ClipPosition>(std::min(frames, std::max(last, 0.0)) * kPositionScale);
}

// ---- playing --------------------------------------------------------------------

void AudioSource::StartAt(DspSample sample) {
    ThrowIfDead();
    if (!Bound()) {
        Debug::LogWarning("Can not play a disabled audio source", Ref<Object>(this));
        return;
    }
    // The voice must hold the current samples before Play reaches it, and queue order ensures
    // that.
    SendClip();
    SyncAudio();
    AudioCommand command;
    // For example, set_timeSamples(500) on an idle source makes Play begin at frame 500, while
    // calling Play again during playback begins at 0. Paused and scheduled sources also begin at
    // 0.
    command.sample = sample;
    // A stopped source starts where its position was set; a playing one starts over.
    command.position = phase_ == VoicePhase::Idle ? position_ : 0;
    position_ = command.position;
    SendVoice(AudioCommandKind::Play, command);
    // Assumed until a report that includes this Play arrives, so isPlaying is true straight after
    // the call.
    phase_ = VoicePhase::Scheduled;
}

void AudioSource::Play() { StartAt(kStartNow); }

void AudioSource::Play(uint64_t delay) {
    ThrowIfDead();
    // The delay counts 44.1 kHz samples whatever the output rate: 22,050 is 0.5 s, or 24,000
    // output frames after those already mixed.
    const double seconds = static_cast<double>(delay) / 44100.0;
    StartAt(AudioSystem::Get().Mixed() + std::llround(seconds * AudioSystem::kSampleRate));
}

void AudioSource::PlayDelayed(float delay) {
    ThrowIfDead();
    // With 0.0 as the first argument, max also turns NaN into no delay.
    StartAt(AudioSystem::Get().Mixed() + std::llround(std::max(0.0, static_cast<double>(delay)) * AudioSystem::kSampleRate));
}

void AudioSource::PlayScheduled(double time) { StartAt(ClockSample(time)); }

void AudioSource::SetScheduledStartTime(double time) {
    ThrowIfDead();
    AudioCommand command;
    command.sample = ClockSample(time);
    SendVoice(AudioCommandKind::SetStart, command);
}

void AudioSource::SetScheduledEndTime(double time) {
    ThrowIfDead();
    AudioCommand command;
    command.sample = ClockSample(time);
    SendVoice(AudioCommandKind::SetEnd, command);
}

void AudioSource::Stop() {
    ThrowIfDead();
    SendVoice(AudioCommandKind::Stop);
    // Set here without waiting for the audio thread; older reports cannot undo it while bound,
    // because the Stop command has raised lastCommand_.
    phase_ = VoicePhase::Idle;
    position_ = 0;
}

void AudioSource::Pause() {
    ThrowIfDead();
    if (!isPlaying()) return;
    SendVoice(AudioCommandKind::Pause);
    phase_ = VoicePhase::Paused;
}

void AudioSource::UnPause() {
    ThrowIfDead();
    SyncAudio();
    // A source that is not paused ignores the call, so UnPause cannot start an idle one.
    if (phase_ != VoicePhase::Paused) return;
    SendVoice(AudioCommandKind::UnPause);
    phase_ = VoicePhase::Playing;
}

// ---- the voice ----------------------------------------------------------------

void AudioSource::SyncAudio() const {
    if (auto* system = System()) system->Sync();
}

void AudioSource::SendVoice(AudioCommandKind kind, AudioCommand command) {
    if (!Bound()) return;
    command.kind = kind;
    command.voice = binding_.voice;
    command.generation = binding_.generation;
    // Send returns 0 once the system has stopped; lastCommand_ then keeps the last number really
    // sent.
    if (const uint64_t sequence = system_->Send(command)) lastCommand_ = sequence;
}

// Sends the clip's samples only when the buffer differs from the one the voice has, so calling it
// every frame is cheap. sent_ owns the buffer behind the raw pointer in the command.
void AudioSource::SendClip() {
    std::shared_ptr<const ClipSamples> wanted = clip_ ? clip_->Samples() : nullptr;
    if (wanted == sent_ || !Bound()) return;
    AudioCommand command;
    command.samples = wanted.get();
    SendVoice(AudioCommandKind::SetClip, command);
    // The voice may read the old buffer until it applies SetClip, so ownership passes to the
    // system under that command's number.
    system_->FreeAfter(lastCommand_, std::move(sent_));
    sent_ = std::move(wanted);
    // Without samples there is nothing to play, so the local state goes idle at once.
    if (!sent_) {
        phase_ = VoicePhase::Idle;
        position_ = 0;
    }
}

void AudioSource::SendGain() {
    AudioCommand command;
    command.value = mute_ ? 0.0 : volume_;
    SendVoice(AudioCommandKind::SetGain, command);
}

void AudioSource::SyncFrame() {
    // A clip written since (SetData) or destroyed reaches the voice before the next mix.
    SendClip();
    AudioCommand command;
    command.kind = AudioCommandKind::SetFilters;
    command.voice = binding_.voice;
    command.generation = binding_.generation;
    // Sends the prepared command only if the object's list of filter scripts has changed.
    system_->UpdateFilters(OwnerUnchecked(), filters_, command);
}

void AudioSource::ApplyReport(const VoiceReport& report) {
    // With lastCommand_ at 12, a report measured after command 11 is dropped and one after 12 is
    // taken. Otherwise a source just started could briefly look idle again.
    if (report.applied < lastCommand_) return;  // measured before this source's last change arrived
    phase_ = report.phase;
    position_ = report.position;
}

void AudioSource::OnEngineEnable() {
    auto& system = AudioSystem::Get();
    // Binding comes first because the sends below do nothing without a voice.
    binding_ = system.Bind(*this);
    if (!Bound()) {
        system_ = nullptr;
        Debug::LogWarning("Every audio voice is taken: this audio source stays silent", Ref<Object>(this));
        return;
    }
    system_ = &system;
    phase_ = VoicePhase::Idle;
    position_ = 0;
    // The voice has received none of the settings stored while unbound, so all are sent before
    // Play can be queued.
    SendClip();
    SendGain();
    set_pitch(pitch_);
    set_loop(loop_);
    SyncFrame();
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnEngineDisable() {
    if (!Bound()) return;
    auto& system = *system_;
    // The release number marks when the voice has let go of its clip and filters; both are held
    // until then.
    const uint64_t released = system.Release(binding_);
    system.FreeAfter(released, std::move(sent_));
    system.FreeAfter(released, std::move(filters_.chain));
    sent_.reset();
    filters_.chain.reset();
    // Clearing the binding makes later setters store only, until the next enable binds again.
    binding_ = {};
    system_ = nullptr;
    phase_ = VoicePhase::Idle;
    position_ = 0;
}

void AudioSource::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Behaviour::CopyFieldsFrom(source, remap);
    // Copies settings only. Voice, phase and position belong to the source that is playing, and
    // writing the fields directly sends no commands.
    if (const auto* from = dynamic_cast<const AudioSource*>(&source)) {
        clip_ = from->clip_;
        loop_ = from->loop_;
        volume_ = from->volume_;
        pitch_ = from->pitch_;
        mute_ = from->mute_;
        playOnAwake_ = from->playOnAwake_;
    }
}

} // namespace engine

// Registers the same six settings that CopyFieldsFrom copies; playback state is left out.
ENGINE_REGISTRATION {
    using engine::AudioSource;
    engine::Registration::Class<AudioSource>("engine.AudioSource")
        .Base<engine::Behaviour>()
        .StoredProperty("clip", &AudioSource::clip, &AudioSource::set_clip)
        .StoredProperty("playOnAwake", &AudioSource::playOnAwake, &AudioSource::set_playOnAwake)
        .StoredProperty("loop", &AudioSource::loop, &AudioSource::set_loop)
        .StoredProperty("mute", &AudioSource::mute, &AudioSource::set_mute)
        .StoredProperty("volume", &AudioSource::volume, &AudioSource::set_volume)
        .StoredProperty("pitch", &AudioSource::pitch, &AudioSource::set_pitch);
}
