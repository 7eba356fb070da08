#pragma once
// Per-clip volume shaping on a scheduled source: fades timed on the audio clock.

namespace skarvel {

class IVolumeEnvelope {
public:
    virtual ~IVolumeEnvelope() = default;
    /// Fades in from start (audio clock) over fadeIn seconds and out to end over fadeOut.
    virtual void Schedule(double start, double fadeIn, double end, double fadeOut) = 0;
    /// Ends a running fade where it is.
    virtual void StopFade() = 0;
    /// The base volume and the settings-wide fade level the envelope multiplies.
    virtual void SetVolume(float volume, float fade) = 0;
};

} // namespace skarvel
