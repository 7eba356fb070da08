#pragma once
// Where the mixed output goes on a machine without a sound card: the audio thread
// writes each block into a lock-free ring that tests and the WAV capture read on the
// main thread. What does not fit while nobody reads is dropped (and counted).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <boost/lockfree/spsc_queue.hpp>

namespace engine {

class AudioSink {
public:
    /// A ring of capacity interleaved samples.
    explicit AudioSink(size_t capacity);

    // ---- audio thread ----
    /// Keeps a mixed block; never blocks.
    void Write(const float* samples, size_t count) noexcept;

    // ---- main thread ----
    /// Takes up to out.size() samples, oldest first; returns how many.
    size_t Read(std::span<float> out);
    /// Takes every sample kept so far.
    std::vector<float> ReadAll();
    /// The largest absolute sample written since the last ResetPeak.
    float Peak() const noexcept { return peak_.load(std::memory_order_relaxed); }
    void ResetPeak() noexcept { peak_.store(0.0f, std::memory_order_relaxed); }
    /// Samples dropped because the ring was full.
    uint64_t Dropped() const noexcept { return dropped_.load(std::memory_order_relaxed); }

private:
    boost::lockfree::spsc_queue<float> ring_;
    std::atomic<float> peak_{0.0f};
    std::atomic<uint64_t> dropped_{0};
};

} // namespace engine
