/*
 * Serializes the records of a recording as a flat binary stream: a tag, then the fields in fixed
 * order with neither field names nor record lengths. Each Read therefore has to mirror its Write
 * exactly, because a field added, removed or moved on one side shifts everything read after it.
 * RecordedFrame sits on top and nests the lists of voice, transform and group records plus an
 * optional listener pose. The resolver travels from the frame through VoiceStart into its settings
 * and clip, the parts that refer to engine objects by name.
 */
#include "audio/recording/RecordedFrame.h"

#include "audio/CaptureTexts.h"
#include "core/io/StreamUtil.h"
#include "engine/reflection/TypeInfo.h"

namespace skarvel {

using engine::BinaryReader;
using engine::BinaryWriter;

// Settings and clip are nested records with tags of their own, placed between the id and the two
// floats.
void VoiceStart::Write(BinaryWriter& writer, const VoiceStart& record) {
    StreamUtil::WriteChars(writer, CaptureTexts::VoiceStartTag);
    writer.Write(record.Id);
    // The stream has no presence flag here, so a null pointer still has to produce a full record.
    // After a round trip Settings and Clip are non-null, even where the writer had none.
    SoundSettings::Write(writer, record.Settings ? *record.Settings : SoundSettings());
    ClipEntry::Write(writer, record.Clip ? *record.Clip : ClipEntry());
    writer.Write(record.Volume);
    writer.Write(record.Pitch);
}

VoiceStart VoiceStart::Read(BinaryReader& reader, const ObjectResolver& resolve) {
    StreamUtil::ExpectChars(reader, CaptureTexts::VoiceStartTag);
    // Every field gets its own statement because the order of the reads is the format; as
    // arguments of one function call they could be evaluated in another order.
    VoiceStart record;
    record.Id = reader.ReadInt32();
    record.Settings = SoundSettings::Read(reader, resolve);
    record.Clip = ClipEntry::Read(reader, resolve);
    record.Volume = reader.ReadSingle();
    record.Pitch = reader.ReadSingle();
    return record;
}

void VoiceEnd::Write(BinaryWriter& writer, const VoiceEnd& record) {
    StreamUtil::WriteChars(writer, CaptureTexts::VoiceEndTag);
    writer.Write(record.Id);
    writer.Write(record.Stopped);
}

// Needs no resolver: an id and a flag are all that is stored, so RecordedFrame::Read can pass this
// function directly to ReadList.
VoiceEnd VoiceEnd::Read(BinaryReader& reader) {
    StreamUtil::ExpectChars(reader, CaptureTexts::VoiceEndTag);
    VoiceEnd record;
    record.Id = reader.ReadInt32();
    record.Stopped = reader.ReadBoolean();
    return record;
}

void TransformSample::Write(BinaryWriter& writer, const TransformSample& record) {
    StreamUtil::WriteChars(writer, CaptureTexts::TransformSampleTag);
    writer.Write(record.Id);
    // Position goes before rotation, here and in ListenerPose; both types are read back in that
    // order.
    StreamUtil::WriteVector3(writer, record.Position);
    StreamUtil::WriteQuaternion(writer, record.Rotation);
}

TransformSample TransformSample::Read(BinaryReader& reader) {
    StreamUtil::ExpectChars(reader, CaptureTexts::TransformSampleTag);
    TransformSample record;
    record.Id = reader.ReadInt32();
    record.Position = StreamUtil::ReadVector3(reader);
    record.Rotation = StreamUtil::ReadQuaternion(reader);
    return record;
}

// Groups are identified by name, where voices use a numeric id. The string_view wraps the text
// without copying it.
void GroupState::Write(BinaryWriter& writer, const GroupState& record) {
    StreamUtil::WriteChars(writer, CaptureTexts::GroupStateTag);
    writer.Write(std::string_view(record.Name));
    writer.Write(record.Volume);
    writer.Write(record.Muted);
}

GroupState GroupState::Read(BinaryReader& reader) {
    StreamUtil::ExpectChars(reader, CaptureTexts::GroupStateTag);
    GroupState record;
    record.Name = StreamUtil::ReadText(reader);
    record.Volume = reader.ReadSingle();
    record.Muted = reader.ReadBoolean();
    return record;
}

// Carries no id, since a frame holds at most one listener pose.
void ListenerPose::Write(BinaryWriter& writer, const ListenerPose& record) {
    StreamUtil::WriteChars(writer, CaptureTexts::ListenerPoseTag);
    StreamUtil::WriteVector3(writer, record.Position);
    StreamUtil::WriteQuaternion(writer, record.Rotation);
}

ListenerPose ListenerPose::Read(BinaryReader& reader) {
    StreamUtil::ExpectChars(reader, CaptureTexts::ListenerPoseTag);
    ListenerPose record;
    record.Position = StreamUtil::ReadVector3(reader);
    record.Rotation = StreamUtil::ReadQuaternion(reader);
    return record;
}

// Type is left out of the stream; Read derives it again from TypeName, so the entry stays readable
// in a program that has not registered that type.
void ObjectTableEntry::Write(BinaryWriter& writer, const ObjectTableEntry& record) {
    StreamUtil::WriteChars(writer, CaptureTexts::ObjectTableEntryTag);
    writer.Write(std::string_view(record.TypeName));
    writer.Write(std::string_view(record.ObjectName));
}

ObjectTableEntry ObjectTableEntry::Read(BinaryReader& reader) {
    StreamUtil::ExpectChars(reader, CaptureTexts::ObjectTableEntryTag);
    ObjectTableEntry record;
    record.TypeName = StreamUtil::ReadText(reader);
    record.ObjectName = StreamUtil::ReadText(reader);
    // An unknown name is no failure here: Type stays empty, both names are kept, and the caller
    // has to test Type before using it.
    if (const engine::TypeInfo* info = engine::TypeInfo::Find(record.TypeName)) record.Type = info->GetType();
    return record;
}

// A frame with two voice starts and nothing else is written as tag, time, count 2, the two
// records, three counts of 0 and a false pose flag.
void RecordedFrame::Write(BinaryWriter& writer, const RecordedFrame& frame) {
    StreamUtil::WriteChars(writer, CaptureTexts::FrameTag);
    writer.Write(frame.Time);
    StreamUtil::WriteList<VoiceStart>(writer, frame.VoiceStarts, &VoiceStart::Write);
    StreamUtil::WriteList<VoiceEnd>(writer, frame.VoiceEnds, &VoiceEnd::Write);
    StreamUtil::WriteList<TransformSample>(writer, frame.TransformSamples, &TransformSample::Write);
    StreamUtil::WriteList<GroupState>(writer, frame.GroupStates, &GroupState::Write);
    writer.Write(frame.HasPose);
    // The flag just written tells the reader whether a pose follows. With HasPose false the
    // contents of Pose are dropped.
    if (frame.HasPose) ListenerPose::Write(writer, frame.Pose);
}

RecordedFrame RecordedFrame::Read(BinaryReader& reader, const ObjectResolver& resolve) {
    StreamUtil::ExpectChars(reader, CaptureTexts::FrameTag);
    RecordedFrame frame;
    frame.Time = reader.ReadSingle();
    // The lambda adds the resolver to the reader-only signature that ReadList calls. It holds the
    // resolver by reference, which is enough because the list is complete before this statement
    // ends.
    frame.VoiceStarts = StreamUtil::ReadList<VoiceStart>(
        reader, [&resolve](BinaryReader& r) { return VoiceStart::Read(r, resolve); });
    frame.VoiceEnds = StreamUtil::ReadList<VoiceEnd>(reader, &VoiceEnd::Read);
    frame.TransformSamples = StreamUtil::ReadList<TransformSample>(reader, &TransformSample::Read);
    frame.GroupStates = StreamUtil::ReadList<GroupState>(reader, &GroupState::Read);
    frame.HasPose = reader.ReadBoolean();
    // Without the flag no pose bytes exist, so reading one anyway would consume the data after the
    // frame. Pose then keeps its default values.
    if (frame.HasPose) frame.Pose = ListenerPose::Read(reader);
    return frame;
}

} // namespace skarvel
