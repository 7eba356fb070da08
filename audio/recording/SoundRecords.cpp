// The recording records of the sound types.

#include "audio/CaptureTexts.h"
#include "audio/sounds/ClipEntry.h"
#include "audio/sounds/SoundSettings.h"
#include "audio/voices/VoiceBase.h"
#include "core/io/StreamUtil.h"

namespace skarvel {

using engine::BinaryReader;
using engine::BinaryWriter;

// Writes the scalar fields in a fixed sequence and the clip list last. The overload of Write
// follows from each field's type, so changing, say, Mode to a narrower integer could change the
// bytes written while Read still takes four with ReadInt32.
void SoundSettings::Write(BinaryWriter& writer, const SoundSettings& settings) {
    StreamUtil::WriteChars(writer, CaptureTexts::SoundSettingsTag);
    // The template is stored by name only; turning it back into a VoiceBase is the resolver's job
    // in Read.
    StreamUtil::WriteObjectName(writer, settings.Template);
    writer.Write(std::string_view(settings.Group));
    writer.Write(settings.Mode);
    writer.Write(settings.Chance);
    writer.Write(settings.BeatLength);
    writer.Write(settings.Continuous);
    writer.Write(settings.LimitMode);
    writer.Write(settings.StopOnDetach);
    writer.Write(settings.Volume);
    writer.Write(settings.VolumeVariance);
    writer.Write(settings.Pitch);
    writer.Write(settings.PitchVariance);
    writer.Write(settings.FadeIn);
    writer.Write(settings.FadeOut);
    StreamUtil::WriteList<std::shared_ptr<ClipEntry>>(
        writer, settings.Clips, [](BinaryWriter& w, const std::shared_ptr<ClipEntry>& entry) {
            // A null entry is written as a default ClipEntry so that the record count still
            // matches the list: three clips with the second one null give three records, and the
            // second reads back as a non-null default entry.
            ClipEntry::Write(w, entry ? *entry : ClipEntry());
        });
}

// Returns a newly created object on each call, so settings used by several voice starts come back
// as separate copies, not as one shared instance.
std::shared_ptr<SoundSettings> SoundSettings::Read(BinaryReader& reader, const ObjectResolver& resolve) {
    StreamUtil::ExpectChars(reader, CaptureTexts::SoundSettingsTag);
    auto settings = std::make_shared<SoundSettings>();
    settings->Template = ReadObjectRef<VoiceBase>(reader, resolve);
    settings->Group = StreamUtil::ReadText(reader);
    settings->Mode = reader.ReadInt32();
    settings->Chance = reader.ReadSingle();
    settings->BeatLength = reader.ReadSingle();
    settings->Continuous = reader.ReadBoolean();
    settings->LimitMode = reader.ReadInt32();
    settings->StopOnDetach = reader.ReadBoolean();
    settings->Volume = reader.ReadSingle();
    settings->VolumeVariance = reader.ReadSingle();
    settings->Pitch = reader.ReadSingle();
    settings->PitchVariance = reader.ReadSingle();
    settings->FadeIn = reader.ReadSingle();
    settings->FadeOut = reader.ReadSingle();
    // Each clip entry may name an audio clip, so the resolver is handed on to every element.
    auto clips = StreamUtil::ReadList<std::shared_ptr<ClipEntry>>(
        reader, [&resolve](BinaryReader& r) { return ClipEntry::Read(r, resolve); });
    // A stored count of 0 reads as no list at all; Clips then keeps the value it was constructed
    // with.
    if (clips) settings->Clips = std::move(*clips);
    return settings;
}

void ClipEntry::Write(BinaryWriter& writer, const ClipEntry& entry) {
    StreamUtil::WriteChars(writer, CaptureTexts::ClipEntryTag);
    writer.Write(entry.Enabled);
    StreamUtil::WriteObjectName(writer, entry.Clip);
    // Nine floats in a row, 36 bytes, without names. The order has to equal the pointer list in
    // Read: swapping Delay and Gap in just one of the two would exchange their values without any
    // error.
    for (float value : {entry.Volume, entry.Pitch, entry.Weight, entry.Delay, entry.Gap, entry.StartTrim,
                        entry.EndTrim, entry.FadeIn, entry.FadeOut})
        writer.Write(value);
}

std::shared_ptr<ClipEntry> ClipEntry::Read(BinaryReader& reader, const ObjectResolver& resolve) {
    StreamUtil::ExpectChars(reader, CaptureTexts::ClipEntryTag);
    auto entry = std::make_shared<ClipEntry>();
    entry->Enabled = reader.ReadBoolean();
    // The expected type given to the resolver is AudioClip, whereas the settings' template asks
    // for a VoiceBase.
    entry->Clip = ReadObjectRef<engine::AudioClip>(reader, resolve);
    // Pointers let the loop assign to the members themselves; a list of float values would fill
    // only copies.
    for (float* field : {&entry->Volume, &entry->Pitch, &entry->Weight, &entry->Delay, &entry->Gap,
                         &entry->StartTrim, &entry->EndTrim, &entry->FadeIn, &entry->FadeOut})
        *field = reader.ReadSingle();
    return entry;
}

} // namespace skarvel
