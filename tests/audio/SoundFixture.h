#pragma once
// Sound tests: a fresh runtime with clips and settings built in code.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <vector>

#include "audio/sounds/SoundSettings.h"
#include "audio/voices/SoundVoice.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

class SoundTest : public engine::testing::EngineTest {
protected:
    /// A silent clip of frames samples at 48 kHz.
    static engine::Ref<engine::AudioClip> Clip(const std::string& name, int32_t frames = 4800) {
        return engine::AudioClip::Create(name, frames, 1, 48000, false);
    }
    /// A clip of seconds at 48 kHz holding a constant 0.5.
    static engine::Ref<engine::AudioClip> Tone(const std::string& name, float seconds) {
        const auto frames = static_cast<int32_t>(seconds * 48000.0f);
        auto clip = engine::AudioClip::Create(name, frames, 1, 48000, false);
        clip->SetData(std::vector<float>(static_cast<size_t>(frames), 0.5f), 0);
        return clip;
    }
    /// An entry of a tone clip.
    static std::shared_ptr<ClipEntry> ToneEntry(const std::string& name, float seconds) {
        auto entry = std::make_shared<ClipEntry>();
        entry->Clip = Tone(name, seconds);
        return entry;
    }
    /// A voice like the pool's default: a source that does not play on wake, and a SoundVoice.
    engine::Ref<SoundVoice> MakeVoice(const std::string& name = "Voice") {
        auto object = Make(name);
        object->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
        return object->AddComponent<SoundVoice>();
    }
    /// The peak of everything mixed since the last call.
    static float MixedPeak() {
        float peak = 0.0f;
        for (float sample : engine::AudioSystem::Get().Sink().ReadAll()) peak = std::max(peak, std::abs(sample));
        return peak;
    }
    /// An entry of a new clip with a weight.
    static std::shared_ptr<ClipEntry> Entry(const std::string& name, float weight = 1.0f) {
        auto entry = std::make_shared<ClipEntry>();
        entry->Clip = Clip(name);
        entry->Weight = weight;
        return entry;
    }
    /// Settings over entries.
    static std::shared_ptr<SoundSettings> Settings(ClipList clips, int32_t mode = 0, bool continuous = false) {
        auto settings = std::make_shared<SoundSettings>();
        settings->Clips = std::move(clips);
        settings->Mode = mode;
        settings->Continuous = continuous;
        return settings;
    }
};

} // namespace skarvel::testing
