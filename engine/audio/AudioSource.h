#pragma once
// A voice in the scene: plays a clip into the mix, at once, after a delay or at a set
// point of the audio clock, to the sample. Its calls become commands to the audio
// thread; what it reports back (position, playing, the end) is read at each frame's end
// and whenever the source is asked.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMessages.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;

    /// The clip to play; a new clip stops the source.
    Ref<AudioClip> clip() const;
    void set_clip(const Ref<AudioClip>& value);
    /// Whether the clip starts over at its end.
    bool loop() const;
    void set_loop(bool value);
    /// Volume in [0, 1].
    float volume() const;
    void set_volume(float value);
    /// Playback speed and pitch in [0, 3], 1 as recorded.
    float pitch() const;
    void set_pitch(float value);
    /// Silences the source; it plays on.
    bool mute() const;
    void set_mute(bool value);
    /// Plays when the source becomes active and enabled.
    bool playOnAwake() const;
    void set_playOnAwake(bool value);

    /// Playing, or scheduled to start (not while paused).
    bool isPlaying() const;
    /// The playing position in seconds of the clip.
    float time() const;
    void set_time(float value);
    /// The playing position in sample frames of the clip.
    int32_t timeSamples() const;
    void set_timeSamples(int32_t value);

    /// Plays from the start at the next mixed block.
    void Play();
    /// Plays after delay samples of a 44.1 kHz clock.
    void Play(uint64_t delay);
    /// Plays after delay seconds.
    void PlayDelayed(float delay);
    /// Plays at a point of the audio clock (AudioSettings::dspTime), to the sample.
    void PlayScheduled(double time);
    /// Moves the start of a scheduled source.
    void SetScheduledStartTime(double time);
    /// Stops a playing or scheduled source at a point of the audio clock, to the sample.
    void SetScheduledEndTime(double time);
    /// Stops and goes back to the start.
    void Stop();
    /// Holds the position; UnPause goes on from it.
    void Pause();
    void UnPause();

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend class AudioSystem;

    bool Bound() const noexcept { return static_cast<bool>(binding_); }
    void SendVoice(AudioCommandKind kind, AudioCommand command = {});
    void SendClip();
    void SendGain();
    void StartAt(DspSample sample);
    void ApplyReport(const VoiceReport& report);
    void SyncFrame();
    const ClipSamples* SentSamples() const noexcept { return sent_.get(); }
    /// The bound system when there is one, else the runtime's, else null.
    AudioSystem* System() const noexcept { return system_ ? system_ : AudioSystem::Find(); }
    /// Brings the reports of the audio thread in.
    void SyncAudio() const;
    ClipPosition ToPosition(double frames) const;

    Ref<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;

    AudioSystem::Binding binding_;
    // The system of the binding: a source calls it many times a play, and the runtime's
    // search by type costs more than the call. The runtime keeps it beyond every source.
    AudioSystem* system_ = nullptr;
    std::shared_ptr<const ClipSamples> sent_;
    AudioSystem::FilterState filters_;
    uint64_t lastCommand_ = 0;
    VoicePhase phase_ = VoicePhase::Idle;
    ClipPosition position_ = 0;
};

} // namespace engine
