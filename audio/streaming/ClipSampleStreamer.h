#pragma once
// Feeds the samples of two clips, one after the other and endlessly, into its
// object's audio output. The frame update fills a lock-free ring; the audio thread
// only moves samples out of it, zero-fills what is missing and counts the shortfall,
// which the next frame update reports.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/containers/RingBuffer.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/scene/MonoBehaviour.h"

namespace skarvel {

class ClipSampleStreamer : public engine::MonoBehaviour {
public:
    /// Interleaved stereo, at least ChunkSize samples each.
    engine::Ref<engine::AudioClip> ClipA;
    engine::Ref<engine::AudioClip> ClipB;
    /// Slots of the ring, in samples.
    int32_t Capacity = 16384;
    /// Samples read from a clip at a time.
    int32_t ChunkSize = 2048;

    /// The next sample to stream, an index into both clips one after the other; kept below their total.
    int64_t ReadPosition() const { return readPosition_; }
    /// Moves the next sample to position, reduced to the clips' total.
    void set_ReadPosition(int64_t position);
    /// Blocks the audio thread found short since the last frame update.
    int32_t PendingUnderruns() const { return underruns_.load(std::memory_order_relaxed); }

    void Start() override;
    void Update() override;
    void OnAudioFilterRead(std::span<float> data, int32_t channels) override;

private:
    static constexpr int32_t kChannels = 2;

    bool CanStream() const;
    int64_t TotalSamples() const;
    void Fill();

    std::unique_ptr<RingBuffer<float>> ring_;
    std::vector<float> chunk_;
    int64_t readPosition_ = 0;
    // Set with release once the ring exists, so the audio thread sees it whole.
    std::atomic<RingBuffer<float>*> published_{nullptr};
    std::atomic<int32_t> underruns_{0};
};

} // namespace skarvel
