/*
 * Decodes numbers, characters, strings and byte blocks from a stream, which the reader either
 * borrows or keeps alive through a shared pointer. Multi-byte numbers and string contents are
 * filled by ReadExactly straight from the stream, while booleans, signed bytes and 7-bit integers
 * pass through the virtual ReadByte, and ReadChar and PeekChar pass through the virtual Read. A
 * failed read can leave the stream advanced, because bytes taken before the end was found are not
 * put back.
 */
#include "engine/io/BinaryReader.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/io/SevenBitInt.h"
#include "engine/io/Utf8.h"
#include "engine/lang/Exceptions.h"

namespace engine {

namespace {

// Untrusted lengths are read in pieces this large, so memory grows only with bytes that exist.
constexpr std::size_t ChunkSize = 64 * 1024;

Stream& CheckReadable(Stream* input) {
    // The null test must come first, since the next test already calls the stream.
    if (input == nullptr) throw ArgumentNullError("input");
    if (!input->CanRead()) throw ArgumentError("Stream was not readable.");
    return *input;
}

[[noreturn]] void ThrowEndOfStream() { throw EndOfStreamError("Unable to read beyond the end of the stream."); }

} // namespace

BinaryReader::BinaryReader(Stream& input) : stream_(&CheckReadable(&input)) {}

// Validation uses owner_ because input has been moved from; this relies on owner_ being declared
// before stream_, as members are initialised in declaration order.
BinaryReader::BinaryReader(std::shared_ptr<Stream> input)
    : owner_(std::move(input)), stream_(&CheckReadable(owner_.get())) {}

// A position past the end counts as 0, so -1 can only mean an unknown length.
int64_t BinaryReader::Remaining() const {
    if (!stream_->CanSeek()) return -1;
    return std::max<int64_t>(0, stream_->Length() - stream_->Position());
}

void BinaryReader::StepBack(int64_t count) {
    if (stream_->CanSeek()) stream_->Seek(-count, SeekOrigin::Current);
}

// A stream may deliver fewer bytes than asked, so this keeps asking for the rest; a count of 0 is
// taken as the end.
void BinaryReader::ReadExactly(std::span<uint8_t> buffer) {
    while (!buffer.empty()) {
        const std::size_t count = stream_->Read(buffer);
        if (count == 0) ThrowEndOfStream();
        buffer = buffer.subspan(count);
    }
}

template <typename Unsigned>
Unsigned BinaryReader::ReadLittleEndian() {
    std::array<uint8_t, sizeof(Unsigned)> bytes{};
    ReadExactly(bytes);
    Unsigned bits = 0;
    // Starts at the last byte, which is the most significant: 34 12 becomes 0x12, then 0x1234,
    // whatever the machine's own byte order.
    for (std::size_t i = sizeof(Unsigned); i-- > 0;) bits = static_cast<Unsigned>((bits << 8) | bytes[i]);
    return bits;
}

int32_t BinaryReader::PeekChar() {
    if (!stream_->CanSeek()) return -1;
    const int64_t position = stream_->Position();
    // If Read refuses a character above U+FFFF it has already stepped back over it, so the
    // position is restored even though the line below is skipped.
    const int32_t ch = Read();
    stream_->set_Position(position);
    return ch;
}

int32_t BinaryReader::Read() {
    const int32_t lead = stream_->ReadByte();
    if (lead < 0) return -1;
    std::array<uint8_t, 4> sequence{static_cast<uint8_t>(lead)};
    const std::size_t length = Utf8::SequenceLength(sequence[0]);
    // A byte that cannot start a sequence is consumed alone, so the next call continues right
    // after it.
    if (length == 0) return static_cast<int32_t>(Utf8::Replacement);
    for (std::size_t i = 1; i < length; ++i) {
        const int32_t next = stream_->ReadByte();
        // The runtime's decoder waits for the rest of a sequence, so a cut one is the end.
        if (next < 0) return -1;
        sequence[i] = static_cast<uint8_t>(next);
        // With E2 41 the lead announces three bytes, but 41 does not continue it: the result is
        // U+FFFD, and on a seekable stream the next call returns 'A'.
        if (!Utf8::IsContinuation(sequence[0], i, sequence[i])) {
            // That byte starts the next character.
            StepBack(1);
            return static_cast<int32_t>(Utf8::Replacement);
        }
    }
    const char32_t scalar = Utf8::DecodeSequence(std::span(sequence).first(length));
    if (scalar > 0xFFFF) {
        // Two code units do not fit in one character: the runtime refuses and leaves the bytes.
        StepBack(static_cast<int64_t>(length));
        throw ArgumentError("The output char buffer is too small to contain the decoded characters.", "chars");
    }
    return static_cast<int32_t>(scalar);
}

std::size_t BinaryReader::Read(std::span<uint8_t> buffer) { return stream_->Read(buffer); }

bool BinaryReader::ReadBoolean() { return ReadByte() != 0; }

uint8_t BinaryReader::ReadByte() {
    const int32_t byte = stream_->ReadByte();
    if (byte < 0) ThrowEndOfStream();
    return static_cast<uint8_t>(byte);
}

int8_t BinaryReader::ReadSByte() { return static_cast<int8_t>(ReadByte()); }

char16_t BinaryReader::ReadChar() {
    const int32_t ch = Read();
    if (ch < 0) ThrowEndOfStream();
    // Read returns at most 0xFFFF, so the cast loses nothing.
    return static_cast<char16_t>(ch);
}

int16_t BinaryReader::ReadInt16() { return static_cast<int16_t>(ReadLittleEndian<uint16_t>()); }
uint16_t BinaryReader::ReadUInt16() { return ReadLittleEndian<uint16_t>(); }
int32_t BinaryReader::ReadInt32() { return static_cast<int32_t>(ReadLittleEndian<uint32_t>()); }
uint32_t BinaryReader::ReadUInt32() { return ReadLittleEndian<uint32_t>(); }
int64_t BinaryReader::ReadInt64() { return static_cast<int64_t>(ReadLittleEndian<uint64_t>()); }
uint64_t BinaryReader::ReadUInt64() { return ReadLittleEndian<uint64_t>(); }
float BinaryReader::ReadSingle() { return std::bit_cast<float>(ReadLittleEndian<uint32_t>()); }
double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian<uint64_t>()); }

