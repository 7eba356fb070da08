/*
 * Encodes values as little-endian bytes, UTF-8 or 7-bit integers and hands them to a borrowed or
 * shared stream. Multi-byte numbers, characters and blocks end in the non-virtual WriteRaw,
 * whereas the bytes of a 7-bit integer, including a string's length prefix, go through the virtual
 * Write(uint8_t). A subclass overriding that overload therefore sees the prefix bytes but not the
 * string's contents. No buffer is held here, so Flush and Seek act directly on the stream.
 */
#include "engine/io/BinaryWriter.h"

#include <array>
#include <bit>
#include <limits>

#include "engine/io/SevenBitInt.h"
#include "engine/io/Utf8.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {
Stream& CheckWritable(Stream* output) {
    if (output == nullptr) throw ArgumentNullError("output");
    if (!output->CanWrite()) throw ArgumentError("Stream was not writable.");
    return *output;
}
} // namespace

BinaryWriter::BinaryWriter(Stream& output) : stream_(&CheckWritable(&output)) {}

// owner_ is set before stream_ by declaration order, so the check sees the moved-in pointer.
BinaryWriter::BinaryWriter(std::shared_ptr<Stream> output)
    : owner_(std::move(output)), stream_(&CheckWritable(owner_.get())) {}

void BinaryWriter::Flush() { stream_->Flush(); }

int64_t BinaryWriter::Seek(int64_t offset, SeekOrigin origin) { return stream_->Seek(offset, origin); }

void BinaryWriter::WriteRaw(std::span<const uint8_t> bytes) { stream_->Write(bytes); }

template <typename Unsigned>
void BinaryWriter::WriteLittleEndian(Unsigned bits) {
    std::array<uint8_t, sizeof(Unsigned)> bytes{};
    for (auto& byte : bytes) {
        // Takes the lowest byte first, so 0x1234 goes out as 34 12 on every machine.
        byte = static_cast<uint8_t>(bits & 0xFF);
        bits = static_cast<Unsigned>(bits >> 8);
    }
    WriteRaw(bytes);
}

void BinaryWriter::Write(bool value) { stream_->WriteByte(value ? 1 : 0); }
void BinaryWriter::Write(uint8_t value) { stream_->WriteByte(value); }
void BinaryWriter::Write(int8_t value) { stream_->WriteByte(static_cast<uint8_t>(value)); }
void BinaryWriter::Write(int16_t value) { WriteLittleEndian(static_cast<uint16_t>(value)); }
void BinaryWriter::Write(uint16_t value) { WriteLittleEndian(value); }
void BinaryWriter::Write(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value)); }
void BinaryWriter::Write(uint32_t value) { WriteLittleEndian(value); }
void BinaryWriter::Write(int64_t value) { WriteLittleEndian(static_cast<uint64_t>(value)); }
void BinaryWriter::Write(uint64_t value) { WriteLittleEndian(value); }
// The bit pattern is kept exactly, so negative zero survives; 1.0f is 0x3F800000 and goes out as
// 00 00 80 3F.
void BinaryWriter::Write(float value) { WriteLittleEndian(std::bit_cast<uint32_t>(value)); }
void BinaryWriter::Write(double value) { WriteLittleEndian(std::bit_cast<uint64_t>(value)); }

void BinaryWriter::Write(char16_t value) {
    // Half of a surrogate pair has no UTF-8 form of its own, so it is refused before anything is
    // written.
    if (value >= 0xD800 && value <= 0xDFFF)
        throw ArgumentError("Unicode surrogate characters must be written out as pairs together in the same call, "
                            "not individually. Consider passing them in as a char[] instead.");
    std::array<uint8_t, 4> bytes{};
    // One to three bytes result for a single code unit: U+20AC becomes E2 82 AC.
    const std::size_t count = Utf8::Encode(value, bytes);
    WriteRaw(std::span(bytes).first(count));
}

void BinaryWriter::Write(std::string_view value) {
    // The prefix is a signed 32-bit count, and a larger size would turn negative in the cast
    // below.
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw ArgumentOutOfRangeError("value", "The string is too long to be written with a 32-bit length.");
    // Our strings already are UTF-8, so the bytes go out unchanged.
    Write7BitEncodedInt(static_cast<int32_t>(value.size()));
    WriteRaw(std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size()));
}

// The reader must know the count by other means to get the block back.
void BinaryWriter::Write(std::span<const uint8_t> bytes) { WriteRaw(bytes); }

void BinaryWriter::Write7BitEncodedInt(int32_t value) {
    std::array<uint8_t, SevenBitInt::MaxBytes> bytes{};
    const std::size_t count = SevenBitInt::Encode(value, bytes);
    // Passing a uint8_t selects the one-byte overload; 300 goes out as AC 02.
    for (std::size_t i = 0; i < count; ++i) Write(bytes[i]);
}

} // namespace engine
