/*
 * Reads and writes the small pieces that a recording is built from, on top of the engine's binary
 * reader and writer. Text is cleaned to well-formed UTF-8 and walked character by character, so
 * WriteChars, ExpectChars and ByteCount agree on the same bytes. Lengths taken from a stream pass
 * through CheckLength, which compares them with BytesRemaining before anything is allocated.
 * Readers must take fields in the order the matching writer put them out, and the errors raised
 * here report the stream position.
 */
#include "core/io/StreamUtil.h"

#include "engine/lang/StaticState.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/io/Utf8.h"

namespace skarvel {

namespace {
// The subscribers belong to one play session.
[[maybe_unused]] const bool objectNameWrittenReset = engine::StaticState::Register(
    "StreamUtil.ObjectNameWritten", [] { StreamUtil::ObjectNameWritten.Clear(); },
    [] { return StreamUtil::ObjectNameWritten.IsEmpty(); });
} // namespace

namespace {

// Calls character(scalar, its UTF-8 bytes) for each character of text; ill-formed UTF-8 is U+FFFD.
template <class F>
void ForEachCharacter(std::string_view text, F&& character) {
    // The walk relies on each lead byte for the length of its sequence, so it needs well-formed
    // text. The spans point into this local copy and are valid only during the callback.
    const std::string clean = engine::Utf8::Sanitize(text);
    const auto* bytes = reinterpret_cast<const uint8_t*>(clean.data());
    for (std::size_t i = 0; i < clean.size();) {
        const std::span<const uint8_t> sequence(bytes + i, engine::Utf8::SequenceLength(bytes[i]));
        i += sequence.size();
        character(engine::Utf8::DecodeSequence(sequence), sequence);
    }
}

// Above U+FFFF a character is two code units, which the reader and writer refuse one at a time.
constexpr bool IsSupplementary(char32_t scalar) { return scalar > 0xFFFF; }

// Reads one character and tells whether it is scalar, whose UTF-8 bytes are given.
bool ReadsAs(engine::BinaryReader& reader, char32_t scalar, std::span<const uint8_t> bytes) {
    try {
        const char16_t found = reader.ReadChar();
        // The first test matters because the cast drops high bits: U+1F600 would become U+F600 and
        // could match the wrong character.
        return !IsSupplementary(scalar) && found == static_cast<char16_t>(scalar);
    } catch (const engine::ArgumentError&) {
        // A four-byte character, refused by the reader, which left its bytes in place.
        constexpr int32_t kLongestSequence = 4;
        const std::vector<uint8_t> found = reader.ReadBytes(kLongestSequence);
        // The four-iterator form compares lengths as well, so a short read at the end of the
        // stream, or an expected character of one to three bytes, counts as a mismatch.
        return std::equal(found.begin(), found.end(), bytes.begin(), bytes.end());
    }
}

} // namespace

void StreamUtil::WriteVector3(engine::BinaryWriter& writer, const engine::Vector3& v) {
    writer.Write(v.x);
    writer.Write(v.y);
    writer.Write(v.z);
}

engine::Vector3 StreamUtil::ReadVector3(engine::BinaryReader& reader) {
    // Separate statements keep the order x, y, z that WriteVector3 used, however the result is
    // constructed.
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
    // w comes last in the stream, as WriteQuaternion puts it.
    const float w = reader.ReadSingle();
    return {x, y, z, w};
}

void StreamUtil::WriteObjectName(engine::BinaryWriter& writer, const engine::Ref<engine::Object>& obj) {
    if (!obj) {
        writer.Write(NoObject);
        return;
    }
    // Fetched before the first write, so a failure here leaves the stream untouched. The same copy
    // goes to the stream and to the subscribers.
    const std::string name = obj->name();
    writer.Write(NamedObject);
    writer.Write(std::string_view(name));
    // Raised after the marker and name are out, so anything a subscriber writes to this writer
    // follows them. A null object returns above without raising it.
    if (!ObjectNameWritten.IsEmpty()) ObjectNameWritten.Invoke(writer, obj, name);
}

void StreamUtil::WriteChars(engine::BinaryWriter& writer, std::string_view text) {
    ForEachCharacter(text, [&](char32_t scalar, std::span<const uint8_t> bytes) {
        // Its UTF-8 bytes in one write, as a writer does for a surrogate pair, so ByteCount holds for it too.
        if (IsSupplementary(scalar)) writer.Write(bytes);
        else writer.Write(static_cast<char16_t>(scalar));
    });
}

void StreamUtil::ExpectChars(engine::BinaryReader& reader, std::string_view text) {
    ForEachCharacter(text, [&](char32_t scalar, std::span<const uint8_t> bytes) {
        // The characters compared so far, including the one that differs, have been consumed; the
        // reader is not moved back, and the reported position lies after them.
        if (!ReadsAs(reader, scalar, bytes))
            throw engine::Exception("Stream does not match the expected characters \"" + std::string(text) +
                                    "\"; stream position " + std::to_string(StreamPosition(reader)));
    });
}

std::string StreamUtil::ReadText(engine::BinaryReader& reader) {
    const int32_t length = reader.Read7BitEncodedInt();
    if (length < 0) throw engine::FormatError("Negative text length; stream position " + std::to_string(StreamPosition(reader)));
    // A prefix of 1000 with 10 bytes left is refused here, before ReadBytes is asked for 1000.
    CheckLength(reader, length, "text bytes");
    const std::vector<uint8_t> bytes = reader.ReadBytes(length);
    // Still needed after the check above, which lets any length through when the stream cannot
    // seek.
    if (static_cast<int32_t>(bytes.size()) != length) throw engine::EndOfStreamError("Unable to read beyond the end of the stream.");
    // Replacing ill-formed bytes can change the size, so the returned string need not be as long
    // as the prefix said.
    return engine::Utf8::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void StreamUtil::CheckLength(const engine::BinaryReader& reader, int64_t length, const char* what) {
    const int64_t remaining = BytesRemaining(reader);
    // A length equal to what remains passes, and so does 0 at the end of the stream, because the
    // remainder is never negative.
    if (length <= remaining) return;
    throw engine::FormatError("The stream claims " + std::to_string(length) + " " + what + " but holds " +
                              std::to_string(remaining) + " more bytes; stream position " +
                              std::to_string(StreamPosition(reader)));
}

int32_t StreamUtil::ByteCount(std::string_view text) {
    // Counts the cleaned text, so each replacement character adds its three bytes, just as
    // WriteChars writes it.
    return static_cast<int32_t>(engine::Utf8::Sanitize(text).size());
}

void StreamUtil::Write7BitEncodedInt(engine::BinaryWriter& writer, int32_t value) { writer.Write7BitEncodedInt(value); }

int32_t StreamUtil::Read7BitEncodedInt(engine::BinaryReader& reader) { return reader.Read7BitEncodedInt(); }

int64_t StreamUtil::StreamPosition(const engine::BinaryReader& reader) { return reader.BaseStream().Position(); }

int64_t StreamUtil::BytesRemaining(const engine::BinaryReader& reader) {
    const engine::Stream& stream = reader.BaseStream();
    // Without seeking the remainder is unknown, and the maximum makes CheckLength accept every
    // length. Callers must then notice the end of the stream while reading.
    if (!stream.CanSeek()) return std::numeric_limits<int64_t>::max();
    // A position past the end gives 0 and not a negative number: length 10 at position 12 has
    // nothing left.
    return std::max<int64_t>(0, stream.Length() - stream.Position());
}

// ReadObjectByName calls this after reading the name as well, so the reported position is behind
// both the marker and the name.
void StreamUtil::ThrowReservedMarker(const engine::BinaryReader& reader) {
    throw engine::Exception("Invalid object reference marker in stream; stream position " +
                            std::to_string(StreamPosition(reader)));
}

void StreamUtil::ThrowNoResolver(const engine::BinaryReader& reader, const std::string& typeName,
                                 const std::string& name) {
    // Reached only once the name has been read and the marker is neither 0 nor the reserved one; a
    // null reference therefore needs no resolver.
    throw engine::Exception("No resolver given for a reference to " + typeName + " named " + name +
                            "; stream position " + std::to_string(StreamPosition(reader)));
}

} // namespace skarvel
