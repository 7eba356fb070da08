#pragma once
// One of the scheduled voice's two sources, with the clip scheduled on it and the
// audio-clock times of its start and of the following clip's start.

#include <memory>

#include "audio/scheduled/IVolumeEnvelope.h"
#include "audio/sounds/ClipEntry.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Ref.h"

namespace skarvel {

class ScheduledChannel {
public:
    engine::Ref<engine::AudioSource> Source;
    engine::Ref<IVolumeEnvelope> Fader;
    std::shared_ptr<ClipEntry> Entry;
    float VolumeOffset = 0.0f;
    float PitchOffset = 0.0f;
    /// The start was seen and the volume applied.
    bool Started = false;
    /// The entry's start trim in clip seconds.
    float StartTrim = 0.0f;
    /// Audio-clock start.
    double PlayAt = 0.0;
    /// Audio-clock time at which the following clip must start.
    double NextStart = 0.0;
};

} // namespace skarvel
