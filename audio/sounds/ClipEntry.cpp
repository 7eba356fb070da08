/*
 * Rates and compares clip entries, and registers their fields; a new field has to be considered in
 * IsDefault, Equals and the registration alike.
 */
#include "audio/sounds/ClipEntry.h"

#include "engine/reflection/Registration.h"

namespace skarvel {

// A weight of 0.25 yields 0.25, but 0 once the entry is disabled or has no clip.
float ClipEntry::EffectiveChance() const { return Enabled && Clip ? Weight : 0.0f; }

// Enabled and Clip are left out, so a disabled entry without a clip can still be default.
bool ClipEntry::IsDefault() const {
    return Volume == 1.0f && Pitch == 1.0f && Weight == 1.0f && Delay == 0.0f && Gap == 0.0f && StartTrim == 0.0f &&
           EndTrim == 0.0f && FadeIn == 0.0f && FadeOut == 0.0f;
}

// Floats are compared exactly, with no tolerance: volumes of 1.0 and 1.001 make two entries
// differ.
bool ClipEntry::Equals(const ClipEntry* other) const {
    if (!other) return false;
    return Enabled == other->Enabled && Clip == other->Clip && Volume == other->Volume &&
           Pitch == other->Pitch && Weight == other->Weight && Delay == other->Delay && Gap == other->Gap &&
           StartTrim == other->StartTrim && EndTrim == other->EndTrim && FadeIn == other->FadeIn &&
           FadeOut == other->FadeOut;
}

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ClipEntry;
    engine::Registration::Class<ClipEntry>("skarvel.ClipEntry")
        .Field("Enabled", &ClipEntry::Enabled)
        .Field("Clip", &ClipEntry::Clip)
        .Field("Volume", &ClipEntry::Volume)
        .Field("Pitch", &ClipEntry::Pitch)
        .Field("Weight", &ClipEntry::Weight)
        .Field("Delay", &ClipEntry::Delay)
        .Field("Gap", &ClipEntry::Gap)
        .Field("StartTrim", &ClipEntry::StartTrim)
        .Field("EndTrim", &ClipEntry::EndTrim)
        .Field("FadeIn", &ClipEntry::FadeIn)
        .Field("FadeOut", &ClipEntry::FadeOut)
        .Constructor<>();
}
