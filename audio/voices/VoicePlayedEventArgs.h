#pragma once
// One clip a voice started, with the caller's scales.

#include <memory>

#include "audio/sounds/ClipEntry.h"
#include "engine/lang/EventArgs.h"

namespace skarvel {

class SoundSettings;

class VoicePlayedEventArgs : public engine::EventArgs {
public:
    VoicePlayedEventArgs(std::shared_ptr<SoundSettings> settings, std::shared_ptr<ClipEntry> clip, float volume,
                         float pitch)
        : Settings(std::move(settings)), Clip(std::move(clip)), Volume(volume), Pitch(pitch) {}

    /// None for a single clip played without settings.
    std::shared_ptr<SoundSettings> Settings;
    std::shared_ptr<ClipEntry> Clip;
    /// The voice's volume scale.
    float Volume = 1.0f;
    /// The voice's pitch scale.
    float Pitch = 1.0f;
};

} // namespace skarvel
