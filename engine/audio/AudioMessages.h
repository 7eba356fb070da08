#pragma once
// What the main thread and the audio thread tell each other, as plain records that
// travel through single-producer single-consumer queues (no lock, no allocation).

#include <cstdint>
#include <limits>

namespace engine {

struct ClipSamples;
struct AudioFilterChain;

/// Output samples: a count since the mixer started, or a point on the audio clock.
using DspSample = int64_t;
/// A scheduled start meaning "at the next block".
inline constexpr DspSample kStartNow = std::numeric_limits<DspSample>::min();
/// No scheduled end.
inline constexpr DspSample kNoEnd = std::numeric_limits<DspSample>::max();
/// Clip positions in frames, 32.32 fixed point.
using ClipPosition = uint64_t;
inline constexpr int kPositionFractionBits = 32;

enum class AudioCommandKind : uint8_t {
    Bind,             ///< a source takes the voice (generation)
    Release,          ///< the voice goes idle and drops its clip and filters
    SetClip,          ///< samples (may be null); the position stays
    Play,             ///< from the start of the clip's position, at sample (or kStartNow)
    Stop,             ///< silent, back to position 0
    Pause,
    UnPause,
    SetStart,         ///< a new scheduled start for a scheduled voice
    SetEnd,           ///< the sample at which the voice stops
    SetGain,          ///< value: volume (0 while muted)
    SetPitch,         ///< value: pitch
    SetLoop,          ///< flag
    SetPosition,      ///< position
    SetFilters,       ///< filters (may be null)
    SetListenerFilters,
    SetMaster,        ///< value: listener volume; flag: listener paused
};

struct AudioCommand {
    AudioCommandKind kind = AudioCommandKind::Bind;
    uint16_t voice = 0;
    uint32_t generation = 0;
    /// Numbered in sending order from 1; the audio thread reports the last it applied.
    uint64_t sequence = 0;
    DspSample sample = 0;
    ClipPosition position = 0;
    double value = 0.0;
    bool flag = false;
    const ClipSamples* samples = nullptr;
    const AudioFilterChain* filters = nullptr;
};

/// What a voice does, as the main thread sees it.
enum class VoicePhase : uint8_t { Idle, Scheduled, Playing, Paused };

struct VoiceReport {
    uint16_t voice = 0;
    uint32_t generation = 0;
    /// The last command applied when this was measured; older than a source's own last command means stale.
    uint64_t applied = 0;
    VoicePhase phase = VoicePhase::Idle;
    ClipPosition position = 0;
};

} // namespace engine
