#pragma once
// A voice that plays a sound's clips back to back on the sample-accurate audio clock:
// two sources take turns, each next clip is scheduled exactly where the current one
// ends, and an optional beat grid aligns the first start. It raises no played event
// and, unlike the simple voice, is not stopped on disable.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/groups/SoundGroup.h"
#include "audio/scheduled/ScheduledChannel.h"
#include "audio/sounds/SoundSettings.h"
#include "audio/voices/VoiceBase.h"
#include "framework/events/NoticeEventArgs.h"

namespace skarvel {

class ScheduledVoice : public VoiceBase {
public:
    /// Lead time the mixer needs before a scheduled start, in seconds.
    static constexpr double MinimumLead = 1.0;

    /// A sound is in progress.
    bool Playing = false;
    std::shared_ptr<SoundSettings> CurrentSettings;
    /// The next draw is made even for settings that are not continuous.
    bool ForceFirstPick = false;
    /// The settings-wide fade; tweened through the fade property.
    float FadeLevel = 1.0f;

    void Play(const std::shared_ptr<SoundSettings>& settings, const std::shared_ptr<ClipPicker>& picker,
              float volumeScale, float pitchScale) override;
    void Play(const std::shared_ptr<SoundSettings>& settings, float volumeScale, float pitchScale) override;
    void PlayClip(const std::shared_ptr<ClipEntry>& entry, const std::string& groupName, float volumeScale,
                  float pitchScale) override;
    /// Not supported by this voice: raises NotImplementedError.
    bool PlayNext() override;
    void Stop(bool immediate) override;
    void StopIfPlaying(const std::shared_ptr<SoundSettings>& settings, bool immediate) override;
    void StopIfPlaying(const std::shared_ptr<ClipEntry>& entry, bool immediate) override;
    bool IsPlaying() override { return Playing; }
    bool IsPlaying(const std::shared_ptr<SoundSettings>& settings) override;
    bool IsPlaying(const std::shared_ptr<ClipEntry>& entry) override;
    void FadeIn(float duration) override;
    void FadeOut(bool stopAfterwards, float duration) override;
    void Detach() override;
    std::shared_ptr<SoundSettings> Settings() override { return CurrentSettings; }
    /// The current channel's entry.
    std::shared_ptr<ClipEntry> Clip() override { return Current().Entry; }
    float VolumeScale() override { return volumeScale_; }
    float PitchScale() override { return pitchScale_; }

    /// The two channels; the current one plays (or played) the current clip.
    const std::array<ScheduledChannel, 2>& Channels() const { return channels_; }
    int32_t CurrentIndex() const { return current_; }

    void ApplyVolume() override;
    void ApplyPitch();
    void ApplyMute() override;

    /// Registers the fade property once.
    static void RegisterTweenProperties();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ScheduledChannel& Current() { return channels_[static_cast<size_t>(current_)]; }
    ScheduledChannel& Next() { return channels_[static_cast<size_t>((current_ + 1) % 2)]; }
    bool CanPlay();
    void PlayCore(const std::shared_ptr<SoundSettings>& settings, const std::shared_ptr<ClipEntry>& entry,
                  const std::shared_ptr<ClipPicker>& picker, const std::string& groupName, float volumeScale,
                  float pitchScale);
    bool PickNext();
    bool Advance();
    /// start < 0: as soon as the lead time allows, on the beat grid when the settings have one.
    void ScheduleChannel(ScheduledChannel& channel, const std::shared_ptr<ClipEntry>& entry, double start);
    void ApplyVolume(ScheduledChannel& channel);
    void ApplyPitch(ScheduledChannel& channel);
    void StopAll(bool interrupted, bool stopped);
    void OnLoadStarting(const engine::Box&, const std::shared_ptr<NoticeEventArgs>&);
    void SubscribeLoadStart(bool add);

    std::array<ScheduledChannel, 2> channels_;
    int32_t current_ = 0;
    std::shared_ptr<ClipEntry> pending_;
    std::shared_ptr<ClipPicker> picker_;
    float volumeScale_ = 1.0f;
    float pitchScale_ = 1.0f;
};

} // namespace skarvel