std::string BinaryReader::ReadString() {
    const int32_t length = Read7BitEncodedInt();
    if (length < 0) throw IOError("BinaryReader encountered an invalid string length of " + std::to_string(length) + " characters.");
    if (length == 0) return {};
    const int64_t remaining = Remaining();
    // When the length is known, an oversized prefix fails here before any memory is reserved for
    // the contents.
    if (remaining >= 0 && length > remaining) ThrowEndOfStream();
    std::string bytes;
    while (bytes.size() < static_cast<std::size_t>(length)) {
        const std::size_t offset = bytes.size();
        // Without a known length, growth follows the data: 150000 bytes arrive as pieces of 65536,
        // 65536 and 18928.
        bytes.resize(offset + std::min(ChunkSize, static_cast<std::size_t>(length) - offset));
        ReadExactly(std::span(reinterpret_cast<uint8_t*>(bytes.data()) + offset, bytes.size() - offset));
    }
    return Utf8::Sanitize(bytes);
}

std::vector<uint8_t> BinaryReader::ReadBytes(int32_t count) {
    if (count < 0) throw ArgumentOutOfRangeError("count", "Non-negative number required.");
    auto wanted = static_cast<std::size_t>(count);
    const int64_t remaining = Remaining();
    // Clipping to what is left avoids reserving room for bytes that a seekable stream does not
    // have.
    if (remaining >= 0) wanted = std::min(wanted, static_cast<std::size_t>(remaining));
    std::vector<uint8_t> bytes;
    while (bytes.size() < wanted) {
        const std::size_t offset = bytes.size();
        bytes.resize(offset + std::min(ChunkSize, wanted - offset));
        const std::size_t got = stream_->Read(std::span(bytes).subspan(offset));
        // Drops the part of the piece that a short read left unfilled, so the next offset starts
        // right after real data.
        bytes.resize(offset + got);
        if (got == 0) break;
    }
    return bytes;
}

int32_t BinaryReader::Read7BitEncodedInt() {
    uint32_t value = 0;
    // The body is empty because the condition does the work: each pass feeds one byte until
    // Accumulate reports the last. AC 02 gives 44 + 2 * 128 = 300.
    for (std::size_t index = 0; SevenBitInt::Accumulate(value, index, ReadByte()); ++index) {
    }
    return static_cast<int32_t>(value);
}

} // namespace engine
