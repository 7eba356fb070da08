/*
 * Shapes one source's volume with an envelope that rises at a clip's start and falls towards its
 * end. Schedule stores the times and starts a routine, which waits for each fade's moment and
 * hands the fade to a tween. Each tween step ends in Apply, which joins the envelope with the
 * volume and fade level given to SetVolume.
 */
#include "audio/scheduled/VolumeFader.h"

#include <string>

#include "audio/AudioTexts.h"
#include "audio/scheduled/ScheduledFade.h"
#include "audio/voices/VoiceBase.h"
#include "core/routines/CoroutineUtil.h"
#include "engine/audio/AudioSettings.h"
#include "engine/reflection/Registration.h"
#include "tween/host/Tweens.h"
#include "tween/property/PropertyRegistry.h"

namespace skarvel {

using engine::Ref;

void VolumeFader::RegisterTweenProperties() {
    if (!PropertyRegistry::Find<VolumeFader, float>(AudioTexts::FadeProperty).IsNull()) return;
    PropertyRegistry::Register<VolumeFader, float>(
        AudioTexts::FadeProperty, ValueGetter<VolumeFader, float>::FromFunction([](VolumeFader& f) { return f.Envelope; }),
        ValueSetter<VolumeFader, float>::FromFunction([](VolumeFader& f, const float& x) { f.Envelope = x; }));
}

void VolumeFader::Awake() {
    RegisterTweenProperties();
    source_ = GetComponent<engine::AudioSource>();
}

void VolumeFader::Schedule(double start, double fadeIn, double end, double fadeOut) {
    start_ = start;
    fadeIn_ = fadeIn;
    end_ = end;
    fadeOut_ = fadeOut;
    // A routine still waiting from an earlier Schedule holds the old number and quits when it
    // wakes, so it cannot fade the new clip.
    ++token_;
    if (fadeIn + fadeOut > 0.0) {
        Envelope = 0.0f;
        Apply();
        StartCoroutine(EnvelopeRoutine(token_));
    } else {
        Envelope = 1.0f;
        Apply();
    }
}

engine::Routine VolumeFader::EnvelopeRoutine(int32_t token) {
    // The waits are game seconds measured off the audio clock.
    if (fadeIn_ > 0.0) {
        if (const double ahead = start_ - engine::AudioSettings::dspTime(); ahead > 0.0) {
            co_yield CoroutineUtil::WaitForSeconds(static_cast<float>(ahead));
            if (token != token_) co_return;
        }
        TweenEnvelope(fadeIn_, 1.0f);
    } else {
        // With a fade-out alone, this lifts the zero that Schedule set.
        Envelope = 1.0f;
        Apply();
    }
    if (fadeOut_ > 0.0) {
        const double fadeStart = end_ - fadeOut_;
        // The clock is read afresh here, while the fade-in tween may still run. With an end of 30,
        // a fade-out of 2 and the clock at 21, the wait is 28 - 21 = 7 s; a moment already past
        // starts the fade at once.
        if (const double ahead = fadeStart - engine::AudioSettings::dspTime(); ahead > 0.0) {
            co_yield CoroutineUtil::WaitForSeconds(static_cast<float>(ahead));
            if (token != token_) co_return;
        }
        TweenEnvelope(fadeOut_, 0.0f);
    }
}

void VolumeFader::TweenEnvelope(double duration, float to) {
    StartScheduledFade<VolumeFader, &VolumeFader::Apply>(Ref<VolumeFader>(this), static_cast<float>(duration), to);
}

void VolumeFader::StopFade() { Tweens::Kill(engine::Box(Ref<VolumeFader>(this)), std::string(AudioTexts::FadeProperty)); }

void VolumeFader::SetVolume(float volume, float fade) {
    Volume = volume;
    Fade = fade;
    Apply();
}

void VolumeFader::Apply() {
    // Volume stays outside the curve, so a volume of 0 silences the source whatever the envelope
    // holds.
    if (source_) source_->set_volume(Volume * VoiceBase::VolumeCurve(Envelope * Fade));
}

} // namespace skarvel

ENGINE_REGISTRATION {
    engine::Registration::Interface<skarvel::IVolumeEnvelope>("skarvel.IVolumeEnvelope");
    engine::Registration::Class<skarvel::VolumeFader>("skarvel.VolumeFader")
        .Base<engine::MonoBehaviour>()
        .Base<skarvel::IVolumeEnvelope>();
}
