/*
 * Measures each block's peak, then pushes what fits into the ring and counts the rest as dropped,
 * so the peak includes dropped samples.
 */
#include "engine/audio/AudioSink.h"

#include <cmath>

namespace engine {

AudioSink::AudioSink(size_t capacity) : ring_(capacity) {}

void AudioSink::Write(const float* samples, size_t count) noexcept {
    float peak = peak_.load(std::memory_order_relaxed);
    float blockPeak = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float level = std::fabs(samples[i]);
        blockPeak = level > blockPeak ? level : blockPeak;
    }
    // A failed exchange reloads peak, so the loop ends once the stored value is at least this
    // block's.
    while (blockPeak > peak && !peak_.compare_exchange_weak(peak, blockPeak, std::memory_order_relaxed)) {
    }
    const size_t kept = ring_.push(samples, count);
    if (kept < count) dropped_.fetch_add(count - kept, std::memory_order_relaxed);
}

size_t AudioSink::Read(std::span<float> out) { return ring_.pop(out.data(), out.size()); }

std::vector<float> AudioSink::ReadAll() {
    std::vector<float> all(ring_.read_available());
    all.resize(ring_.pop(all.data(), all.size()));
    return all;
}

} // namespace engine
