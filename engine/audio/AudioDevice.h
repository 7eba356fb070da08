#pragma once
// The headless output device: a thread of its own that renders the mixer into the
// sink. On the stepped clock it mixes exactly the samples the main thread hands it
// at each frame's end while the main thread waits, so runs repeat sample for sample;
// on the wall clock it runs free, a block at a time, at the output rate. A stepped frame
// with nothing to play or filter is mixed by the main thread itself, with the same result.

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioSink;

class AudioDevice {
public:
    AudioDevice(Mixer& mixer, AudioSink& sink);
    /// Stops the thread.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Starts the audio thread (stepped until told otherwise).
    void Start();
    /// Ends the audio thread and waits for it; nothing is mixed afterwards.
    void Stop();
    /// Whether the thread runs.
    bool Running() const noexcept { return thread_.joinable(); }
    /// Runs free on the wall clock (true) or waits for the main thread's frames (false).
    void SetFreeRunning(bool freeRunning);
    /// Stepped: has the audio thread mix frames output frames and waits until it has.
    void MixFrames(int64_t frames);
    /// Stepped, when nothing plays or filters: mixes the frames' silence on the calling thread, which is
    /// free to use the mixer while the audio thread waits for a request, and spares the thread's wake-up.
    void MixSilence(int64_t frames);
    /// The audio thread's id (default while it does not run).
    std::thread::id ThreadId() const noexcept { return thread_.get_id(); }

private:
    void Run();
    void MixInBlocks(int64_t frames);
    void Wake();
    void WaitServed(uint64_t request);

    Mixer& mixer_;
    AudioSink& sink_;
    std::thread thread_;
    std::atomic<uint64_t> request_{0};
    std::atomic<uint64_t> done_{0};
    std::atomic<int64_t> quota_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> freeRunning_{false};
    uint64_t requests_ = 0;  // main thread only
    std::array<float, Mixer::kMaxBlock * Mixer::kChannels> block_{};
};

} // namespace engine
