/*
 * Runs the audio thread's side of the mixer: queued commands change the voice table, and each
 * rendered block is then built from that table. Render drains the commands first, so they count
 * for the block about to be mixed, then adds up the voices that are active and not paused, scales
 * the sum by the master gain and passes it through the listener's filters. Clip positions are
 * fixed-point, with whole frames in the high bits and the fraction between two frames in the low
 * bits. Voice state goes back as reports, and the applied sequence number and frame count are
 * published through atomics.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/AudioFilterChain.h"
#include "engine/audio/ClipSamples.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

namespace {

// Both queues get this fixed size at construction. A push to a full queue fails rather than
// growing it, so senders must handle false.
constexpr size_t kQueueCapacity = 8192;
constexpr uint64_t kFractionMask = (uint64_t{1} << kPositionFractionBits) - 1;
constexpr float kFractionScale = 1.0f / static_cast<float>(uint64_t{1} << kPositionFractionBits);

inline uint64_t FrameIndex(ClipPosition position) { return position >> kPositionFractionBits; }
inline float Fraction(ClipPosition position) { return static_cast<float>(position & kFractionMask) * kFractionScale; }

// One output frame from frame index (interpolated towards next) of a clip with the given channel count.
template <int Channels>
inline void MixFrame(const float* data, uint64_t index, uint64_t next, float fraction, float gain, int channels,
                     float* out) {
    const float* a = data + index * static_cast<uint64_t>(channels);
    const float* b = data + next * static_cast<uint64_t>(channels);
    const float left = a[0] + fraction * (b[0] - a[0]);
    const float right = Channels == 1 ? left : a[1] + fraction * (b[1] - a[1]);
    out[0] += left * gain;
    out[1] += right * gain;
}

// Adds to out rather than overwriting it, advancing position by step per output frame. Needs at
// least one clip frame: with none, lastSafe would wrap around and the modulo would divide by zero.
// Returns true, with position rewound to 0, when a clip that does not loop has ended.
template <int Channels>
bool ResampleRun(const ClipSamples& clip, bool loop, uint64_t step, float gain, ClipPosition& position, float* out,
                 int from, int to) {
    const float* data = clip.data.data();
    const int channels = clip.channels;
    const auto frames = static_cast<uint64_t>(clip.frames);
    const ClipPosition endPosition = frames << kPositionFractionBits;
    // Below this position the next frame is inside the clip, so the hot loop needs no checks.
    const ClipPosition lastSafe = (frames - 1) << kPositionFractionBits;
    ClipPosition pos = position;
    int i = from;
    bool ranOut = false;
    while (i < to) {
        if (pos < lastSafe) {
            int run = to - i;
            // Rounds up to the number of frames whose position is still below lastSafe. With 10
            // units left and a step of 4, that is (10 + 3) / 4 = 3 frames, at offsets 0, 4 and 8.
            // A step of 0 never moves, so the whole run is mixed and the division is skipped.
            if (step > 0) run = static_cast<int>(std::min<uint64_t>(run, (lastSafe - pos + step - 1) / step));
            float* o = out + static_cast<ptrdiff_t>(i) * 2;
            for (int k = 0; k < run; ++k, o += 2) {
                const uint64_t index = FrameIndex(pos);
                MixFrame<Channels>(data, index, index + 1, Fraction(pos), gain, channels, o);
                pos += step;
            }
            i += run;
            continue;
        }
        if (pos >= endPosition) {
            if (!loop) {
                ranOut = true;
                break;
            }
            // Modulo rather than one subtraction, since a large step can jump over several lengths
            // of a short clip. The overshoot is kept: in a 4-frame clip, position 5.5 becomes 1.5.
            pos %= endPosition;
            continue;
        }
        const uint64_t index = FrameIndex(pos);
        // On the last frame a looping clip blends towards frame 0 for a seamless wrap; otherwise
        // the frame blends with itself and so holds its value.
        MixFrame<Channels>(data, index, loop ? 0 : index, Fraction(pos), gain, channels, out + static_cast<ptrdiff_t>(i) * 2);
        pos += step;
        ++i;
    }
    // Catches a clip that ends exactly with the block, so the voice finishes now and not one block
    // later.
    if (!loop && pos >= endPosition) ranOut = true;
    position = ranOut ? 0 : pos;
    return ranOut;
}

} // namespace

Mixer::Mixer(int32_t sampleRate) : sampleRate_(sampleRate), commands_(kQueueCapacity), reports_(kQueueCapacity) {}

// Clip frames to advance per output frame, in fixed point: a 24000 Hz clip at 48000 Hz output and
// pitch 1 moves half a frame. A negative pitch counts as 0 and holds the position; the upper cap
// keeps the rounding within integer range.
void Mixer::UpdateStep(Voice& voice) const noexcept {
    const double rate = voice.samples ? static_cast<double>(voice.samples->frequency) / sampleRate_ : 1.0;
    const double step = std::max(0.0, voice.pitch) * rate * static_cast<double>(uint64_t{1} << kPositionFractionBits);
    voice.step = static_cast<uint64_t>(std::llround(std::min(step, 1e15)));
}

void Mixer::Apply(const AudioCommand& command) noexcept {
    // Recorded before any check, so a command that is then ignored still counts as applied.
    lastApplied_ = command.sequence;
    if (command.kind == AudioCommandKind::SetMaster) {
        masterGain_ = static_cast<float>(command.value);
        paused_ = command.flag;
        return;
    }
    if (command.kind == AudioCommandKind::SetListenerFilters) {
        listenerFilters_ = command.filters;
        return;
    }
    if (command.voice >= kVoices) return;
    Voice& voice = voices_[command.voice];
    if (command.kind == AudioCommandKind::Bind) {
        voice = Voice{};
        voice.generation = command.generation;
        // A high-water mark that bounds the voice loops; releasing a voice does not lower it.
        voicesInUse_ = std::max(voicesInUse_, static_cast<int>(command.voice) + 1);
        return;
    }
    // Drops commands meant for an earlier binding of this voice.
    if (command.generation != voice.generation) return;
    voice.dirty = true;
    switch (command.kind) {
        case AudioCommandKind::Release:
            voice = Voice{};
            break;
        case AudioCommandKind::SetClip:
            voice.samples = command.samples;
            if (!voice.samples) {
                voice.active = voice.started = voice.paused = false;
                voice.position = 0;
            } else if (FrameIndex(voice.position) >= static_cast<uint64_t>(voice.samples->frames)) {
                voice.position = 0;
            }
            UpdateStep(voice);
            break;
        case AudioCommandKind::Play:
            voice.active = true;
            voice.started = false;
            voice.paused = false;
            voice.start = command.sample;
            voice.end = kNoEnd;
            // Not range-checked here: past the end, ResampleRun wraps a looping clip and ends any
            // other.
            voice.position = command.position;
            break;
        case AudioCommandKind::Stop:
            voice.active = voice.started = voice.paused = false;
            voice.end = kNoEnd;
            voice.position = 0;
            break;
        case AudioCommandKind::Pause:
            if (voice.active) voice.paused = true;
            break;
        case AudioCommandKind::UnPause:
            voice.paused = false;
            break;
        case AudioCommandKind::SetStart:
            if (voice.active && !voice.started) voice.start = command.sample;
            break;
        case AudioCommandKind::SetEnd:
            if (voice.active) voice.end = command.sample;
            break;
        case AudioCommandKind::SetGain:
            voice.gain = static_cast<float>(command.value);
            break;
        case AudioCommandKind::SetPitch:
            voice.pitch = command.value;
            UpdateStep(voice);
            break;
        case AudioCommandKind::SetLoop:
            voice.loop = command.flag;
            break;
        case AudioCommandKind::SetPosition:
            voice.position = command.position;
            if (voice.samples && FrameIndex(voice.position) >= static_cast<uint64_t>(voice.samples->frames))
                voice.position = 0;
            break;
        case AudioCommandKind::SetFilters:
            voice.filters = command.filters;
            break;
        default:
            break;
    }
}

void Mixer::ApplyCommands() noexcept {
    AudioCommand command;
    while (commands_.pop(command)) Apply(command);
    // The release store pairs with the acquire in Applied(), so a main thread that sees this
    // number knows the voices have already dropped the pointers those commands replaced.
    applied_.store(lastApplied_, std::memory_order_release);
}

void Mixer::Render(float* out, int frames) noexcept {
    frames = std::clamp(frames, 0, kMaxBlock);
    ApplyCommands();

    std::fill_n(out, static_cast<size_t>(frames) * kChannels, 0.0f);
    const DspSample blockStart = mixed_.load(std::memory_order_relaxed);
    if (!paused_)
        for (int i = 0; i < voicesInUse_; ++i)
            if (voices_[i].active && !voices_[i].paused) MixVoice(voices_[i], out, frames, blockStart);
    if (masterGain_ != 1.0f)
        for (int i = 0; i < frames * kChannels; ++i) out[i] *= masterGain_;
    RunFilters(listenerFilters_, out, frames);
    // Advances even while the listener is paused, so scheduled starts and ends keep approaching.
    mixed_.store(blockStart + frames, std::memory_order_release);
    for (int i = 0; i < voicesInUse_; ++i)
        if (voices_[i].dirty || (voices_[i].active && !voices_[i].paused)) Report(static_cast<uint16_t>(i), voices_[i]);
}

void Mixer::MixVoice(Voice& voice, float* out, int frames, DspSample blockStart) noexcept {
    const DspSample blockEnd = blockStart + frames;
    // Set up front so that a voice ending in this block, and thus no longer active, still gets its
    // final report.
    voice.dirty = true;
    if (!voice.started) {
        if (voice.start == kStartNow) voice.start = blockStart;
        if (voice.start >= blockEnd) return;
        voice.started = true;
    }
    // Start and end become offsets in the block: with a block from 1000 of 256 frames, start 1100
    // and end 1200 give frames 100 to 200. A start in an earlier block clamps to 0.
    const int begin = static_cast<int>(std::clamp<DspSample>(voice.start - blockStart, 0, frames));
    bool ends = false;
    int finish = frames;
    if (voice.end < blockEnd) {
        ends = true;
        finish = static_cast<int>(std::clamp<DspSample>(voice.end - blockStart, 0, frames));
    }
    float* target = out;
    // A filtered voice is rendered alone into scratch_, so its scripts do not touch the voices
    // already in out.
    if (voice.filters) {
        target = scratch_.data();
        std::fill_n(target, static_cast<size_t>(frames) * kChannels, 0.0f);
    }
    if (voice.samples && voice.samples->frames > 0 && begin < finish) {
        const ClipSamples& clip = *voice.samples;
        // Mono feeds both outputs; any other channel count uses the first two channels.
        const bool ranOut =
            clip.channels == 1
                ? ResampleRun<1>(clip, voice.loop, voice.step, voice.gain, voice.position, target, begin, finish)
                : ResampleRun<2>(clip, voice.loop, voice.step, voice.gain, voice.position, target, begin, finish);
        ends = ends || ranOut;
    }
    if (voice.filters) {
        // Scripts get the full block even when no clip samples were mixed, so they can generate
        // sound. The voice's gain is already applied and does not scale what they add.
        RunFilters(voice.filters, target, frames);
        for (int i = 0; i < frames * kChannels; ++i) out[i] += target[i];
    }
    if (ends) {
        voice.active = voice.started = false;
        voice.end = kNoEnd;
        voice.position = 0;
    }
}

void Mixer::RunFilters(const AudioFilterChain* chain, float* block, int frames) noexcept {
    if (!chain) return;
    const std::span<float> data(block, static_cast<size_t>(frames) * kChannels);
    for (MonoBehaviour* script : chain->scripts) {
        // Render is noexcept, so an exception escaping here would terminate the program. Caught
        // per script, it lets the rest of the chain run.
        try {
            script->OnAudioFilterRead(data, kChannels);
        } catch (...) {
            // The audio thread cannot log; the script's block stays as it left it.
        }
    }
}

void Mixer::Report(uint16_t index, Voice& voice) noexcept {
    VoiceReport report;
    report.voice = index;
    report.generation = voice.generation;
    report.applied = lastApplied_;
    // Paused is tested before started, so a voice paused ahead of its scheduled start reports
    // Paused, not Scheduled.
    report.phase = !voice.active ? VoicePhase::Idle
                   : voice.paused ? VoicePhase::Paused
                   : voice.started ? VoicePhase::Playing
                                   : VoicePhase::Scheduled;
    report.position = voice.position;
    // If the queue is full the voice stays dirty, and the next Render tries again with its newer
    // state.
    if (reports_.push(report)) voice.dirty = false;
}

} // namespace engine
