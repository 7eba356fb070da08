#pragma once
// The software mixer: voices of clip samples resampled by linear interpolation into
// interleaved float stereo, each voice's block through its filter scripts before it
// enters the mix, the mix through the listener's. Commands come in and voice reports go
// out through lock-free queues; Render runs on the audio thread and never locks,
// allocates or logs.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include <boost/lockfree/spsc_queue.hpp>

#include "engine/audio/AudioMessages.h"

namespace engine {

class Mixer {
public:
    /// Voices a mixer holds.
    static constexpr int kVoices = 512;
    /// The most frames one Render mixes.
    static constexpr int kMaxBlock = 1024;
    /// Output channels.
    static constexpr int kChannels = 2;

    explicit Mixer(int32_t sampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int32_t sampleRate() const noexcept { return sampleRate_; }

    // ---- main thread ----
    /// Queues a command; false when the queue is full.
    bool Send(const AudioCommand& command) { return commands_.push(command); }
    /// The next voice report, if any.
    bool Receive(VoiceReport& report) { return reports_.pop(report); }
    /// The sequence number of the last command the audio thread applied.
    uint64_t Applied() const noexcept { return applied_.load(std::memory_order_acquire); }
    /// Output frames mixed so far.
    DspSample Mixed() const noexcept { return mixed_.load(std::memory_order_acquire); }

    // ---- audio thread ----
    /// Applies the queued commands, then mixes frames (at most kMaxBlock) into out (frames x 2 floats).
    void Render(float* out, int frames) noexcept;
    /// Takes the queued commands without mixing, so a full queue drains within a frame.
    void ApplyCommands() noexcept;

private:
    struct Voice {
        uint32_t generation = 0;
        const ClipSamples* samples = nullptr;
        const AudioFilterChain* filters = nullptr;
        bool active = false;   // scheduled or playing
        bool started = false;  // past its scheduled start
        bool paused = false;
        bool loop = false;
        bool dirty = false;    // a report is owed
        DspSample start = kStartNow;
        DspSample end = kNoEnd;
        ClipPosition position = 0;
        uint64_t step = uint64_t{1} << kPositionFractionBits;
        double pitch = 1.0;
        float gain = 1.0f;
    };

    void Apply(const AudioCommand& command) noexcept;
    void UpdateStep(Voice& voice) const noexcept;
    void MixVoice(Voice& voice, float* out, int frames, DspSample blockStart) noexcept;
    // Renders frames [from, to) of the block; true when a clip that does not loop ran out.
    bool Resample(Voice& voice, float* out, int from, int to) const noexcept;
    static void RunFilters(const AudioFilterChain* chain, float* block, int frames) noexcept;
    void Report(uint16_t index, Voice& voice) noexcept;

    int32_t sampleRate_;
    boost::lockfree::spsc_queue<AudioCommand> commands_;
    boost::lockfree::spsc_queue<VoiceReport> reports_;
    std::atomic<uint64_t> applied_{0};
    std::atomic<DspSample> mixed_{0};
    uint64_t lastApplied_ = 0;
    float masterGain_ = 1.0f;
    bool paused_ = false;
    const AudioFilterChain* listenerFilters_ = nullptr;
    int voicesInUse_ = 0;  // above this index no voice was ever bound
    std::array<Voice, kVoices> voices_{};
    std::array<float, kMaxBlock * kChannels> scratch_{};
};

} // namespace engine
