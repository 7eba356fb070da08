/*
 * Checks that BinaryReader returns what BinaryWriter wrote and that damaged or hostile input ends
 * in a defined error. Strings carry a byte count in 7-bit groups before their UTF-8 bytes, so much
 * of the work concerns that prefix: its longest form, negative or huge values, and prefixes that
 * promise more than follows. Several tests run on both a seekable and a forward-only stream,
 * because the reader can learn the remaining length from just one of them. The expected error
 * types differ by cause, and callers can rely on that difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/SevenBitInt.h"
#include "engine/lang/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A stream that cannot seek, so the reader cannot know how much is left.
class ForwardOnlyStream : public engine::MemoryStream {
public:
    using MemoryStream::MemoryStream;
    // Changes just the answer to CanSeek. The position can still be set from a test, which the
    // length test below makes use of.
    bool CanSeek() const override { return false; }
};

// The stream holds no type marks, so the reads must follow the writes in the same order and with
// the same types.
TEST(BinaryReader, ReadsBackEveryValueWritten) {
    auto stream = std::make_shared<engine::MemoryStream>();
    engine::BinaryWriter writer(stream);
    writer.Write(true);
    writer.Write(uint8_t{200});
    writer.Write(int8_t{-100});
    writer.Write(int16_t{-12345});
    writer.Write(uint16_t{54321});
    writer.Write(int32_t{-123456789});
    writer.Write(uint32_t{4000000000u});
    writer.Write(std::numeric_limits<int64_t>::min());
    writer.Write(std::numeric_limits<uint64_t>::max());
    writer.Write(3.25f);
    writer.Write(std::numeric_limits<double>::quiet_NaN());
    writer.Write(u'\u20AC');
    // The length prefix counts bytes, not characters: 5 here, since the accented letter takes two.
    writer.Write("caf\xC3\xA9");
    writer.Write7BitEncodedInt(-1);

    stream->set_Position(0);
    engine::BinaryReader reader(stream);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadByte(), 200);
    EXPECT_EQ(reader.ReadSByte(), -100);
    EXPECT_EQ(reader.ReadInt16(), -12345);
    EXPECT_EQ(reader.ReadUInt16(), 54321);
    EXPECT_EQ(reader.ReadInt32(), -123456789);
    EXPECT_EQ(reader.ReadUInt32(), 4000000000u);
    EXPECT_EQ(reader.ReadInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(reader.ReadUInt64(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(reader.ReadSingle(), 3.25f);
    // NaN is unequal to itself, so a plain comparison would fail even on a correct read.
    EXPECT_TRUE(std::isnan(reader.ReadDouble()));
    EXPECT_EQ(reader.ReadChar(), u'\u20AC');
    EXPECT_EQ(reader.ReadString(), "caf\xC3\xA9");
    EXPECT_EQ(reader.Read7BitEncodedInt(), -1);
    // At the end of the stream PeekChar and Read answer -1, where the typed reads throw.
    EXPECT_EQ(reader.PeekChar(), -1);
    EXPECT_EQ(reader.Read(), -1);
}

TEST(BinaryReader, ShortReadsThrowEndOfStream) {
    // All three run on the same three bytes, too few for an Int32 (4) and for a Double (8).
    const std::vector<std::function<void(engine::BinaryReader&)>> reads{
        [](auto& r) { (void)r.ReadInt32(); },
        [](auto& r) { (void)r.ReadDouble(); },
        [](auto& r) { (void)r.ReadString(); },         // prefix says 3 bytes, 2 follow
    };
    for (std::size_t i = 0; i < reads.size(); ++i) {
        // Both kinds of stream must give the same error and text, whether or not the remaining
        // length can be known beforehand.
        for (bool seekable : {true, false}) {
            std::unique_ptr<engine::MemoryStream> stream = seekable
                ? std::make_unique<engine::MemoryStream>(Bytes{0x03, 'a', 'b'})
                : std::make_unique<ForwardOnlyStream>(Bytes{0x03, 'a', 'b'});
            engine::BinaryReader reader(*stream);
            try {
                reads[i](reader);
                ADD_FAILURE() << "read " << i << " did not throw";
            } catch (const engine::EndOfStreamError& error) {
                EXPECT_STREQ(error.what(), "Unable to read beyond the end of the stream.");
            }
        }
    }
    engine::MemoryStream empty;
    engine::BinaryReader reader(empty);
    EXPECT_THROW((void)reader.ReadByte(), engine::EndOfStreamError);
    EXPECT_THROW((void)reader.ReadChar(), engine::EndOfStreamError);
    // ReadBytes treats its count as an upper limit and returns what is there, so the end of the
    // stream is no error for it.
    EXPECT_TRUE(reader.ReadBytes(10).empty());
}

TEST(BinaryReader, SevenBitIntegersRejectAFifthContinuationByte) {
    // Each byte gives 7 bits, lowest group first, and a set top bit means another byte follows.
    // 0xAC 0x02 is 44 + 2 * 128 = 300. For -1, four bytes supply 28 set bits and 0x0F the last
    // four.
    const std::vector<std::pair<Bytes, int32_t>> valid{
        {{0x7F}, 127}, {{0x80, 0x01}, 128}, {{0xAC, 0x02}, 300}, {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, -1},
        // Bits of a fifth byte beyond the 32nd are dropped, not refused.
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, -1},
    };
    for (const auto& [bytes, value] : valid) {
        engine::MemoryStream stream(bytes);
        engine::BinaryReader reader(stream);
        EXPECT_EQ(reader.Read7BitEncodedInt(), value);
        std::size_t consumed = 0;
        // The reader and SevenBitInt::Decode must agree, and Decode also reports how many bytes it
        // used.
        EXPECT_EQ(engine::SevenBitInt::Decode(bytes, consumed), value);
        EXPECT_EQ(consumed, bytes.size());
    }
    // The fifth byte still has its top bit set, which is refused whatever the sixth one holds.
    const Bytes tooLong{0x80, 0x80, 0x80, 0x80, 0x80, 0x00};
    engine::MemoryStream stream(tooLong);
    engine::BinaryReader reader(stream);
    try {
        (void)reader.Read7BitEncodedInt();
        ADD_FAILURE() << "no error";
    } catch (const engine::FormatError& error) {
        EXPECT_STREQ(error.what(), "Too many bytes in what should have been a 7 bit encoded Int32.");
    }
    std::size_t consumed = 0;
    EXPECT_THROW(engine::SevenBitInt::Decode(tooLong, consumed), engine::FormatError);
    // Input that stops in the middle of a number is a short read, not a malformed one.
    EXPECT_THROW(engine::SevenBitInt::Decode(Bytes{0x80, 0x80}, consumed), engine::EndOfStreamError);
}

TEST(BinaryReader, UntrustedLengthsAreRefusedWithoutAllocating) {
    // A negative length is an I/O error; a huge one fails on the bytes that are really there.
    engine::MemoryStream negative(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
    // The prefix decodes to -1.
    EXPECT_THROW((void)engine::BinaryReader(negative).ReadString(), engine::IOError);
    for (bool seekable : {true, false}) {
        // The prefix decodes to 2147483646, just below the Int32 maximum, while a single byte
        // follows it.
        const Bytes huge{0xFE, 0xFF, 0xFF, 0xFF, 0x07, 'a'};
        std::unique_ptr<engine::MemoryStream> stream =
            seekable ? std::make_unique<engine::MemoryStream>(huge) : std::make_unique<ForwardOnlyStream>(huge);
        engine::BinaryReader reader(*stream);
        EXPECT_THROW((void)reader.ReadString(), engine::EndOfStreamError);
        // Goes back to the byte right after the prefix, wherever the failed read left the stream.
        stream->set_Position(5);
        EXPECT_EQ(reader.ReadBytes(std::numeric_limits<int32_t>::max()), Bytes{'a'});
    }
    engine::MemoryStream stream;
    // A negative count passed by the caller is an argument error, unlike the negative length found
    // in the data above.
    EXPECT_THROW((void)engine::BinaryReader(stream).ReadBytes(-1), engine::ArgumentOutOfRangeError);
}

TEST(BinaryReader, IllFormedUtf8ReadsAsReplacementCharacters) {
    // A stray continuation byte, a lead cut short by ASCII, and a surrogate's encoding.
    engine::MemoryStream stream(Bytes{0x08, 0x80, 0xC3, 'A', 0xED, 0xA0, 0x80, 'B', 0xF8});
    engine::BinaryReader reader(stream);
    // One replacement per bad byte: 0x80 and 0xC3 give one each. 0xED may not be followed by 0xA0,
    // so the surrogate's three bytes give three, and 0xF8 cannot start a sequence.
    EXPECT_EQ(reader.ReadString(), "\xEF\xBF\xBD\xEF\xBF\xBD"
                                   "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                   "B\xEF\xBF\xBD");

    engine::MemoryStream chars(Bytes{0xC3, 'A', 0xF0, 0x9F, 0x98, 0x80});
    engine::BinaryReader charReader(chars);
    EXPECT_EQ(charReader.ReadChar(), u'\uFFFD');
    EXPECT_EQ(charReader.ReadChar(), u'A'); // the byte that cut the sequence is not lost
    // A character outside the 16-bit range cannot be one char; the bytes stay unread.
    EXPECT_THROW((void)charReader.ReadChar(), engine::ArgumentError);
    // The two bytes used so far are 0xC3 and the letter A; the four-byte character is still ahead.
    EXPECT_EQ(chars.Position(), 2);
}

TEST(BinaryReader, PeekCharLeavesThePositionAlone) {
    engine::MemoryStream stream(Bytes{0xE2, 0x82, 0xAC, 'z'});
    engine::BinaryReader reader(stream);
    // The three bytes form the single character U+20AC, which Read then consumes together, moving
    // the position to 3.
    EXPECT_EQ(reader.PeekChar(), 0x20AC);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(reader.Read(), 0x20AC);
    EXPECT_EQ(reader.PeekChar(), 'z');
    EXPECT_EQ(stream.Position(), 3);

    ForwardOnlyStream forward(Bytes{'q'});
    // Peeking has to step back afterwards, which this stream does not allow. So -1 can also mean
    // that peeking is impossible, as with the q still waiting here.
    EXPECT_EQ(engine::BinaryReader(forward).PeekChar(), -1);
}

// A subclass sees every ordinary read, including the bytes of a length prefix.
class CountingReader : public engine::BinaryReader {
public:
    using BinaryReader::BinaryReader;
    uint8_t ReadByte() override {
        // Counted before the base call, so a read that throws is counted too.
        ++bytesSeen;
        return BinaryReader::ReadByte();
    }
    int bytesSeen = 0;
};

TEST(BinaryReader, OrdinaryReadsAreVirtual) {
    engine::MemoryStream stream;
    engine::BinaryWriter(stream).Write(std::string(300, 'y'));
    stream.set_Position(0);
    CountingReader reader(stream);
    EXPECT_EQ(reader.ReadString().size(), 300u);
    // The length 300 needs a prefix of two bytes, 0xAC 0x02, and those go through the override.
    // The 300 bytes of text do not pass through ReadByte, or the count would be 302.
    EXPECT_EQ(reader.bytesSeen, 2);
}

} // namespace
