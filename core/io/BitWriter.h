#pragma once
// A binary writer that also writes fields of 0 to 64 bits, packed most significant
// bit first. Any ordinary write first emits a partly filled byte padded with zero
// bits, so bit fields and byte-aligned values mix in one stream.

#include <cstdint>
#include <memory>

#include "engine/io/BinaryWriter.h"

namespace skarvel {

/// Pending bits are not written on destruction: call FlushBits, Flush or Close first.
class BitWriter : public engine::BinaryWriter {
public:
    /// Writes to a stream that discards every byte.
    BitWriter();
    /// Writes to output, which must outlive the writer.
    explicit BitWriter(engine::Stream& output);
    /// Writes to output and keeps it alive.
    explicit BitWriter(std::shared_ptr<engine::Stream> output);

    /// Bits already filled in the partly filled byte (0 to 7).
    int32_t BitsUsed() const noexcept { return bitsUsed_; }
    /// Moves within the partly filled byte; outside 0 to 7 is an ArgumentOutOfRangeError.
    void set_BitsUsed(int32_t value);

    /// Appends one bit.
    void WriteBit(bool bit);
    /// Appends the low count bits (0 to 64) of value, the most significant first.
    void WriteBits(uint64_t value, int32_t count);
    /// Appends the low count bits (0 to 32) of value.
    void WriteBits(uint32_t value, int32_t count);
    /// Appends the low count bits (0 to 16) of value.
    void WriteBits(uint16_t value, int32_t count);
    /// Appends the low count bits (0 to 8) of value.
    void WriteBits(uint8_t value, int32_t count);
    /// Appends value, within min..max, as a bits-wide field on a grid of 2^bits - 1 steps.
    void WriteQuantized(float value, int32_t bits, float min, float max);
    /// Emits a partly filled byte, padded with zero bits, if any.
    void FlushBits();
    /// Emits pending bits, flushes and closes the stream.
    void Close();

    /// Flushing, seeking and the ordinary writes below emit pending bits first, then act as the base writer.
    void Flush() override;
    int64_t Seek(int64_t offset, engine::SeekOrigin origin) override;

    using engine::BinaryWriter::Write;
    void Write(bool value) override;
    void Write(uint8_t value) override;
    void Write(int8_t value) override;
    void Write(int16_t value) override;
    void Write(uint16_t value) override;
    void Write(int32_t value) override;
    void Write(uint32_t value) override;
    void Write(int64_t value) override;
    void Write(uint64_t value) override;
    void Write(float value) override;
    void Write(double value) override;
    void Write(char16_t value) override;
    void Write(std::string_view value) override;
    void Write(std::span<const uint8_t> bytes) override;

private:
    static void CheckCount(int32_t count, int32_t most);
    void AppendBits(uint64_t value, int32_t count);
    // Hands a completed byte to the ordinary byte write; no partial byte is pending then.
    void Emit(uint8_t byte);

    int32_t bitsUsed_ = 0;
    bool hasPartial_ = false;
    uint8_t partial_ = 0;
};

} // namespace skarvel
