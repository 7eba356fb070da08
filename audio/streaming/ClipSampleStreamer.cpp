/*
 * Streams two stereo clips in a loop through a ring with one writer and one reader. Start checks
 * the clips, allocates and fills the ring and only then publishes it to the audio callback; Update
 * tops it up each frame. If the check fails, the ring is neither created nor published, which
 * keeps Update and the callback idle. The read position belongs to the frame side; the audio side
 * shares only the ring and the underrun counter.
 */
#include "audio/streaming/ClipSampleStreamer.h"

#include <algorithm>

#include "audio/CaptureTexts.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

namespace {
int64_t SampleCount(const engine::Ref<engine::AudioClip>& clip) {
    return static_cast<int64_t>(clip->samples()) * clip->channels();
}
} // namespace

bool ClipSampleStreamer::CanStream() const {
    // A chunk must fit inside each clip (it is read so that it ends at the clip's end) and
    // the samples are copied as they are, so the clips must be stereo like the output.
    if (ChunkSize <= 0 || ChunkSize % kChannels != 0) return false;
    for (const auto& clip : {ClipA, ClipB})
        if (!clip || clip->channels() != kChannels || SampleCount(clip) < ChunkSize) return false;
    return true;
}

int64_t ClipSampleStreamer::TotalSamples() const { return SampleCount(ClipA) + SampleCount(ClipB); }

void ClipSampleStreamer::set_ReadPosition(int64_t position) {
    const int64_t total = ClipA && ClipB ? TotalSamples() : 0;
    // The remainder of a negative position is negative or zero in C++, so total is added before
    // reducing again: with a total of 10000, -2 becomes 9998. Without both clips the position
    // falls back to 0.
    readPosition_ = total > 0 ? (position % total + total) % total : 0;
}

void ClipSampleStreamer::Start() {
    if (!CanStream()) {
        LOG_WARN(engine::Ref<ClipSampleStreamer>(this), CaptureTexts::StreamerRefused, ChunkSize);
        return;
    }
    ring_ = std::make_unique<RingBuffer<float>>(Capacity);
    chunk_.assign(static_cast<size_t>(ChunkSize), 0.0f);
    set_ReadPosition(readPosition_);
    Fill();
    published_.store(ring_.get(), std::memory_order_release);
}

void ClipSampleStreamer::Update() {
    if (!ring_) return;
    // The exchange reads and clears in one step, so an underrun counted meanwhile is kept for the
    // next frame.
    if (const int32_t shortfalls = underruns_.exchange(0, std::memory_order_relaxed); shortfalls > 0)
        LOG_WARN(engine::Ref<ClipSampleStreamer>(this), CaptureTexts::StreamerUnderrun, shortfalls);
    Fill();
}

void ClipSampleStreamer::Fill() {
    const int64_t lengthA = SampleCount(ClipA);
    const int64_t total = TotalSamples();
    while (ring_->Free() > ChunkSize) {
        int64_t offset = readPosition_;
        const bool inA = offset < lengthA;
        const engine::Ref<engine::AudioClip>& clip = inA ? ClipA : ClipB;
        if (!inA) offset -= lengthA;
        // A chunk that would run past the clip's end is read so that it ends there; its first
        // skip samples are already in the ring.
        const int64_t length = SampleCount(clip);
        // With a clip of 5000 samples, a chunk of 2048 and offset 4096, skip is 1144: the read
        // starts at 2952 and the last 904 samples are written, which brings the position to the
        // clip's end. The length check in CanStream keeps offset - skip from going below 0.
        const int64_t skip = std::max<int64_t>(0, offset + ChunkSize - length);
        offset -= skip;
        clip->GetData(chunk_, static_cast<int32_t>(offset / kChannels));
        const auto fresh = static_cast<int32_t>(ChunkSize - skip);
        ring_->Write(chunk_, static_cast<int32_t>(skip), fresh);
        readPosition_ = (readPosition_ + fresh) % total;
    }
}

void ClipSampleStreamer::OnAudioFilterRead(std::span<float> data, int32_t) {
    RingBuffer<float>* ring = published_.load(std::memory_order_acquire);
    if (!ring || !engine::Application::isPlaying()) return;
    const auto read = static_cast<size_t>(ring->Read(data));
    if (read == data.size()) return;
    std::fill(data.begin() + static_cast<std::ptrdiff_t>(read), data.end(), 0.0f);
    underruns_.fetch_add(1, std::memory_order_relaxed);
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ClipSampleStreamer;
    engine::Registration::Class<ClipSampleStreamer>("skarvel.ClipSampleStreamer")
        .Base<engine::MonoBehaviour>()
        .Field("ClipA", &ClipSampleStreamer::ClipA)
        .Field("ClipB", &ClipSampleStreamer::ClipB)
        .Field("Capacity", &ClipSampleStreamer::Capacity)
        .Field("ChunkSize", &ClipSampleStreamer::ChunkSize);
}
