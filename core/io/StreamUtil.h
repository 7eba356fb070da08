#pragma once
// Helpers over the engine's binary reader and writer for the recording file's
// building blocks: vectors, rotations, object names, character tags, 7-bit
// integers, length-prefixed lists and object references by name. The layouts
// are a file format and fixed to the byte.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/lang/Exceptions.h"
#include "engine/lang/MulticastDelegate.h"
#include "engine/lang/Type.h"

namespace skarvel {

class StreamUtil {
public:
    StreamUtil() = delete;

    /// Signature of the handlers told about every object name written.
    using ObjectNameWrittenHandler =
        engine::Delegate<void(engine::BinaryWriter&, const engine::Ref<engine::Object>&, const std::string&)>;

    /// Raised by WriteObjectName after a live object's name went out, with (writer, object, name).
    static inline engine::MulticastDelegate<void(engine::BinaryWriter&, const engine::Ref<engine::Object>&,
                                                 const std::string&)>
        ObjectNameWritten;

    /// Writes x, y, z as three floats.
    static void WriteVector3(engine::BinaryWriter& writer, const engine::Vector3& v);
    /// Reads three floats as x, y, z.
    static engine::Vector3 ReadVector3(engine::BinaryReader& reader);
    /// Writes x, y, z, w as four floats.
    static void WriteQuaternion(engine::BinaryWriter& writer, const engine::Quaternion& q);
    /// Reads four floats as x, y, z, w.
    static engine::Quaternion ReadQuaternion(engine::BinaryReader& reader);

    /// Byte 0 for a null or destroyed object; else byte 2 and the name as a string, then ObjectNameWritten.
    static void WriteObjectName(engine::BinaryWriter& writer, const engine::Ref<engine::Object>& obj);
    /// Writes each character of text as UTF-8 through the writer's ordinary writes; no length, no terminator.
    static void WriteChars(engine::BinaryWriter& writer, std::string_view text);
    /// Reads and compares text's characters in order; throws at the first that differs.
    static void ExpectChars(engine::BinaryReader& reader, std::string_view text);
    /// Bytes WriteChars writes for text (UTF-8, no byte-order mark).
    static int32_t ByteCount(std::string_view text);
    /// The same as ByteCount.
    static int32_t GetByteCount(std::string_view text) { return ByteCount(text); }
    /// A length-prefixed UTF-8 string whose length is refused (FormatError with the position) before
    /// anything is read or allocated when the stream holds fewer bytes.
    static std::string ReadText(engine::BinaryReader& reader);

    /// Writes value as a 7-bit encoded integer.
    static void Write7BitEncodedInt(engine::BinaryWriter& writer, int32_t value);
    /// Reads a 7-bit encoded integer; FormatError when a fifth byte still continues.
    static int32_t Read7BitEncodedInt(engine::BinaryReader& reader);

    /// Writes the count as a 32-bit integer, then each item through writeItem.
    template <class T>
    static void WriteList(engine::BinaryWriter& writer, const std::vector<T>& list,
                          const std::type_identity_t<std::function<void(engine::BinaryWriter&, const T&)>>& writeItem);
    /// An absent list writes the same four zero bytes as an empty one.
    template <class T>
    static void WriteList(engine::BinaryWriter& writer, const std::optional<std::vector<T>>& list,
                          const std::type_identity_t<std::function<void(engine::BinaryWriter&, const T&)>>& writeItem);
    /// Reads a list WriteList wrote; absent for a count of 0. Every item takes at least a byte, so a
    /// count above the bytes left is refused at once (FormatError with the position).
    template <class T>
    static std::optional<std::vector<T>> ReadList(engine::BinaryReader& reader,
                                                  const std::type_identity_t<std::function<T(engine::BinaryReader&)>>& readItem);

