/*
 * Packs bit fields into bytes, collecting them in partial_ until eight bits are there and Emit
 * passes the byte on. WriteBit and AppendBits fill that byte; the WriteBits overloads and
 * WriteQuantized check or convert their input and then use AppendBits. Ordinary writes, Flush,
 * Seek and Close call FlushBits first, so pending bits reach the stream ahead of whatever follows.
 * A writer made without a stream gets a NullStream.
 */
#include "core/io/BitWriter.h"

#include <cmath>

#include "core/io/BitReader.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {

namespace {

// Truncates towards zero, saturating: a cast is undefined outside the target's range.
uint64_t TruncToUInt64(float value) {
    // Exactly representable as a float, unlike the largest uint64_t, which would round up to this
    // value.
    constexpr float TwoTo64 = 18446744073709551616.0f;
    // Written as a negation so that NaN also gives 0. WriteQuantized produces one when min equals
    // max, from 0 / 0.
    if (!(value > 0.0f)) return 0;
    if (value >= TwoTo64) return ~uint64_t{0};
    return static_cast<uint64_t>(value);
}

// The stream of a writer made without one: every write succeeds and goes nowhere.
class NullStream final : public engine::Stream {
public:
    // Every capability is claimed though nothing is stored: Length and Position stay 0 whatever is
    // written, and a read returns 0 bytes.
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return true; }
    bool CanSeek() const override { return true; }
    int64_t Length() const override { return 0; }
    int64_t Position() const override { return 0; }
    void set_Position(int64_t) override {}
    int64_t Seek(int64_t, engine::SeekOrigin) override { return 0; }
    void SetLength(int64_t) override {}
    std::size_t Read(std::span<uint8_t>) override { return 0; }
    void Write(std::span<const uint8_t>) override {}
};

} // namespace

BitWriter::BitWriter() : BinaryWriter(std::make_shared<NullStream>()) {}

BitWriter::BitWriter(engine::Stream& output) : BinaryWriter(output) {}

BitWriter::BitWriter(std::shared_ptr<engine::Stream> output) : BinaryWriter(std::move(output)) {}

void BitWriter::set_BitsUsed(int32_t value) {
    if (value < 0 || value > 7) throw engine::ArgumentOutOfRangeError("value", "A byte has bits 0 to 7.");
    bitsUsed_ = value;
}

// Zero passes here, unlike in BitReader, and AppendBits then writes nothing.
void BitWriter::CheckCount(int32_t count, int32_t most) {
    // A negative count is as wrong as one too large.
    if (static_cast<uint32_t>(count) > static_cast<uint32_t>(most)) throw engine::ArgumentOutOfRangeError("count");
}

void BitWriter::Emit(uint8_t byte) {
    // Cleared before the write, because Write flushes pending bits through Emit; with the flag
    // still set the two would call each other without end.
    hasPartial_ = false;
    partial_ = 0;
    bitsUsed_ = 0;
    Write(byte);
}

void BitWriter::WriteBit(bool bit) {
    const auto mask = static_cast<uint8_t>(0x80u >> bitsUsed_);
    // A zero bit is actively cleared, since set_BitsUsed can move back onto a bit that is already
    // set.
    partial_ = static_cast<uint8_t>(bit ? partial_ | mask : partial_ & ~mask);
    hasPartial_ = true;
    if (++bitsUsed_ == 8) Emit(partial_);
}

