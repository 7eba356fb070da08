#include "core/io/StreamUtil.h"

#include "engine/lang/StaticState.h"

#include <array>
#include <span>

#include "engine/io/Utf8.h"

namespace skarvel {

namespace {
// The subscribers belong to one play session.
[[maybe_unused]] const bool objectNameWrittenReset = engine::StaticState::Register(
    "StreamUtil.ObjectNameWritten", [] { StreamUtil::ObjectNameWritten.Clear(); },
    [] { return StreamUtil::ObjectNameWritten.IsEmpty(); });
} // namespace

namespace {

// Calls unit for each UTF-16 code unit of text, the runtime's characters; ill-formed UTF-8 is U+FFFD.
template <class F>
void ForEachCharacter(std::string_view text, F&& unit) {
    const std::string clean = engine::Utf8::Sanitize(text);
    const auto* bytes = reinterpret_cast<const uint8_t*>(clean.data());
    for (std::size_t i = 0; i < clean.size();) {
        const std::size_t length = engine::Utf8::SequenceLength(bytes[i]);
        const char32_t scalar = engine::Utf8::DecodeSequence(std::span(bytes + i, length));
        i += length;
        if (scalar <= 0xFFFF) {
            unit(static_cast<char16_t>(scalar));
        } else {
            const char32_t offset = scalar - 0x10000;
            unit(static_cast<char16_t>(0xD800 + (offset >> 10)));
            unit(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
}

} // namespace

void StreamUtil::WriteVector3(engine::BinaryWriter& writer, const engine::Vector3& v) {
    writer.Write(v.x);
    writer.Write(v.y);
    writer.Write(v.z);
}

engine::Vector3 StreamUtil::ReadVector3(engine::BinaryReader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    return {x, y, z};
}

void StreamUtil::WriteQuaternion(engine::BinaryWriter& writer, const engine::Quaternion& q) {
    writer.Write(q.x);
    writer.Write(q.y);
    writer.Write(q.z);
    writer.Write(q.w);
}

engine::Quaternion StreamUtil::ReadQuaternion(engine::BinaryReader& reader) {
    const float x = reader.ReadSingle();
    const float y = reader.ReadSingle();
    const float z = reader.ReadSingle();
    const float w = reader.ReadSingle();
    return {x, y, z, w};
}

void StreamUtil::WriteObjectName(engine::BinaryWriter& writer, const engine::Ref<engine::Object>& obj) {
    if (!obj) {
        writer.Write(NoObject);
        return;
    }
    const std::string name = obj->name();
    writer.Write(NamedObject);
    writer.Write(std::string_view(name));
    if (!ObjectNameWritten.IsEmpty()) ObjectNameWritten.Invoke(writer, obj, name);
}

void StreamUtil::WriteChars(engine::BinaryWriter& writer, std::string_view text) {
    ForEachCharacter(text, [&](char16_t ch) { writer.Write(ch); });
}

void StreamUtil::ExpectChars(engine::BinaryReader& reader, std::string_view text) {
    ForEachCharacter(text, [&](char16_t expected) {
        if (reader.ReadChar() != expected)
            throw engine::Exception("Stream does not match the expected characters \"" + std::string(text) +
                                    "\"; stream position " + std::to_string(StreamPosition(reader)));
    });
}

int32_t StreamUtil::ByteCount(std::string_view text) {
    return static_cast<int32_t>(engine::Utf8::Sanitize(text).size());
}

void StreamUtil::Write7BitEncodedInt(engine::BinaryWriter& writer, int32_t value) { writer.Write7BitEncodedInt(value); }

int32_t StreamUtil::Read7BitEncodedInt(engine::BinaryReader& reader) { return reader.Read7BitEncodedInt(); }

int64_t StreamUtil::StreamPosition(const engine::BinaryReader& reader) { return reader.BaseStream().Position(); }

int64_t StreamUtil::BytesRemaining(const engine::BinaryReader& reader) {
    const engine::Stream& stream = reader.BaseStream();
    if (!stream.CanSeek()) return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(0, stream.Length() - stream.Position());
}

void StreamUtil::ThrowReservedMarker(const engine::BinaryReader& reader) {
    throw engine::Exception("Invalid object reference marker in stream; stream position " +
                            std::to_string(StreamPosition(reader)));
}

void StreamUtil::ThrowNoResolver(const engine::BinaryReader& reader, const std::string& typeName,
                                 const std::string& name) {
    throw engine::Exception("No resolver given for a reference to " + typeName + " named " + name +
                            "; stream position " + std::to_string(StreamPosition(reader)));
}

} // namespace skarvel
