/*
 * Serves bit fields from a byte stream by holding the current byte in partial_, whether one is
 * held in hasPartial_, and how many of its bits are gone in bitsUsed_. ReadBit and ReadBits
 * consume from that byte and fetch further ones through ReadByte; the narrower and quantized reads
 * go through ReadBits. The byte-aligned overrides clear the three fields before calling the base
 * reader, while PeekChar puts them back afterwards. The stream does not record field widths, so
 * the caller must ask for the widths used in writing.
 */
#include "core/io/BitReader.h"

#include <cmath>

#include "engine/lang/Exceptions.h"

namespace skarvel {

namespace {
// 64 is a case of its own because shifting a 64-bit value by 64 is undefined. For 3 the result is
// 8 - 1 = 7.
constexpr uint64_t LowBits(int32_t count) { return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1; }
} // namespace

BitReader::BitReader(engine::Stream& input) : BinaryReader(input) {}

BitReader::BitReader(std::shared_ptr<engine::Stream> input) : BinaryReader(std::move(input)) {}

uint64_t BitReader::MaxValue(int32_t bits) {
    // The unsigned cast turns a negative width into a huge one, so one comparison refuses both
    // ends.
    if (static_cast<uint32_t>(bits) > 64)
        throw engine::ArgumentOutOfRangeError("bits", "A bit field is 0 to 64 bits wide.");
    return LowBits(bits);
}

void BitReader::set_BitsUsed(int32_t value) {
    if (value < 0 || value > 7) throw engine::ArgumentOutOfRangeError("value", "A byte has bits 0 to 7.");
    bitsUsed_ = value;
}

void BitReader::CheckCount(int32_t count, int32_t most) {
    if (count < 1 || count > most) throw engine::ArgumentOutOfRangeError("count");
}

bool BitReader::ReadBit() {
    if (!hasPartial_) {
        // ReadByte clears the bit state itself, so the fields are set only after it returns. If it
        // throws, no byte is pending.
        partial_ = ReadByte();
        hasPartial_ = true;
        bitsUsed_ = 0;
    }
    const bool bit = ((partial_ >> (7 - bitsUsed_)) & 1) != 0;
    // Resetting after the eighth bit keeps bitsUsed_ within 0 to 7, and the next call fetches a
    // new byte.
    if (++bitsUsed_ == 8) SkipToByteBoundary();
    return bit;
}

uint64_t BitReader::ReadBits(int32_t count) {
    CheckCount(count, 64);
    uint64_t result = 0;
    int32_t n = count;
    if (hasPartial_) {
        const int32_t left = 8 - bitsUsed_;
        if (n < left) {
            // The field ends inside the pending byte. With 3 bits used of 10110110 and n = 4, left
            // is 5: shifting by 1 and masking four bits gives 1011.
            result = (uint64_t{partial_} >> (left - n)) & LowBits(n);
            bitsUsed_ += n;
            return result;
        }
        n -= left;
        // Takes all that is left of the byte as the top of the result. With 3 bits used and count
        // 12, five bits move up by 7 and n = 7 are still to come.
        result = (uint64_t{partial_} & (0xFFu >> bitsUsed_)) << n;
        SkipToByteBoundary();
    }
    for (; n >= 8; n -= 8) result |= uint64_t{ReadByte()} << (n - 8);
    if (n > 0) {
        // Read before taking the partial state, so the byte read sees none pending.
        const uint8_t byte = ReadByte();
        partial_ = byte;
        hasPartial_ = true;
        bitsUsed_ = n;
        result |= uint64_t{byte} >> (8 - n);
    }
    return result;
}

uint32_t BitReader::ReadBitsUInt32(int32_t count) {
    CheckCount(count, 32);
    // The count check makes this cast lossless, since no bit above the 32nd can be set.
    return static_cast<uint32_t>(ReadBits(count));
}

uint16_t BitReader::ReadBitsUInt16(int32_t count) {
    CheckCount(count, 16);
    return static_cast<uint16_t>(ReadBits(count));
}

uint8_t BitReader::ReadBitsByte(int32_t count) {
    CheckCount(count, 8);
    return static_cast<uint8_t>(ReadBits(count));
}

float BitReader::ReadQuantized(int32_t bits, float min, float max) {
    if (!std::isfinite(min)) throw engine::ArgumentOutOfRangeError("min", "The minimum must be a finite number.");
    if (!std::isfinite(max)) throw engine::ArgumentOutOfRangeError("max", "The maximum must be a finite number.");
    // ReadBits refuses a width of 0, which MaxValue would accept, so the division below never has
    // a zero divisor. For 8 bits over -1..1, 0 gives -1 and 255 gives 1.
    const uint64_t value = ReadBits(bits);
    const uint64_t most = MaxValue(bits);
    return (max - min) * (static_cast<float>(value) / static_cast<float>(most)) + min;
}

void BitReader::SkipToByteBoundary() noexcept {
    hasPartial_ = false;
    partial_ = 0;
    bitsUsed_ = 0;
}

int32_t BitReader::PeekChar() {
    // The base peek reads through Read(), which would drop the partial byte.
    const int32_t bitsUsed = bitsUsed_;
    const bool hasPartial = hasPartial_;
    const uint8_t partial = partial_;
    const int32_t ch = BinaryReader::PeekChar();
    bitsUsed_ = bitsUsed;
    hasPartial_ = hasPartial;
    partial_ = partial;
    return ch;
}

int32_t BitReader::Read() {
    SkipToByteBoundary();
    return BinaryReader::Read();
}

std::size_t BitReader::Read(std::span<uint8_t> buffer) {
    SkipToByteBoundary();
    return BinaryReader::Read(buffer);
}

#define SKARVEL_ALIGNED_READ(Type, Name)  \
    Type BitReader::Name() {              \
        SkipToByteBoundary();             \
        return BinaryReader::Name();      \
    }

SKARVEL_ALIGNED_READ(bool, ReadBoolean)
SKARVEL_ALIGNED_READ(uint8_t, ReadByte)
SKARVEL_ALIGNED_READ(int8_t, ReadSByte)
SKARVEL_ALIGNED_READ(char16_t, ReadChar)
SKARVEL_ALIGNED_READ(int16_t, ReadInt16)
SKARVEL_ALIGNED_READ(uint16_t, ReadUInt16)
SKARVEL_ALIGNED_READ(int32_t, ReadInt32)
SKARVEL_ALIGNED_READ(uint32_t, ReadUInt32)
SKARVEL_ALIGNED_READ(int64_t, ReadInt64)
SKARVEL_ALIGNED_READ(uint64_t, ReadUInt64)
SKARVEL_ALIGNED_READ(float, ReadSingle)
SKARVEL_ALIGNED_READ(double, ReadDouble)
SKARVEL_ALIGNED_READ(std::string, ReadString)

#undef SKARVEL_ALIGNED_READ

std::vector<uint8_t> BitReader::ReadBytes(int32_t count) {
    SkipToByteBoundary();
    return BinaryReader::ReadBytes(count);
}

} // namespace skarvel
