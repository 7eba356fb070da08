#pragma once
// The records of a gameplay recording: what one frame of play did to the voices, the
// sound groups and the listener, and the object table of the footer. Every record opens
// with its own tag; the byte layout is a file format.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/recording/ObjectResolver.h"
#include "audio/sounds/ClipEntry.h"
#include "audio/sounds/SoundSettings.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/lang/Type.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace skarvel {

/// A voice that started a clip during the frame.
struct VoiceStart {
    /// Unique within the recording.
    int32_t Id = 0;
    /// None writes the defaults (a clip played without settings).
    std::shared_ptr<SoundSettings> Settings;
    /// None writes an entry without a clip, which the replay skips.
    std::shared_ptr<ClipEntry> Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;

    static void Write(engine::BinaryWriter& writer, const VoiceStart& record);
    static VoiceStart Read(engine::BinaryReader& reader, const ObjectResolver& resolve);
};

/// A voice the audio library ended (not one that ran out).
struct VoiceEnd {
    int32_t Id = 0;
    /// Ended through a stop request: the replay stops it at once, else with its fade-out.
    bool Stopped = false;

    static void Write(engine::BinaryWriter& writer, const VoiceEnd& record);
    static VoiceEnd Read(engine::BinaryReader& reader);
};

/// A playing voice's new world pose.
struct TransformSample {
    int32_t Id = 0;
    engine::Vector3 Position;
    engine::Quaternion Rotation = engine::Quaternion::identity();

    static void Write(engine::BinaryWriter& writer, const TransformSample& record);
    static TransformSample Read(engine::BinaryReader& reader);
};

/// A sound group's own volume and mute.
struct GroupState {
    std::string Name;
    float Volume = 1.0f;
    bool Muted = false;

    static void Write(engine::BinaryWriter& writer, const GroupState& record);
    static GroupState Read(engine::BinaryReader& reader);
};

/// Where the listener stood.
struct ListenerPose {
    engine::Vector3 Position;
    engine::Quaternion Rotation = engine::Quaternion::identity();

    static void Write(engine::BinaryWriter& writer, const ListenerPose& record);
    static ListenerPose Read(engine::BinaryReader& reader);
};

/// One (type, name) pair of object the recording refers to.
struct ObjectTableEntry {
    /// Namespace-qualified.
    std::string TypeName;
    std::string ObjectName;
    /// The registered type of that name; none when no registration has it.
    std::optional<engine::Type> Type;

    static void Write(engine::BinaryWriter& writer, const ObjectTableEntry& record);
    /// Looks the type name up among the registered types only; never creates anything.
    static ObjectTableEntry Read(engine::BinaryReader& reader);
};

/// What happened from the frame's opening to the end of its update. Absent lists are written as
/// count 0 and a count of 0 reads as absent.
struct RecordedFrame {
    /// Seconds since the recording started at which the frame was opened.
    float Time = 0.0f;
    std::optional<std::vector<VoiceStart>> VoiceStarts;
    std::optional<std::vector<VoiceEnd>> VoiceEnds;
    std::optional<std::vector<TransformSample>> TransformSamples;
    std::optional<std::vector<GroupState>> GroupStates;
    bool HasPose = false;
    ListenerPose Pose;

    static void Write(engine::BinaryWriter& writer, const RecordedFrame& frame);
    static RecordedFrame Read(engine::BinaryReader& reader, const ObjectResolver& resolve);
};

/// Appends to an optional list, creating it first.
template <class T>
void AddRecord(std::optional<std::vector<T>>& list, T record) {
    if (!list) list.emplace();
    list->push_back(std::move(record));
}

} // namespace skarvel
