/*
 * Captures the sound of a replay into a WAV file, split between two threads. StartCapture starts
 * the replay, writes a header with empty sizes, prepares the ring and only then sets the capturing
 * flag that lets OnAudioFilterRead store blocks. Update drains the ring on the main thread,
 * converting each block to 16-bit stereo. StopCapture, called directly or by the end of the
 * playback, clears the flag, drains once more and patches the sizes. The ring has one producer and
 * one consumer, so each index is advanced by one side only while a capture runs.
 */
#include "audio/recording/WavCaptureRecorder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/CaptureTexts.h"
#include "core/log/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/io/Path.h"
#include "engine/lang/Exceptions.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Ref;

namespace {

// Fixes the channel count of the header, the slot size and the conversion in WriteBlock together.
constexpr int32_t kFileChannels = 2;

// WAV numbers are little-endian; writing byte by byte keeps that independent of the machine.
// 0x1234 becomes 34 12.
void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

// Copies exactly four characters without the terminator, so the id must have at least four.
void PutId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// Leaves the file position just after the patched value, no longer at the end, so samples must not
// be appended afterwards.
void PatchU32(engine::FileStream& file, int64_t offset, uint32_t value) {
    std::vector<uint8_t> bytes;
    PutU32(bytes, value);
    file.set_Position(offset);
    file.Write(bytes);
}

// Compares resolved paths, so "rec/a.wav" and "rec/./a.wav" count as the same file. The weak form
// also accepts a path whose file does not exist yet, as is usual for the WAV. If the first path
// cannot be resolved, the plain strings decide.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    const auto first = std::filesystem::weakly_canonical(a, error);
    if (error) return a == b;
    const auto second = std::filesystem::weakly_canonical(b, error);
    return !error && first == second;
}

} // namespace

// Only the last extension is replaced, and a path without a folder yields a bare file name.
std::string WavCaptureRecorder::WavPathFor(const std::string& recordingPath) {
    const std::string name = engine::Path::GetFileNameWithoutExtension(recordingPath) + CaptureTexts::WavExtension;
    const auto folder = engine::Path::GetDirectoryName(recordingPath);
    return folder && !folder->empty() ? engine::Path::Combine(*folder, name) : name;
}

// NaN is caught first because clamp would pass it through and its conversion to an integer is
// undefined. 0.5 gives 16383.5 and so 16383; -1 gives -32767, so -32768 never occurs.
int16_t WavCaptureRecorder::ToPcm16(float sample) {
    if (std::isnan(sample)) return 0;
    return static_cast<int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
}

void WavCaptureRecorder::StartCapture(const std::string& recordingPath) {
    if (Capturing()) return;
    const std::string wavPath = WavPathFor(recordingPath);
    // Creating the WAV file truncates what is there, which would destroy the recording if both
    // paths meet.
    if (SameFile(wavPath, recordingPath)) {
        LOG_ERROR(Ref<WavCaptureRecorder>(this), CaptureTexts::WavPathIsRecording, recordingPath);
        return;
    }
    // The replay first: a recording that cannot be replayed leaves no file behind.
    StartPlayback(recordingPath);
    try {
        output_ = std::make_unique<engine::FileStream>(wavPath, engine::FileMode::Create, engine::FileAccess::Write);
    } catch (...) {
        // The replay is already running at this point; it is stopped so that a failed file
        // creation does not leave it playing without a capture.
        StopPlayback();
        throw;
    }
    currentRecording_ = recordingPath;
    sampleRate_ = engine::AudioSettings::outputSampleRate();
    channels_ = kFileChannels;

    std::vector<uint8_t> header;
    header.reserve(kHeaderSize);
    PutId(header, "RIFF");
    // This size and the one after "data" are known only at the end; StopCapture fills them in at
    // offsets 4 and 40.
    PutU32(header, 0);
    PutId(header, "WAVE");
    PutId(header, "fmt ");
    PutU32(header, 16);
    PutU16(header, 1);
    PutU16(header, static_cast<uint16_t>(channels_));
    PutU32(header, static_cast<uint32_t>(sampleRate_));
    // Bytes per second, then bytes per frame: at 48000 Hz, 48000 * 2 * 16 / 8 = 192000 and 2 * 16
    // / 8 = 4.
    PutU32(header, static_cast<uint32_t>(sampleRate_ * channels_ * bitsPerSample_ / 8));
    PutU16(header, static_cast<uint16_t>(channels_ * bitsPerSample_ / 8));
    PutU16(header, static_cast<uint16_t>(bitsPerSample_));
    PutId(header, "data");
    PutU32(header, 0);
    output_->Write(header);

    // Every slot holds the device's largest block, so the audio thread never allocates.
    int32_t blockFrames = 0;
    int32_t queued = 0;
    engine::AudioSettings::GetDSPBufferSize(blockFrames, queued);
    const auto slotSamples = static_cast<size_t>(blockFrames) * kFileChannels;
    // Slots from an earlier capture are reused when they are large enough. For 1024 frames a slot
    // needs 2048 floats.
    if (blocks_.size() != static_cast<size_t>(kSlots) || blocks_[0].samples.size() < slotSamples) {
        blocks_.assign(kSlots, Slot{});
        for (Slot& slot : blocks_) slot.samples.assign(slotSamples, 0.0f);
    }
    pcm_.reserve(slotSamples * sizeof(int16_t));
    // Relaxed stores suffice here: the release store to capturing_ below publishes the indices and
    // the slots to the audio thread, which loads that flag with acquire first.
    readIndex_.store(0, std::memory_order_relaxed);
    writeIndex_.store(0, std::memory_order_relaxed);
    dropped_.store(0, std::memory_order_relaxed);
    reportedDrops_ = 0;
    add_PlaybackFinished(PlaybackFinishedHandler::Bind<&WavCaptureRecorder::StopCapture>(this));
    capturing_.store(true, std::memory_order_release);
    LOG_INFO(Ref<WavCaptureRecorder>(this), CaptureTexts::WavCaptureStarted, wavPath, blockFrames);
}

