#pragma once
// Sound tests: a fresh runtime with clips and settings built in code.

#include <memory>
#include <string>

#include "audio/sounds/SoundSettings.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/EngineTest.h"

namespace skarvel::testing {

class SoundTest : public engine::testing::EngineTest {
protected:
    /// A silent clip of frames samples at 48 kHz.
    static engine::Ref<engine::AudioClip> Clip(const std::string& name, int32_t frames = 4800) {
        return engine::AudioClip::Create(name, frames, 1, 48000, false);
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
