#pragma once
// One named channel of long sounds: a current track and at most one queued track; a
// track plays for at least its minimum duration (unscaled time) before a replacement
// or stop takes effect. The players live on one holder object that survives loads.

#include <memory>
#include <string>

#include "audio/tracks/TrackEntry.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class TrackPlayer : public engine::MonoBehaviour {
public:
    std::string ChannelName;

    /// The channel's player, made on the holder (made itself when missing) on first use.
    static engine::Ref<TrackPlayer> GetChannel(const std::string& name);

    /// Plays settings for owner (none: the player itself), after the current track's minimum duration.
    void Play(const engine::Ref<engine::Component>& owner, const std::shared_ptr<SoundSettings>& settings,
              float minDuration);
    /// Stops the matching current track (fade > 0: over fade seconds) or drops the matching queued one.
    void Stop(const engine::Ref<engine::Component>& owner, const std::shared_ptr<SoundSettings>& settings, float fade);
    /// The current or the queued track matches; an owner of none is compared as none.
    bool IsPlaying(const engine::Ref<engine::Component>& owner, const std::shared_ptr<SoundSettings>& settings) const;

    const std::shared_ptr<TrackEntry>& Current() const { return current_; }
    const std::shared_ptr<TrackEntry>& Queued() const { return queued_; }

    void Update() override;

private:
    engine::Ref<engine::Component> OwnerOrSelf(const engine::Ref<engine::Component>& owner);
    void StartEntry(const std::shared_ptr<TrackEntry>& entry);
    void StopCurrent(float fade);
    // The current track is over: the queued one (if any) takes its place.
    void StartQueued();
    void OnVoiceEnded(const engine::Ref<IVoice>& voice);

    std::shared_ptr<TrackEntry> current_;
    std::shared_ptr<TrackEntry> queued_;
    float pendingStopFade_ = -1.0f;
};

} // namespace skarvel
