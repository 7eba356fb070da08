#pragma once
// Audio tests: a runtime whose stepped frames hand the mixer their samples, clips made
// in code, and the mixed output read back from the sink.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

/// A clip whose frame i holds sample(i) on every channel.
inline Ref<AudioClip> MakeClip(int32_t frames, int32_t frequency, const std::function<float(int32_t)>& sample,
                               int32_t channels = 1) {
    auto clip = AudioClip::Create("generated", frames, channels, frequency, false);
    std::vector<float> data(static_cast<size_t>(frames) * channels);
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c) data[static_cast<size_t>(i) * channels + c] = sample(i);
    clip->SetData(data, 0);
    return clip;
}

/// A 440 Hz sine.
inline Ref<AudioClip> SineClip(int32_t frames, int32_t frequency = 48000) {
    return MakeClip(frames, frequency, [=](int32_t i) {
        return static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * i / frequency));
    });
}

/// One channel of interleaved stereo output.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

class AudioTest : public EngineTest {
protected:
    /// A source on a new object, not playing on awake.
    Ref<AudioSource> MakeSource(const Ref<AudioClip>& clip, const std::string& name = "Voice") {
        auto source = Make(name)->AddComponent<AudioSource>();
        source->set_playOnAwake(false);
        source->set_clip(clip);
        return source;
    }
    /// Everything mixed since the last call, interleaved stereo.
    std::vector<float> Output() { return AudioSystem::Get().Sink().ReadAll(); }
    /// Frames of output that the stepped clock hands the mixer per frame.
    void SetFrameSamples(int samples) { runtime().time().frameTime = samples / 48000.0; }
};

} // namespace engine::testing
