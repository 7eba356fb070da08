/*
 * Makes sound clips and copies interleaved samples in and out of them, turning frame offsets into
 * sample indices and wrapping at the clip's end. The sample block is shared and treated as
 * immutable once a clip holds it: a write builds a changed copy and swaps the pointer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/lang/Exceptions.h"
#include "engine/object/AssetStore.h"
#include "engine/reflection/Registration.h"

namespace engine {

namespace {

// Copies count samples between a clip and a buffer, starting at sample index start and
// wrapping at the clip's end, as the engine does for reads and writes past it.
template <class Copy>
void Wrapped(size_t total, size_t start, size_t count, Copy&& copy) {
    // With total 10, start 8 and count 5 the calls are copy(8, 0, 2) and then copy(0, 2, 3). The
    // total must not be 0, as the modulo would divide by it; both callers return early for an
    // empty clip. A count above the total goes round again, so in a write the later samples
    // replace the earlier ones.
    size_t done = 0;
    size_t at = start % total;
    while (done < count) {
        const size_t run = std::min(count - done, total - at);
        copy(at, done, run);
        done += run;
        at = 0;
    }
}

} // namespace

// The samples must not be null, since the accessors dereference them unchecked.
AudioClip::AudioClip(std::string name, std::shared_ptr<const ClipSamples> samples)
    : Object(std::move(name)), samples_(std::move(samples)) {}

Ref<AudioClip> AudioClip::Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                                 bool stream) {
    (void)stream;  // every clip is held in memory
    if (lengthSamples <= 0) throw ArgumentOutOfRangeError("lengthSamples", "Length of created clip must be larger than 0");
    if (channels <= 0) throw ArgumentOutOfRangeError("channels", "Number of channels in created clip must be greater than 0");
    if (frequency <= 0) throw ArgumentOutOfRangeError("frequency", "Frequency in created clip must be greater than 0");
    auto samples = std::make_shared<ClipSamples>();
    // Widened before multiplying so that large frame and channel counts do not overflow 32 bits.
    samples->data.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    samples->channels = channels;
    samples->frequency = frequency;
    samples->frames = lengthSamples;
    return AssetStore::Create<AudioClip>(std::move(name), std::move(samples));
}

float AudioClip::length() const {
    ThrowIfDead();
    // Divides as double because both operands are whole numbers: 22050 frames at 44100 give 0.5,
    // not 0.
    return static_cast<float>(static_cast<double>(samples_->frames) / samples_->frequency);
}

int32_t AudioClip::frequency() const {
    ThrowIfDead();
    return samples_->frequency;
}

int32_t AudioClip::samples() const {
    ThrowIfDead();
    return samples_->frames;
}

int32_t AudioClip::channels() const {
    ThrowIfDead();
    return samples_->channels;
}

bool AudioClip::GetData(std::span<float> data, int32_t offsetSamples) const {
    ThrowIfDead();
    if (offsetSamples < 0) throw ArgumentOutOfRangeError("offsetSamples", "Offset must not be negative");
    const auto& source = samples_->data;
    if (source.empty()) return false;
    // Offsets count frames and the buffer counts single samples, so frame 3 of a stereo clip
    // starts at index 6.
    Wrapped(source.size(), static_cast<size_t>(offsetSamples) * samples_->channels, data.size(),
            [&](size_t at, size_t done, size_t run) { std::copy_n(source.begin() + at, run, data.begin() + done); });
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int32_t offsetSamples) {
    ThrowIfDead();
    if (offsetSamples < 0) throw ArgumentOutOfRangeError("offsetSamples", "Offset must not be negative");
    if (samples_->data.empty()) return false;
    // The mixer may be reading the current samples: write a copy and share that.
    auto changed = std::make_shared<ClipSamples>(*samples_);
    Wrapped(changed->data.size(), static_cast<size_t>(offsetSamples) * changed->channels, data.size(),
            [&](size_t at, size_t done, size_t run) { std::copy_n(data.begin() + done, run, changed->data.begin() + at); });
    // Whoever still holds the old block keeps it alive and unchanged. Each call copies the whole
    // clip, so one large write is cheaper than many small ones.
    samples_ = std::move(changed);
    return true;
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::AudioClip>("engine.AudioClip").Base<engine::Object>();
}
