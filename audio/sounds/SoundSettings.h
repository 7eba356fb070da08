#pragma once
// One sound: its candidate clips, how one is chosen, how loud, how often it may
// overlap itself on a target and how it fades. Settings are shared by identity: the
// voices and callers hold them as the handle of the sound.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/AudioTexts.h"
#include "audio/sounds/ClipEntry.h"
#include "audio/sounds/ClipPicker.h"
#include "engine/object/Ref.h"

namespace skarvel {

class VoiceBase;

/// How a pick chooses among the clips.
enum class ClipMode : int32_t { Sequential = 0, Random = 1, NoRepeat = 2, First = 3 };

class SoundSettings {
public:
    /// The voice pooled voices of this sound are cloned from; none for the pool's default.
    engine::Ref<VoiceBase> Template;
    /// The sound group whose volume and mute the voice follows; empty for none.
    std::string Group = AudioTexts::DefaultGroup;
    /// A ClipMode value.
    int32_t Mode = 0;
    /// At or below 0 the sound never plays; below 1 it gates every further clip.
    float Chance = 1.0f;
    /// The scheduled voice's start grid in seconds; 0 for none.
    float BeatLength = 0.0f;
    /// Keeps drawing clips after each ends; every play gets its own picker.
    bool Continuous = false;
    /// Overlap per target: 0 unlimited, 1 stop the playing one first, else refuse.
    int32_t LimitMode = 0;
    /// A detached voice stops (true) or plays on.
    bool StopOnDetach = true;
    ClipList Clips;
    float Volume = 1.0f;
    float VolumeVariance = 0.0f;
    float Pitch = 1.0f;
    float PitchVariance = 0.0f;
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;

    /// A picker whose Current is the first clip; none when the sound cannot play.
    std::shared_ptr<ClipPicker> PickClip();
    /// The next clip of a running sound: refused unless forced or continuous, and by the chance gate.
    std::shared_ptr<ClipEntry> TryPick(ClipPicker& picker, bool force) const;
    /// A new picker of the kind Mode names; another mode is a programming error.
    std::shared_ptr<ClipPicker> CreatePicker() const;
    /// At least one entry can be chosen.
    bool HasClips() const;
    /// Continuous with exactly one usable entry: played as one looping clip.
    bool IsSingleClipLoop() const;
    /// Record equality; the cached picker is not compared.
    bool Equals(const SoundSettings* other) const;

    /// The settings as a recording record: the fields, the template by name, the clips last.
    static void Write(engine::BinaryWriter& writer, const SoundSettings& settings);
    /// New settings from their record, objects through resolve.
    static std::shared_ptr<SoundSettings> Read(engine::BinaryReader& reader, const ObjectResolver& resolve);

    /// VolumeVariance times a uniform number in [-1, 1].
    float RandomVolumeOffset() const;
    /// (Volume + a random offset) times the entry's volume.
    float VolumeFor(const ClipEntry& entry) const;
    /// PitchVariance times a uniform number in [-1, 1].
    float RandomPitchOffset() const;
    /// (Pitch + a random offset) times the entry's pitch.
    float PitchFor(const ClipEntry& entry) const;

private:
    // Shared by every play of non-continuous settings, so an order runs across targets.
    std::shared_ptr<ClipPicker> cachedPicker_;
};

} // namespace skarvel