void WavCaptureRecorder::StopCapture() {
    if (!Capturing()) return;
    remove_PlaybackFinished(PlaybackFinishedHandler::Bind<&WavCaptureRecorder::StopCapture>(this));
    // Cleared before the final drain, so that callbacks starting later add no more blocks.
    capturing_.store(false, std::memory_order_release);
    Drain();
    // Measured after the drain, so it covers the last samples. A file of 4044 bytes gets 4036 as
    // its RIFF size, which excludes the first 8 bytes, and 4000 as its data size.
    const int64_t length = output_->Length();
    LOG_INFO(Ref<WavCaptureRecorder>(this), CaptureTexts::WavCaptureStopped, length);
    PatchU32(*output_, 4, static_cast<uint32_t>(length - 8));
    PatchU32(*output_, 40, static_cast<uint32_t>(length - kHeaderSize));
    output_->Close();
    output_.reset();
}

void WavCaptureRecorder::Drain() {
    if (output_) {
        int32_t read = readIndex_.load(std::memory_order_relaxed);
        // Read once per call: blocks published while the loop runs wait for the next drain, so the
        // loop has a fixed end. Equal indices mean an empty ring.
        const int32_t written = writeIndex_.load(std::memory_order_acquire);
        while (read != written) {
            Slot& slot = blocks_[static_cast<size_t>(read)];
            WriteBlock(slot);
            slot.count = 0;
            read = (read + 1) % kSlots;
            // Published only after the block is written, since from then on the audio thread may
            // overwrite the slot.
            readIndex_.store(read, std::memory_order_release);
        }
    }
    ReportDrops();
}

void WavCaptureRecorder::WriteBlock(const Slot& slot) {
    // The file declares two channels: a block of another count is made stereo (mono doubled,
    // further channels left out) so the header stays true.
    const int32_t channels = std::max(1, slot.channels);
    // The count covers the samples of all channels: 2048 samples in 2 channels are 1024 frames.
    const int32_t frames = slot.count / channels;
    pcm_.resize(static_cast<size_t>(frames) * kFileChannels * sizeof(int16_t));
    uint8_t* out = pcm_.data();
    for (int32_t frame = 0; frame < frames; ++frame) {
        const float* samples = slot.samples.data() + static_cast<ptrdiff_t>(frame) * channels;
        for (int32_t channel = 0; channel < kFileChannels; ++channel) {
            // The index is capped at the last channel of the block: mono reads sample 0 for both
            // sides, six channels use 0 and 1.
            const auto value = static_cast<uint16_t>(ToPcm16(samples[std::min(channel, channels - 1)]));
            *out++ = static_cast<uint8_t>(value & 0xFF);
            *out++ = static_cast<uint8_t>(value >> 8);
        }
    }
    output_->Write(pcm_);
}

void WavCaptureRecorder::ReportDrops() {
    // Exchange reads and clears in one step, so a drop counted meanwhile by the audio thread is
    // not lost. Adding it to reportedDrops_ keeps DroppedBlocks unchanged: 5 reported and 3
    // pending become 8 and 0.
    const int32_t drops = dropped_.exchange(0, std::memory_order_relaxed);
    reportedDrops_ += drops;
    if (drops > 0)
        LOG_WARN(Ref<WavCaptureRecorder>(this), CaptureTexts::WavBlocksDropped, drops);
}

void WavCaptureRecorder::Start() {
    if (!CaptureOnStart) return;
    try {
        StartCapture(RecordingPath);
    } catch (const engine::Exception& error) {
        LOG_ERROR(Ref<WavCaptureRecorder>(this), CaptureTexts::WavReplayFailed, RecordingPath, std::string(error.what()));
    }
}

void WavCaptureRecorder::Update() {
    GameplayRecorder::Update();
    // Runs after the base update; if the capture has ended by then, output_ is empty and only
    // drops are reported.
    Drain();
}

// Only copies the samples, so the mix passes on unchanged. It neither locks nor touches the file,
// as a wait here could interrupt the sound.
void WavCaptureRecorder::OnAudioFilterRead(std::span<float> data, int32_t channels) {
    if (!capturing_.load(std::memory_order_acquire)) return;
    const int32_t write = writeIndex_.load(std::memory_order_relaxed);
    // One slot always stays unused to tell full from empty, so 999 blocks fit. From slot 999 the
    // next index is 0.
    const int32_t next = (write + 1) % kSlots;
    Slot& slot = blocks_[static_cast<size_t>(write)];
    // A full ring keeps its unwritten blocks: the new one is dropped and counted.
    if (next == readIndex_.load(std::memory_order_acquire) || data.size() > slot.samples.size()) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    std::copy(data.begin(), data.end(), slot.samples.begin());
    slot.count = static_cast<int32_t>(data.size());
    slot.channels = channels;
    // The release store comes last, so the main thread sees the index only together with the
    // finished samples, count and channels.
    writeIndex_.store(next, std::memory_order_release);
}

} // namespace skarvel

// Makes the class and its two settings available to reflection under these strings, which stay the
// same if the C++ identifiers are renamed.
ENGINE_REGISTRATION {
    using skarvel::WavCaptureRecorder;
    engine::Registration::Class<WavCaptureRecorder>("skarvel.WavCaptureRecorder")
        .Base<skarvel::GameplayRecorder>()
        .Field("CaptureOnStart", &WavCaptureRecorder::CaptureOnStart)
        .Field("RecordingPath", &WavCaptureRecorder::RecordingPath);
}
