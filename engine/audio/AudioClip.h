#pragma once
// A sound asset: interleaved float samples with a rate and a channel count, loaded
// from a WAV, FLAC or OGG file of the content folder or made by code (Create).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/ClipSamples.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class AudioClip final : public Object {
public:
    /// A clip named name holding samples.
    AudioClip(std::string name, std::shared_ptr<const ClipSamples> samples);

    /// A silent clip of lengthSamples frames that the engine keeps; ArgumentError for sizes out of range.
    static Ref<AudioClip> Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                                 bool stream);
    /// Decodes a sound file's bytes; SceneFileError naming contentPath when they are not a sound it reads.
    static std::shared_ptr<AudioClip> Decode(std::string_view contentPath, std::string_view bytes);

    /// Length in seconds.
    float length() const;
    /// Sample frames per second.
    int32_t frequency() const;
    /// Length in sample frames.
    int32_t samples() const;
    int32_t channels() const;

    /// Copies interleaved samples from frame offsetSamples on, wrapping to the start; false when the clip is empty.
    bool GetData(std::span<float> data, int32_t offsetSamples) const;
    /// Writes interleaved samples from frame offsetSamples on, wrapping to the start; false when the clip is empty.
    bool SetData(std::span<const float> data, int32_t offsetSamples);

    /// The current samples, shared with the mixer.
    const std::shared_ptr<const ClipSamples>& Samples() const noexcept { return samples_; }
    std::string TypeName() const override { return "AudioClip"; }

private:
    std::shared_ptr<const ClipSamples> samples_;
};

} // namespace engine
