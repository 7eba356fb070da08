#pragma once
// The voice of almost every sound: one audio source on its own object, one clip at a
// time with delay, trims, envelope fades and gap, a settings-wide fade level, random
// offsets, group volume and mute, and for continuous settings clip after clip.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/groups/SoundGroup.h"
#include "audio/sounds/SoundSettings.h"
#include "audio/voices/VoiceBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "framework/events/NoticeEventArgs.h"

namespace skarvel {

class SoundVoice : public VoiceBase {
public:
    /// The group name; also the group of the entry played on enable.
    std::string GroupName;
    /// The entry playing; also the entry played on enable.
    std::shared_ptr<ClipEntry> CurrentClip;
    /// Plays CurrentClip in GroupName when the component is enabled.
    bool PlayOnEnable = false;
    /// The settings playing; none for a single entry.
    std::shared_ptr<SoundSettings> CurrentSettings;
    /// The next draw is made even for settings that are not continuous.
    bool ForceFirstPick = false;
    /// A sound is in progress, delays and gaps included.
    bool Playing = false;
    /// A delay or gap is being waited out.
    bool Waiting = false;
    /// The settings-wide fade; tweened through the fade property.
    float FadeLevel = 1.0f;
    /// The per-clip fade; tweened through the envelope property.
    float Envelope = 1.0f;
    /// Game time at which the clip counts as over while capture pacing is on; else 0.
    float EndTime = 0.0f;

    void Play(const std::shared_ptr<SoundSettings>& settings, const std::shared_ptr<ClipPicker>& picker,
              float volumeScale, float pitchScale) override;
    void Play(const std::shared_ptr<SoundSettings>& settings, float volumeScale, float pitchScale) override;
    void PlayClip(const std::shared_ptr<ClipEntry>& entry, const std::string& groupName, float volumeScale,
                  float pitchScale) override;
    bool PlayNext() override;
    void Stop(bool immediate) override;
    void StopIfPlaying(const std::shared_ptr<SoundSettings>& settings, bool immediate) override;
    void StopIfPlaying(const std::shared_ptr<ClipEntry>& entry, bool immediate) override;
    bool IsPlaying() override { return Playing; }
    bool IsPlaying(const std::shared_ptr<SoundSettings>& settings) override;
    bool IsPlaying(const std::shared_ptr<ClipEntry>& entry) override;
    bool IsFinished() override;
    void FadeIn(float duration) override;
    void FadeOut(bool stopAfterwards, float duration) override;
    void Detach() override;
    std::shared_ptr<SoundSettings> Settings() override { return CurrentSettings; }
    std::shared_ptr<ClipEntry> Clip() override { return CurrentClip; }
    float VolumeScale() override { return volumeScale_; }
    float PitchScale() override { return pitchScale_; }

    void ApplyVolume() override;
    void ApplyPitch();
    void ApplyMute() override;

    /// Registers the fade and envelope properties once.
    static void RegisterTweenProperties();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool CanPlay();
    void Begin(float volumeScale, float pitchScale);
    void LookupGroup();
    void DrawOffsets();
    void StartSettingsFade();
    void PlayEntry(const std::shared_ptr<ClipEntry>& entry, bool loop);
    void StartSource(float offset, float fadeIn);
    void TweenLevel(const char* property, float duration, float to, bool stopAfterwards);
    void Finish(bool skipGap);
    void Reset(bool interrupted, bool stopped);
    engine::Routine ClipRoutine(int32_t token, float delay, float start, float end, float fadeIn, float fadeOut,
                                float duration);
    engine::Routine GapRoutine(int32_t token, float gap);
    void OnLoadStarting(const engine::Box&, const std::shared_ptr<NoticeEventArgs>&);
    void SubscribeLoadStart(bool add);

    engine::Ref<engine::AudioSource> source_;
    std::shared_ptr<ClipPicker> picker_;
    float volumeScale_ = 1.0f;
    float pitchScale_ = 1.0f;
    float volumeOffset_ = 0.0f;
    float pitchOffset_ = 0.0f;
    int32_t clipToken_ = 0;
    int32_t gapToken_ = 0;
};

} // namespace skarvel
