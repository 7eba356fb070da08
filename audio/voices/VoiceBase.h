#pragma once
// The common part of the voices: naming, placing, cloning, the group they follow, the
// one-shot ended event, the shared played event and the volume curve every fade passes through.

#include <memory>
#include <string>
#include <vector>

#include "audio/voices/IVoice.h"
#include "audio/voices/VoicePlayedEventArgs.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

/// A played handler: the voice (boxed) and the clip it started.
using VoicePlayedHandler = engine::EventHandler<VoicePlayedEventArgs>;

class VoiceBase : public engine::MonoBehaviour, public IVoice {
public:
    engine::Ref<engine::MonoBehaviour> Component() override { return engine::Ref<engine::MonoBehaviour>(this); }
    std::string Name() override { return name(); }
    void set_Name(const std::string& value) override { set_name(value); }
    /// The voice ignores load-start notices; cleared whenever it ends.
    bool Persistent() override { return persistent_; }
    void set_Persistent(bool value) override { persistent_ = value; }
    engine::Ref<IVoice> Clone() override;
    void Attach(const engine::Ref<engine::Transform>& parent) override;
    void Attach(const engine::Ref<engine::Transform>& parent, const engine::Vector3& localPosition) override;
    void SetPosition(const engine::Vector3& position) override;
    void SetActive(bool value) override;
    void add_Ended(const VoiceEndedHandler& handler) override { ended_.push_back(handler); }
    void remove_Ended(const VoiceEndedHandler& handler) override;
    bool IsFinished() override { return false; }

    /// The template ReturnToPool files the voice under.
    engine::Ref<VoiceBase> PoolTemplate;
    /// An ended handler: hands the voice back to the pool under PoolTemplate.
    void ReturnToPool(const engine::Box& sender, const std::shared_ptr<VoiceEndedEventArgs>& args);

    /// Every clip any voice starts.
    static void add_VoicePlayed(const VoicePlayedHandler& handler);
    static void remove_VoicePlayed(const VoicePlayedHandler& handler);
    static void RaisePlayed(const engine::Ref<VoiceBase>& sender, const std::shared_ptr<SoundSettings>& settings,
                            const std::shared_ptr<ClipEntry>& clip, float volume, float pitch);

    /// A linear fade level in [0, 1] as an amplitude: exponential from about -50 dB, linear to 0 below 0.1.
    static float VolumeCurve(float x);

    engine::Ref<SoundGroup> Group() override { return group_; }
    /// Brings the group's volume and mute to what is playing.
    virtual void ApplyVolume() = 0;
    virtual void ApplyMute() = 0;

protected:
    /// Calls the ended handlers once and forgets them.
    void RaiseEnded(bool interrupted, bool stopped);
    /// Follows group's volume and mute changes from now on (none: follows no group).
    void SetGroup(const engine::Ref<SoundGroup>& group);

    engine::Ref<SoundGroup> group_;

private:
    void OnGroupVolumeChanged(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { ApplyVolume(); }
    void OnGroupMuteChanged(const engine::Box&, const std::shared_ptr<engine::EventArgs>&) { ApplyMute(); }

    bool persistent_ = false;
    std::vector<VoiceEndedHandler> ended_;
};

} // namespace skarvel
