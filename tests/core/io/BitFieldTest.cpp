/*
 * Tests bit fields mixed with ordinary binary values on one stream. The writer collects bits from
 * the top of a byte downwards and holds an unfinished byte back until a flush, a seek or an
 * ordinary write pads it with zeros. The reader mirrors this by dropping the rest of a started
 * byte before an ordinary read. The fixture keeps one growing stream and builds readers over
 * snapshots of it, so pending bits have to be flushed before they can be read back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/io/BitReader.h"
#include "core/io/BitWriter.h"
#include "engine/io/MemoryStream.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

using Bytes = std::vector<uint8_t>;

// A writer over memory and a reader over what it wrote.
class BitFieldTest : public testing::Test {
protected:
    Bytes Written() const { return stream.ToArray(); }
    // Starts again at byte 0 over a copy of what has been written so far. Each call destroys the
    // previous reader, so a reference from an earlier call must not be used afterwards.
    BitReader& Reader() {
        input = std::make_unique<engine::MemoryStream>(stream.ToArray(), false);
        reader = std::make_unique<BitReader>(*input);
        return *reader;
    }

    // The writer is built on the stream, so the stream has to be declared first.
    engine::MemoryStream stream;
    BitWriter writer{stream};
    std::unique_ptr<engine::MemoryStream> input;
    std::unique_ptr<BitReader> reader;
};

TEST_F(BitFieldTest, OrdinaryWritesPadThePartialByteFirst) {
    writer.WriteBit(true);
    writer.WriteBit(false);
    writer.WriteBit(true);
    writer.Write(uint8_t{0xFF});
    writer.WriteBits(uint64_t{1}, 1);
    writer.Write(int16_t{0x0102});
    writer.WriteBit(true);
    writer.Write("A");
    // The bits 101 are padded to 0xA0 and the single 1 to 0x80. The 16-bit number is low byte
    // first, and the text carries its length 1 in front.
    EXPECT_EQ(Written(), (Bytes{0xA0, 0xFF, 0x80, 0x02, 0x01, 0x80, 0x01, 'A'}));
}

TEST_F(BitFieldTest, FlushAndSeekEmitPendingBitsWhereTheyBelong) {
    writer.Write(uint16_t{0});
    writer.WriteBits(uint64_t{3}, 2);
    writer.Flush();
    EXPECT_EQ(Written(), (Bytes{0x00, 0x00, 0xC0}));
    writer.WriteBit(true);
    // The pending bit is written as 0x80 at position 3 before the position moves, so it does not
    // end up at the target of the seek.
    EXPECT_EQ(writer.Seek(0, engine::SeekOrigin::Begin), 0);
    writer.Write(uint8_t{0x11});
    EXPECT_EQ(Written(), (Bytes{0x11, 0x00, 0xC0, 0x80}));
}

TEST_F(BitFieldTest, FieldsPackMostSignificantBitFirstAcrossBytes) {
    writer.WriteBits(uint64_t{0x5}, 3);
    writer.WriteBits(uint64_t{0x1FF}, 9);
    writer.FlushBits();
    // 101 followed by nine ones is 1011 1111 1111, and the flush fills the last four bits with
    // zeros.
    EXPECT_EQ(Written(), (Bytes{0xBF, 0xF0}));
    EXPECT_EQ(writer.BitsUsed(), 0);
    EXPECT_EQ(Reader().ReadBits(3), 0x5u);
    EXPECT_EQ(reader->ReadBits(9), 0x1FFu);

    // Only the low bits of a value are kept.
    writer.WriteBits(uint16_t{0xABCD}, 12);
    writer.FlushBits();
    EXPECT_EQ(Written(), (Bytes{0xBF, 0xF0, 0xBC, 0xD0}));
    // A new reader is needed to see the added bytes; the first 16 bits are the two older ones.
    Reader().ReadBits(16);
    EXPECT_EQ(reader->ReadBitsUInt16(12), 0xBCDu);

    // After a flush the next bit starts a fresh byte at its top.
    writer.WriteBit(true);
    writer.FlushBits();
    EXPECT_EQ(Written().back(), 0x80);
}

TEST_F(BitFieldTest, WideFieldsAtEveryOffsetRoundTrip) {
    const uint64_t wide = 0xFEDCBA9876543210ull;
    // Each round adds 72 + offset bits, so the wide field starts at bit 0, 1, 3, 6, 2, 7, 5 and 4
    // of a byte in turn, covering every alignment. At offset 0 the first write adds nothing.
    for (int32_t offset = 0; offset < 8; ++offset) {
        writer.WriteBits(uint64_t{0x55}, offset);
        writer.WriteBits(wide, 64);
        writer.WriteBits(uint32_t{0x2A}, 7);
        writer.WriteBit(true);
    }
    writer.FlushBits();
    BitReader& in = Reader();
    for (int32_t offset = 0; offset < 8; ++offset) {
        SCOPED_TRACE(offset);
        // Reading zero bits is an error, although writing zero bits is allowed, so the first round
        // skips this field.
        if (offset > 0) {
            EXPECT_EQ(in.ReadBits(offset), 0x55u & ((1u << offset) - 1));
        }
        EXPECT_EQ(in.ReadBits(64), wide);
        EXPECT_EQ(in.ReadBitsByte(7), 0x2Au);
        EXPECT_TRUE(in.ReadBit());
    }
    // 604 bits: the flush padded the last byte with four zero bits.
    EXPECT_EQ(in.ReadBitsByte(4), 0u);
    EXPECT_THROW(in.ReadBit(), engine::EndOfStreamError);
}

TEST_F(BitFieldTest, CountLimitsOfEveryWidth) {
    for (int32_t width : {8, 16, 32, 64}) {
        SCOPED_TRACE(width);
        // The type of the value selects the overload, and with it the largest count allowed.
        const auto write = [&](int32_t count) {
            switch (width) {
            case 8: writer.WriteBits(uint8_t{0xFF}, count); break;
            case 16: writer.WriteBits(uint16_t{0xFFFF}, count); break;
            case 32: writer.WriteBits(uint32_t{0xFFFFFFFF}, count); break;
            default: writer.WriteBits(~uint64_t{0}, count); break;
            }
        };
        for (int32_t bad : {width + 1, -1}) EXPECT_THROW(write(bad), engine::ArgumentOutOfRangeError);
        write(0);
        // The writer is shared by all four widths, so this also shows that no earlier round left
        // anything behind.
        EXPECT_EQ(stream.Length(), 0);
        EXPECT_EQ(writer.BitsUsed(), 0);

        engine::MemoryStream bytes(Bytes(8, 0xFF), false);
        BitReader in(bytes);
        const auto read = [&](int32_t count) -> uint64_t {
            switch (width) {
            case 8: return in.ReadBitsByte(count);
            case 16: return in.ReadBitsUInt16(count);
            case 32: return in.ReadBitsUInt32(count);
            default: return in.ReadBits(count);
            }
        };
        // Zero is refused here but accepted by the writer. None of the refused counts may take a
        // byte from the stream.
        for (int32_t bad : {0, width + 1, -1}) EXPECT_THROW(read(bad), engine::ArgumentOutOfRangeError);
        EXPECT_EQ(bytes.Position(), 0);
        EXPECT_EQ(read(width), BitReader::MaxValue(width));
    }
    try {
        writer.WriteBits(uint64_t{1}, 65);
    } catch (const engine::ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "count");
    }
}

TEST(BitWriter, WithoutAStreamEveryWriteSucceedsAndIsDiscarded) {
    BitWriter writer;
    // Three bits are pending, the integer closes that byte, and one further bit is then counted.
    // The bookkeeping runs as usual even though no bytes are kept.
    writer.WriteBits(uint64_t{0x5}, 3);
    writer.Write(int32_t{7});
    writer.WriteBit(true);
    EXPECT_EQ(writer.BitsUsed(), 1);
    writer.Flush();
    EXPECT_EQ(writer.BitsUsed(), 0);
    // The requested position 4 is ignored, and the answer is 0.
    EXPECT_EQ(writer.Seek(4, engine::SeekOrigin::Begin), 0);
    EXPECT_EQ(writer.BaseStream().Length(), 0);
}

TEST(BitReader, MaxValue) {
    EXPECT_EQ(BitReader::MaxValue(0), 0u);
    EXPECT_EQ(BitReader::MaxValue(1), 1u);
    EXPECT_EQ(BitReader::MaxValue(8), 255u);
    EXPECT_EQ(BitReader::MaxValue(63), 0x7FFFFFFFFFFFFFFFull);
    // Shifting a 64-bit one by 64 is undefined in C++, so the full width is a boundary worth its
    // own check.
    EXPECT_EQ(BitReader::MaxValue(64), ~uint64_t{0});
    EXPECT_THROW(BitReader::MaxValue(65), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(BitReader::MaxValue(-1), engine::ArgumentOutOfRangeError);
}

TEST(BitReader, OrdinaryReadsDropThePartialByteButPeekKeepsIt) {
    engine::MemoryStream bytes(Bytes{0xE0, 'A', 0x40, 0x02, 0x01}, false);
    BitReader in(bytes);
    EXPECT_EQ(in.ReadBits(3), 7u);
    // Three bits of 0xE0 are used, so the next whole byte is 'A'. Peeking leaves the bit position
    // alone, which the following ReadBit confirms by returning the fourth bit of 0xE0.
    EXPECT_EQ(in.PeekChar(), 'A');
    EXPECT_EQ(in.BitsUsed(), 3);
    EXPECT_EQ(in.ReadBit(), false);
    EXPECT_EQ(in.ReadChar(), u'A');
    // ReadChar dropped the rest of 0xE0, so bits now come from 0x40, which begins 0, 1.
    EXPECT_EQ(in.ReadBit(), false);
    EXPECT_EQ(in.ReadBit(), true);
    in.SkipToByteBoundary();
    // On a byte boundary a second skip must not consume anything.
    in.SkipToByteBoundary();
    EXPECT_EQ(in.BitsUsed(), 0);
    EXPECT_EQ(in.ReadInt16(), 0x0102);
}

TEST_F(BitFieldTest, QuantizedValuesMoveDownToTheGrid) {
    // 0.5 * 255 = 127.5 moves down to 127. The field of width 0 further on writes no bits at all,
    // so the readers below have no counterpart for it.
    writer.WriteQuantized(0.5f, 8, 0.0f, 1.0f);
    writer.WriteQuantized(1.0f, 8, 0.0f, 1.0f);
    writer.WriteQuantized(-2.0f, 5, -2.0f, 6.0f);
    writer.WriteQuantized(6.0f, 64, -2.0f, 6.0f);
    writer.WriteQuantized(3.0f, 0, 0.0f, 4.0f);
    writer.FlushBits();
    BitReader& in = Reader();
    EXPECT_EQ(in.ReadBitsByte(8), 127u);
    EXPECT_EQ(in.ReadBitsByte(8), 255u);
    EXPECT_EQ(in.ReadBits(5), 0u);
    // The top of a 64-bit field saturates rather than wrapping.
    EXPECT_EQ(in.ReadBits(64), ~uint64_t{0});

    // Starts over from the first byte to decode the same fields as floats.
    BitReader& again = Reader();
    // The value read is the grid point 127/255, slightly below the 0.5 that was written.
    EXPECT_EQ(again.ReadQuantized(8, 0.0f, 1.0f), 127.0f / 255.0f);
    EXPECT_EQ(again.ReadQuantized(8, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(again.ReadQuantized(5, -2.0f, 6.0f), -2.0f);
    EXPECT_EQ(again.ReadQuantized(64, -2.0f, 6.0f), 6.0f);
}

TEST_F(BitFieldTest, QuantizedRangeErrorsTouchNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The parameter name tells the causes apart: a value outside the range, or NaN, is reported
    // under "max", and an infinite bound under its own name.
    const struct {
        float value, min, max;
        const char* param;
    } cases[] = {
        {1.5f, 0, 1, "max"}, {-0.1f, 0, 1, "max"}, {nan, 0, 1, "max"}, {0.5f, -inf, 1, "min"}, {0.5f, 0, inf, "max"},
    };
    // One pending bit makes a change of state visible: had a failing call added bits or flushed,
    // the count or the stream length below would differ.
    writer.WriteBit(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        try {
            writer.WriteQuantized(c.value, 8, c.min, c.max);
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), c.param);
        }
    }
    EXPECT_THROW(writer.WriteQuantized(0.5f, 65, 0, 1), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(writer.BitsUsed(), 1);
    EXPECT_EQ(stream.Length(), 0);

    engine::MemoryStream bytes(Bytes{0xFF}, false);
    BitReader in(bytes);
    EXPECT_THROW(in.ReadQuantized(8, nan, 1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(in.ReadQuantized(8, 0, -inf), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(bytes.Position(), 0);
}

} // namespace
} // namespace skarvel
