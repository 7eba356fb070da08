#pragma once
// One candidate clip of a sound, with its own volume, pitch, chance and timing.
// Times are in clip seconds; the voices turn them into playing time.

#include <memory>

#include "audio/recording/ObjectResolver.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/object/Ref.h"

namespace skarvel {

class ClipEntry {
public:
    /// A disabled entry is never chosen.
    bool Enabled = true;
    engine::Ref<engine::AudioClip> Clip;
    float Volume = 1.0f;
    /// Also divides the entry's times (its gap aside) in the simple voice.
    float Pitch = 1.0f;
    /// Acceptance chance each time a picker draws the entry: 0 never, 1 or more always.
    float Weight = 1.0f;
    float Delay = 0.0f;
    /// Silence after the clip before the voice finishes or draws the next one.
    float Gap = 0.0f;
    float StartTrim = 0.0f;
    float EndTrim = 0.0f;
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;

    /// Weight when the entry is enabled and has a clip, else 0.
    float EffectiveChance() const;
    /// Neutral volume, pitch and weight, and no times.
    bool IsDefault() const;
    /// Record equality; the clip compares as an engine object.
    bool Equals(const ClipEntry* other) const;

    /// The entry as a recording record (tag, fields, the clip by name).
    static void Write(engine::BinaryWriter& writer, const ClipEntry& entry);
    /// A new entry from its record, the clip through resolve.
    static std::shared_ptr<ClipEntry> Read(engine::BinaryReader& reader, const ObjectResolver& resolve);
};

using ClipList = std::vector<std::shared_ptr<ClipEntry>>;

} // namespace skarvel
