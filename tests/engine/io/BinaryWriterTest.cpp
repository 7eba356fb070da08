/*
 * Checks the exact bytes that a BinaryWriter puts into a MemoryStream. Byte comparisons mostly go
 * through Written, which runs a callable on a new writer and hands back the stream's contents.
 * Tests that need to look at the stream after a failed write, or to count calls in a subclass,
 * build the stream and writer themselves. The stream has to outlive the writer that refers to it,
 * so it is declared first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/io/BinaryWriter.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/SevenBitInt.h"
#include "engine/lang/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes are taken while the writer is still alive and without a flush, so callers rely on each
// write reaching the stream at once.
template <typename Write>
Bytes Written(Write write) {
    engine::MemoryStream stream;
    engine::BinaryWriter writer(stream);
    write(writer);
    return stream.ToArray();
}

TEST(BinaryWriter, SevenBitIntegersUseTheRuntimeLayout) {
    // Seven bits go into each byte, lowest group first, with 0x80 marking that more follow. 300
    // has the low group 0x2C, stored as 0xAC, and then 300 >> 7 = 2. Negative values are taken as
    // 32 unsigned bits, so -1 fills four groups of seven and leaves four bits, 0x0F.
    const std::vector<std::pair<int32_t, Bytes>> cases{
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16384, {0x80, 0x80, 0x01}},
        {std::numeric_limits<int32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {std::numeric_limits<int32_t>::min(), {0x80, 0x80, 0x80, 0x80, 0x08}},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Written([v = value](auto& w) { w.Write7BitEncodedInt(v); }), expected) << value;
        std::array<uint8_t, engine::SevenBitInt::MaxBytes> buffer{};
        const std::size_t count = engine::SevenBitInt::Encode(value, buffer);
        // Only the first count bytes are compared, because the rest of the buffer is still zero
        // from its initialisation.
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(count)), expected) << value;
    }
}

TEST(BinaryWriter, StringsArePrefixedWithTheirUtf8ByteCount) {
    EXPECT_EQ(Written([](auto& w) { w.Write(""); }), Bytes{0x00});
    EXPECT_EQ(Written([](auto& w) { w.Write("abc"); }), (Bytes{0x03, 'a', 'b', 'c'}));
    // "é€" is 2 + 3 bytes in UTF-8: the prefix counts bytes, not characters.
    EXPECT_EQ(Written([](auto& w) { w.Write(std::string("\xC3\xA9\xE2\x82\xAC")); }),
              (Bytes{0x05, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
    // Raw bytes carry no length.
    EXPECT_EQ(Written([](auto& w) { w.Write(Bytes{9, 8}); }), (Bytes{9, 8}));
    const std::string longText(200, 'x');
    const Bytes bytes = Written([&](auto& w) { w.Write(longText); });
    // 200 no longer fits in seven bits: the prefix is 0xC8 (72 with the 0x80 flag) and 0x01, so
    // the total is 2 + 200 bytes. The size is asserted before the bytes are indexed.
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(bytes[0], 0xC8);
    EXPECT_EQ(bytes[1], 0x01);
}

TEST(BinaryWriter, NumbersAreLittleEndian) {
    EXPECT_EQ(Written([](auto& w) { w.Write(1.0f); }), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(Written([](auto& w) { w.Write(-2.5f); }), (Bytes{0x00, 0x00, 0x20, 0xC0}));
    EXPECT_EQ(Written([](auto& w) { w.Write(1.0); }), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    // The braced type selects the overload and with it the width; a bare -2 would be an int and
    // take four bytes.
    EXPECT_EQ(Written([](auto& w) { w.Write(int16_t{-2}); }), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(Written([](auto& w) { w.Write(int32_t{0x01020304}); }), (Bytes{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(Written([](auto& w) { w.Write(uint64_t{0x0102030405060708}); }), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Written([](auto& w) { w.Write(true); w.Write(false); w.Write(int8_t{-1}); }), (Bytes{1, 0, 0xFF}));
}

TEST(BinaryWriter, CharsAreUtf8AndLoneSurrogatesAreRefused) {
    EXPECT_EQ(Written([](auto& w) { w.Write(u'A'); }), Bytes{0x41});
    EXPECT_EQ(Written([](auto& w) { w.Write(u'\u00E9'); }), (Bytes{0xC3, 0xA9}));
    EXPECT_EQ(Written([](auto& w) { w.Write(u'\u20AC'); }), (Bytes{0xE2, 0x82, 0xAC}));
    engine::MemoryStream stream;
    engine::BinaryWriter writer(stream);
    EXPECT_THROW(writer.Write(char16_t{0xD800}), engine::ArgumentError);
    // The refusal must come before any output, so a rejected char leaves no partial bytes behind.
    EXPECT_EQ(stream.Length(), 0);
}

// A subclass sees every ordinary write, including the bytes of a length prefix.
class CountingWriter : public engine::BinaryWriter {
public:
    using BinaryWriter::BinaryWriter;
    using BinaryWriter::Write;
    // Declaring this overload would hide the base's other Write overloads, which is why they are
    // brought in with a using-declaration.
    void Write(uint8_t value) override {
        ++bytesSeen;
        BinaryWriter::Write(value);
    }
    int bytesSeen = 0;
};

TEST(BinaryWriter, OrdinaryWritesAreVirtual) {
    engine::MemoryStream stream;
    CountingWriter writer(stream);
    writer.Write(std::string(300, 'y'));
    // The prefix of 300 takes two bytes, and both pass through Write(uint8_t). The 300 text bytes
    // reach the stream without being counted here.
    EXPECT_EQ(writer.bytesSeen, 2);
    EXPECT_EQ(stream.Length(), 302);
}

TEST(BinaryWriter, RefusesStreamsThatCannotBeWritten) {
    engine::MemoryStream readOnly(Bytes{1, 2}, false);
    // The braces matter: with parentheses the statement would declare a variable named readOnly
    // instead of constructing a writer from the stream.
    EXPECT_THROW(engine::BinaryWriter{readOnly}, engine::ArgumentError);
    EXPECT_THROW(engine::BinaryWriter{std::shared_ptr<engine::Stream>()}, engine::ArgumentNullError);
}

} // namespace
