#pragma once
// Renders a gameplay recording to a 16-bit PCM WAV file beside it: replays the
// recording and, while the replay runs, takes every block of the mix passing through
// its object on the audio thread. The blocks cross to the main thread through a ring of
// preallocated slots (when full, the new block is dropped and counted) and are written
// in the frame update. The capture ends with the replay.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/recording/GameplayRecorder.h"
#include "engine/io/FileStream.h"

namespace skarvel {

class WavCaptureRecorder : public GameplayRecorder {
public:
    /// Slots of the hand-over ring.
    static constexpr int32_t kSlots = 1000;
    /// Bytes before the samples.
    static constexpr int64_t kHeaderSize = 44;

    /// Captures RecordingPath when the component starts.
    bool CaptureOnStart = false;
    std::string RecordingPath;

    bool Capturing() const { return capturing_.load(std::memory_order_acquire); }
    /// The recording being captured (the last one once it ended).
    const std::string& CurrentRecording() const { return currentRecording_; }
    /// Where the capture of a recording goes: beside it, with the WAV extension.
    static std::string WavPathFor(const std::string& recordingPath);
    int32_t SampleRate() const { return sampleRate_; }
    int32_t Channels() const { return channels_; }
    int16_t BitsPerSample() const { return bitsPerSample_; }
    /// Blocks dropped for a full ring (or one larger than a slot), not yet reported.
    int32_t PendingDrops() const { return dropped_.load(std::memory_order_relaxed); }
    /// Blocks dropped since the capture started, reported or not.
    int64_t DroppedBlocks() const { return reportedDrops_ + PendingDrops(); }

    /// Replays the recording and writes its mix to the WAV file; ignored while capturing. A replay
    /// that cannot start leaves nothing created and the error reaches the caller; a WAV path that is
    /// the recording itself is refused with a log line.
    void StartCapture(const std::string& recordingPath);
    /// Writes what is left, fills in the header's sizes and closes the file; nothing when not capturing.
    void StopCapture();
    /// Writes every block the audio thread has handed over.
    void Drain();
    /// A sample as 16-bit PCM: clamped to [-1, 1], scaled by 32767, truncated; NaN is 0.
    static int16_t ToPcm16(float sample);

    void Start() override;
    void Update() override;
    void OnAudioFilterRead(std::span<float> data, int32_t channels) override;

private:
    struct Slot {
        std::vector<float> samples;
        int32_t count = 0;
        int32_t channels = 2;
    };

    void WriteBlock(const Slot& slot);
    void ReportDrops();

    std::string currentRecording_;
    std::unique_ptr<engine::FileStream> output_;
    int32_t sampleRate_ = 0;
    int32_t channels_ = 0;
    int16_t bitsPerSample_ = 16;
    std::vector<Slot> blocks_;
    // The bytes of one block on their way to the file, kept between blocks.
    std::vector<uint8_t> pcm_;
    // The audio thread fills a slot, then publishes WriteIndex (release); the main thread reads
    // WriteIndex (acquire) before the slots up to it, and publishes ReadIndex once a slot is written.
    std::atomic<int32_t> readIndex_{0};
    std::atomic<int32_t> writeIndex_{0};
    std::atomic<bool> capturing_{false};
    std::atomic<int32_t> dropped_{0};
    int64_t reportedDrops_ = 0;
};

} // namespace skarvel
