#pragma once
// Plays its object's sound as the one track of the triggers' channel when enabled or
// when the player enters it, and stops that track when a level load is announced.

#include <memory>

#include "audio/sounds/SoundSettings.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "framework/events/NoticeEventArgs.h"

namespace skarvel {

class TrackTrigger : public engine::MonoBehaviour {
public:
    /// Load notices of this kind (a respawn) leave the track playing.
    static constexpr int32_t RespawnKind = 6;
    /// Frames an enable waits without a delay, so the scene has settled.
    static constexpr int32_t EnableFrames = 10;

    bool PlayOnEnable = true;
    bool StopOnLoad = true;
    /// Seconds of game time before the track is applied; 0 waits EnableFrames frames after an enable.
    float Delay = 0.0f;

    /// Settings with no clips: nothing plays.
    static const std::shared_ptr<SoundSettings>& EmptySettings();
    /// The triggers' track; the empty settings when none.
    static const std::shared_ptr<SoundSettings>& CurrentSettings();
    /// The triggers' track plays (or waits) on their channel.
    static bool IsTrackPlaying();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;

private:
    std::shared_ptr<SoundSettings> OwnSettings();
    engine::Routine ApplyRoutine(bool fromEnable);
    void Apply();
    void OnLoadAnnounced(const engine::Box&, const std::shared_ptr<NoticeEventArgs>& notice);
    void SubscribeLoadAnnounced(bool add);
};

} // namespace skarvel