void BitWriter::AppendBits(uint64_t value, int32_t count) {
    if (count == 0) return;
    // Stray high bits would otherwise be OR-ed over bits already in the pending byte. 0xFF with
    // count 3 becomes 7.
    value &= BitReader::MaxValue(count);
    int32_t n = count;
    if (hasPartial_) {
        const int32_t left = 8 - bitsUsed_;
        if (n < left) {
            partial_ = static_cast<uint8_t>(partial_ | (value << (left - n)));
            bitsUsed_ += n;
            return;
        }
        n -= left;
        // The top bits of value complete the byte. With 3 bits used and count 12, five go out here
        // and n = 7 remain for the code below.
        Emit(static_cast<uint8_t>(partial_ | (value >> n)));
    }
    for (; n >= 8; n -= 8) Write(static_cast<uint8_t>((value >> (n - 8)) & 0xFF));
    if (n > 0) {
        // The cast drops the bits already sent, and the rest sit at the top of the new byte. The
        // state is set after the loop because each Write in it would flush a pending byte.
        partial_ = static_cast<uint8_t>(value << (8 - n));
        hasPartial_ = true;
        bitsUsed_ = n;
    }
}

void BitWriter::WriteBits(uint64_t value, int32_t count) {
    CheckCount(count, 64);
    AppendBits(value, count);
}

// The type of value selects the overload and with it the limit: 20 bits are accepted for a
// uint32_t but refused for a uint16_t.
void BitWriter::WriteBits(uint32_t value, int32_t count) {
    CheckCount(count, 32);
    AppendBits(value, count);
}

void BitWriter::WriteBits(uint16_t value, int32_t count) {
    CheckCount(count, 16);
    AppendBits(value, count);
}

void BitWriter::WriteBits(uint8_t value, int32_t count) {
    CheckCount(count, 8);
    AppendBits(value, count);
}

void BitWriter::WriteQuantized(float value, int32_t bits, float min, float max) {
    if (!std::isfinite(min)) throw engine::ArgumentOutOfRangeError("min", "The minimum must be a finite number.");
    // A min above max is refused here too, since no value can satisfy both bounds.
    if (!std::isfinite(max) || !std::isfinite(value) || value > max || value < min)
        throw engine::ArgumentOutOfRangeError("max", "The value must be finite and within the minimum and maximum.");
    // Maps min..max onto the field's range; the fraction is then cut off, not rounded. For 8 bits,
    // 0.5 within 0..1 becomes 127.5 and is stored as 127.
    const float scaled = (value - min) / (max - min) * static_cast<float>(BitReader::MaxValue(bits));
    AppendBits(TruncToUInt64(scaled), bits);
}

void BitWriter::FlushBits() {
    if (hasPartial_) Emit(partial_);
}

void BitWriter::Close() {
    // Pending bits must go out first, while the stream is still open to take them.
    FlushBits();
    BinaryWriter::Flush();
    BaseStream().Close();
}

void BitWriter::Flush() {
    FlushBits();
    BinaryWriter::Flush();
}

int64_t BitWriter::Seek(int64_t offset, engine::SeekOrigin origin) {
    // The pending byte belongs at the old position, so it is written before the move.
    FlushBits();
    return BinaryWriter::Seek(offset, origin);
}

#define SKARVEL_ALIGNED_WRITE(Type)           \
    void BitWriter::Write(Type value) {       \
        FlushBits();                          \
        BinaryWriter::Write(value);           \
    }

SKARVEL_ALIGNED_WRITE(bool)
SKARVEL_ALIGNED_WRITE(int8_t)
SKARVEL_ALIGNED_WRITE(int16_t)
SKARVEL_ALIGNED_WRITE(uint16_t)
SKARVEL_ALIGNED_WRITE(int32_t)
SKARVEL_ALIGNED_WRITE(uint32_t)
SKARVEL_ALIGNED_WRITE(int64_t)
SKARVEL_ALIGNED_WRITE(uint64_t)
SKARVEL_ALIGNED_WRITE(float)
SKARVEL_ALIGNED_WRITE(double)
SKARVEL_ALIGNED_WRITE(char16_t)
SKARVEL_ALIGNED_WRITE(std::string_view)
SKARVEL_ALIGNED_WRITE(std::span<const uint8_t>)

#undef SKARVEL_ALIGNED_WRITE

void BitWriter::Write(uint8_t value) {
    // Bytes that Emit hands over arrive here with nothing pending.
    FlushBits();
    BinaryWriter::Write(value);
}

} // namespace skarvel
