#pragma once
// One track of a channel: who asked for it, what it plays, how long it must play
// before a replacement or stop takes effect, and the voice that plays it.

#include <memory>

#include "audio/sounds/SoundSettings.h"
#include "audio/voices/IVoice.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

namespace skarvel {

class TrackEntry {
public:
    TrackEntry(engine::Ref<engine::Component> owner, std::shared_ptr<SoundSettings> settings, float minDuration)
        : Owner(std::move(owner)), Settings(std::move(settings)), MinDuration(minDuration) {}

    /// The requester; the player itself for tracks without owner.
    engine::Ref<engine::Component> Owner;
    std::shared_ptr<SoundSettings> Settings;
    /// Seconds of unscaled time the track plays before a replacement or stop takes effect.
    float MinDuration = 0.0f;
    /// Unscaled time of the start.
    float StartTime = 0.0f;
    /// Unscaled time at which a deferred stop is due; 0 for none.
    float StopAt = 0.0f;
    engine::Ref<IVoice> Voice;

    /// The same owner object and the same settings object.
    bool Matches(const engine::Ref<engine::Component>& owner, const std::shared_ptr<SoundSettings>& settings) const {
        return Owner == owner && Settings == settings;
    }
};

} // namespace skarvel
