#pragma once
// The envelope of one scheduled source: waits on the audio clock, then tweens its
// envelope in and out; the source's volume is volume x curve(envelope x fade).

#include <cstdint>

#include "audio/scheduled/IVolumeEnvelope.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class VolumeFader : public engine::MonoBehaviour, public IVolumeEnvelope {
public:
    float Volume = 1.0f;
    float Fade = 1.0f;
    /// Tweened through the fade property.
    float Envelope = 1.0f;

    void Schedule(double start, double fadeIn, double end, double fadeOut) override;
    void StopFade() override;
    void SetVolume(float volume, float fade) override;

    /// Registers the envelope property once.
    static void RegisterTweenProperties();

    void Awake() override;

private:
    void Apply();
    void TweenEnvelope(double duration, float to);
    engine::Routine EnvelopeRoutine(int32_t token);

    double fadeIn_ = 0.0;
    double fadeOut_ = 0.0;
    double start_ = 0.0;
    double end_ = 0.0;
    engine::Ref<engine::AudioSource> source_;
    int32_t token_ = 0;
};

} // namespace skarvel