    /// Reads what WriteObjectName wrote: null for marker 0, else what resolve makes of the name.
    template <class T>
    static engine::Ref<T> ReadObjectByName(
        engine::BinaryReader& reader,
        const std::type_identity_t<std::function<engine::Ref<T>(const std::string&)>>& resolve);
    /// The same as ReadObjectByName.
    template <class T>
    static engine::Ref<T> ReadObjectReference(
        engine::BinaryReader& reader,
        const std::type_identity_t<std::function<engine::Ref<T>(const std::string&)>>& resolve) {
        return ReadObjectByName<T>(reader, resolve);
    }

    /// FormatError when length exceeds the bytes the reader has left; what names what was counted.
    static void CheckLength(const engine::BinaryReader& reader, int64_t length, const char* what);

private:
    // Marker bytes of the object-reference encoding.
    static constexpr uint8_t NoObject = 0;
    static constexpr uint8_t ReservedMarker = 1;
    static constexpr uint8_t NamedObject = 2;
    // A count read from a stream reserves at most this many items up front; more grow as they arrive.
    static constexpr int64_t MaxInitialCapacity = 4096;

    static int64_t StreamPosition(const engine::BinaryReader& reader);
    // Bytes the reader still has, or the int64 maximum when its stream cannot tell.
    static int64_t BytesRemaining(const engine::BinaryReader& reader);
    [[noreturn]] static void ThrowReservedMarker(const engine::BinaryReader& reader);
    [[noreturn]] static void ThrowNoResolver(const engine::BinaryReader& reader, const std::string& typeName,
                                             const std::string& name);
};

template <class T>
void StreamUtil::WriteList(engine::BinaryWriter& writer, const std::vector<T>& list,
                           const std::type_identity_t<std::function<void(engine::BinaryWriter&, const T&)>>& writeItem) {
    if (list.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw engine::ArgumentOutOfRangeError("list", "The list is too long for a 32-bit count.");
    const std::size_t count = list.size();
    writer.Write(static_cast<int32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        if (!writeItem) throw engine::NullReferenceError();
        // A copy, so an item writer that changes the list cannot pull the item from under itself.
        const T item = list[i];
        writeItem(writer, item);
        if (list.size() != count)
            throw engine::InvalidOperationError("Collection was modified; enumeration operation may not execute.");
    }
}

template <class T>
void StreamUtil::WriteList(engine::BinaryWriter& writer, const std::optional<std::vector<T>>& list,
                           const std::type_identity_t<std::function<void(engine::BinaryWriter&, const T&)>>& writeItem) {
    if (list)
        WriteList<T>(writer, *list, writeItem);
    else
        writer.Write(int32_t{0});
}

template <class T>
std::optional<std::vector<T>> StreamUtil::ReadList(
    engine::BinaryReader& reader, const std::type_identity_t<std::function<T(engine::BinaryReader&)>>& readItem) {
    const int32_t count = reader.ReadInt32();
    if (count == 0) return std::nullopt;
    if (count < 0) throw engine::ArgumentOutOfRangeError("capacity", "Non-negative number required.");
    CheckLength(reader, count, "list items");
    // The count is untrusted: reserve no more than the stream could hold, even at a byte an item.
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(std::min({int64_t{count}, BytesRemaining(reader), MaxInitialCapacity})));
    for (int32_t i = 0; i < count; ++i) {
        if (!readItem) throw engine::NullReferenceError();
        list.push_back(readItem(reader));
    }
    return list;
}

template <class T>
engine::Ref<T> StreamUtil::ReadObjectByName(
    engine::BinaryReader& reader,
    const std::type_identity_t<std::function<engine::Ref<T>(const std::string&)>>& resolve) {
    const uint8_t marker = reader.ReadByte();
    if (marker == NoObject) return nullptr;
    const std::string name = reader.ReadString();
    if (marker == ReservedMarker) ThrowReservedMarker(reader);
    if (!resolve) ThrowNoResolver(reader, engine::Type::Of<T>().FullName(), name);
    return resolve(name);
}

} // namespace skarvel
