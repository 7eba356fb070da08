#pragma once
// A binary reader that also reads fields of 1 to 64 bits, packed most significant
// bit first. Any ordinary read first drops the rest of a partly read byte, so bit
// fields and byte-aligned values mix in one stream.

#include <cstdint>
#include <memory>

#include "engine/io/BinaryReader.h"

namespace skarvel {

class BitReader : public engine::BinaryReader {
public:
    /// Reads from input, which must outlive the reader.
    explicit BitReader(engine::Stream& input);
    /// Reads from input and keeps it alive.
    explicit BitReader(std::shared_ptr<engine::Stream> input);

    /// The largest value a field of bits bits holds: 2^bits - 1, every bit set for 64.
    static uint64_t MaxValue(int32_t bits);

    /// Bits of the partly read byte already consumed (0 to 7).
    int32_t BitsUsed() const noexcept { return bitsUsed_; }
    /// Moves within the partly read byte; outside 0 to 7 is an ArgumentOutOfRangeError.
    void set_BitsUsed(int32_t value);

    /// The next bit.
    bool ReadBit();
    /// The next count bits (1 to 64), the first one most significant.
    uint64_t ReadBits(int32_t count);
    /// The next count bits, count 1 to 32.
    uint32_t ReadBitsUInt32(int32_t count);
    /// The next count bits, count 1 to 16.
    uint16_t ReadBitsUInt16(int32_t count);
    /// The next count bits, count 1 to 8.
    uint8_t ReadBitsByte(int32_t count);
    /// A bits-wide field scaled back onto min..max.
    float ReadQuantized(int32_t bits, float min, float max);
    /// Drops the rest of a partly read byte, if any.
    void SkipToByteBoundary() noexcept;

    /// The next character without consuming it; a partly read byte stays.
    int32_t PeekChar() override;
    /// The ordinary reads below drop a partial byte first, then read as the base reader.
    int32_t Read() override;
    std::size_t Read(std::span<uint8_t> buffer) override;
    bool ReadBoolean() override;
    uint8_t ReadByte() override;
    int8_t ReadSByte() override;
    char16_t ReadChar() override;
    int16_t ReadInt16() override;
    uint16_t ReadUInt16() override;
    int32_t ReadInt32() override;
    uint32_t ReadUInt32() override;
    int64_t ReadInt64() override;
    uint64_t ReadUInt64() override;
    float ReadSingle() override;
    double ReadDouble() override;
    std::string ReadString() override;
    std::vector<uint8_t> ReadBytes(int32_t count) override;

private:
    static void CheckCount(int32_t count, int32_t most);

    int32_t bitsUsed_ = 0;
    bool hasPartial_ = false;
    uint8_t partial_ = 0;
};

} // namespace skarvel
