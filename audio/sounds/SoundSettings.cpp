/*
 * Holds the rules of one sound: whether it may play, which picker draws its clips, and the volume
 * and pitch of each clip. PickClip starts a play and hands out a picker already standing on its
 * first clip; TryPick then moves a picker on for later clips. Non-continuous settings keep one
 * picker for their plays, while continuous ones create one per play. The pickers point at the
 * Clips list of these settings, so the settings must outlive them.
 */
#include "audio/sounds/SoundSettings.h"

#include <algorithm>
#include <stdexcept>

#include "audio/voices/VoiceBase.h"
#include "engine/math/Random.h"
#include "engine/reflection/Registration.h"

namespace skarvel {

using engine::Random;

std::shared_ptr<ClipPicker> SoundSettings::PickClip() {
    // Chance is only tested against 0 here: a value of 0.3 does not thin out first clips, as the
    // random gate sits in TryPick.
    if (Chance <= 0.0f || !HasClips()) return nullptr;
    std::shared_ptr<ClipPicker> picker;
    if (Continuous) {
        picker = CreatePicker();
    } else {
        // The cached picker keeps its kind, so a change of Mode after the first non-continuous
        // play has no effect here. A later play also moves its Current, so a caller must read the
        // entry before that.
        if (!cachedPicker_) cachedPicker_ = CreatePicker();
        picker = cachedPicker_;
    }
    return picker->MoveNext() ? picker : nullptr;
}

std::shared_ptr<ClipEntry> SoundSettings::TryPick(ClipPicker& picker, bool force) const {
    if (!force && !Continuous) return nullptr;
    // The gate comes before MoveNext so that a refused clip leaves the picker where it was. With
    // Chance 0.25 a draw of 0.6 refuses and 0.1 passes; force does not skip this test.
    if (Chance < 1.0f && Random::value() > Chance) return nullptr;
    if (!picker.MoveNext()) return nullptr;
    return picker.Current();
}

std::shared_ptr<ClipPicker> SoundSettings::CreatePicker() const {
    switch (static_cast<ClipMode>(Mode)) {
    case ClipMode::Sequential: return std::make_shared<SequentialClipPicker>(&Clips);
    case ClipMode::Random: return std::make_shared<RandomClipPicker>(&Clips);
    case ClipMode::NoRepeat: return std::make_shared<NoRepeatClipPicker>(&Clips);
    case ClipMode::First: return std::make_shared<FirstClipPicker>(&Clips);
    }
    throw std::out_of_range("Mode");
}

bool SoundSettings::HasClips() const {
    return std::any_of(Clips.begin(), Clips.end(),
                       [](const std::shared_ptr<ClipEntry>& entry) { return entry && entry->EffectiveChance() > 0.0f; });
}

bool SoundSettings::IsSingleClipLoop() const {
    if (!Continuous) return false;
    // Effective chances of 0, 0.5 and 0 give a count of one, so such a list qualifies.
    return std::count_if(Clips.begin(), Clips.end(), [](const std::shared_ptr<ClipEntry>& entry) {
               return entry && entry->EffectiveChance() > 0.0f;
           }) == 1;
}

bool SoundSettings::Equals(const SoundSettings* other) const {
    if (!other) return false;
    if (!(Template == other->Template) || Group != other->Group || Mode != other->Mode || Chance != other->Chance ||
        BeatLength != other->BeatLength || Continuous != other->Continuous || LimitMode != other->LimitMode ||
        StopOnDetach != other->StopOnDetach || Volume != other->Volume || VolumeVariance != other->VolumeVariance ||
        Pitch != other->Pitch || PitchVariance != other->PitchVariance || FadeIn != other->FadeIn ||
        FadeOut != other->FadeOut)
        return false;
    if (Clips.size() != other->Clips.size()) return false;
    for (size_t i = 0; i < Clips.size(); ++i) {
        const ClipEntry* mine = Clips[i].get();
        const ClipEntry* theirs = other->Clips[i].get();
        // Clips compare by position, and a null entry equals only another null.
        if (mine ? !mine->Equals(theirs) : theirs != nullptr) return false;
    }
    return true;
}

float SoundSettings::RandomVolumeOffset() const { return VolumeVariance * Random::Range(-1.0f, 1.0f); }

// With Volume 0.8, VolumeVariance 0.1, a random 0.5 and an entry volume of 0.5 this gives (0.8 +
// 0.05) * 0.5 = 0.425. Each call rolls again and nothing is clamped.
float SoundSettings::VolumeFor(const ClipEntry& entry) const { return (Volume + RandomVolumeOffset()) * entry.Volume; }

float SoundSettings::RandomPitchOffset() const { return PitchVariance * Random::Range(-1.0f, 1.0f); }

float SoundSettings::PitchFor(const ClipEntry& entry) const { return (Pitch + RandomPitchOffset()) * entry.Pitch; }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::SoundSettings;
    engine::Registration::Class<SoundSettings>("skarvel.SoundSettings")
        .Field("Template", &SoundSettings::Template)
        .Field("Group", &SoundSettings::Group)
        .Field("Mode", &SoundSettings::Mode)
        .Field("Chance", &SoundSettings::Chance)
        .Field("BeatLength", &SoundSettings::BeatLength)
        .Field("Continuous", &SoundSettings::Continuous)
        .Field("LimitMode", &SoundSettings::LimitMode)
        .Field("StopOnDetach", &SoundSettings::StopOnDetach)
        .Field("Clips", &SoundSettings::Clips)
        .Field("Volume", &SoundSettings::Volume)
        .Field("VolumeVariance", &SoundSettings::VolumeVariance)
        .Field("Pitch", &SoundSettings::Pitch)
        .Field("PitchVariance", &SoundSettings::PitchVariance)
        .Field("FadeIn", &SoundSettings::FadeIn)
        .Field("FadeOut", &SoundSettings::FadeOut)
        .Constructor<>();
}
