/*
 * Checks how MemoryStream grows, reads, moves its position and reports misuse. A
 * default-constructed stream can grow, while one built over given bytes keeps their size and may
 * also be read-only. Length, position and capacity are separate values, and the tests follow how a
 * call on one affects the others.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/MemoryStream.h"
#include "engine/lang/Exceptions.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(MemoryStream, GrowsAndZeroFillsGapsLeftBySeekingPastTheEnd) {
    engine::MemoryStream stream;
    stream.Write(Bytes{1, 2, 3});
    EXPECT_EQ(stream.Capacity(), 256);
    // Seeking to two past the end of 3 gives 5; the write there leaves offsets 3 and 4 as zeros.
    EXPECT_EQ(stream.Seek(2, engine::SeekOrigin::End), 5);
    stream.WriteByte(9);
    EXPECT_EQ(stream.ToArray(), (Bytes{1, 2, 3, 0, 0, 9}));
    stream.Write(Bytes(300, 7));
    // 306 bytes are needed and 256 are reserved, so the capacity doubles. GetBuffer exposes that
    // whole reserve, not just the 306 bytes in use.
    EXPECT_EQ(stream.Capacity(), 512);
    EXPECT_EQ(stream.Length(), 306);
    EXPECT_EQ(stream.GetBuffer().size(), 512u);
}

TEST(MemoryStream, ReadsFromThePositionAndReportsTheEnd) {
    engine::MemoryStream stream(Bytes{10, 20, 30});
    std::vector<uint8_t> buffer(5);
    EXPECT_EQ(stream.Seek(1, engine::SeekOrigin::Begin), 1);
    EXPECT_EQ(stream.Read(std::span<uint8_t>{}), 0u);  // touches nothing, moves nothing
    EXPECT_EQ(stream.Position(), 1);
    // Five bytes were asked for but two remain, so the count returned is what tells the caller how
    // much of the buffer is valid.
    EXPECT_EQ(stream.Read(buffer), 2u);
    EXPECT_EQ(buffer[0], 20);
    EXPECT_EQ(stream.Read(buffer), 0u);
    EXPECT_EQ(stream.ReadByte(), -1);
    stream.set_Position(10);
    EXPECT_EQ(stream.ReadByte(), -1);
    // Reading past the end returned -1 without moving the position: 10 - 1 = 9.
    EXPECT_EQ(stream.Seek(-1, engine::SeekOrigin::Current), 9);
}

TEST(MemoryStream, ShrinkingThenGrowingDoesNotBringBackOldBytes) {
    engine::MemoryStream stream;
    stream.Write(Bytes{1, 2, 3, 4});
    stream.SetLength(1);
    EXPECT_EQ(stream.Position(), 1);
    stream.SetLength(3);
    EXPECT_EQ(stream.ToArray(), (Bytes{1, 0, 0}));
    stream.set_Position(4);
    stream.WriteByte(5);
    // Offset 3 once held 4. It must read as zero, both after SetLength and in a gap left by a
    // later write.
    EXPECT_EQ(stream.ToArray(), (Bytes{1, 0, 0, 0, 5}));
}

TEST(MemoryStream, MisuseThrowsTheRuntimeErrors) {
    engine::MemoryStream fixed(Bytes{1, 2});
    fixed.WriteByte(8); // overwriting inside the buffer is fine
    // The position is 1, so two bytes would need a length of 3. The write is refused as a whole:
    // the second byte is still 2 afterwards.
    EXPECT_THROW(fixed.Write(Bytes{1, 2}), engine::NotSupportedError);
    EXPECT_THROW(fixed.SetLength(3), engine::NotSupportedError);
    EXPECT_EQ(fixed.ToArray(), (Bytes{8, 2}));

    engine::MemoryStream readOnly(Bytes{1}, false);
    EXPECT_FALSE(readOnly.CanWrite());
    EXPECT_THROW(readOnly.WriteByte(1), engine::NotSupportedError);

    engine::MemoryStream stream;
    // The same negative position is an IOError through Seek but an out-of-range argument through
    // the setter.
    EXPECT_THROW(stream.Seek(-1, engine::SeekOrigin::Begin), engine::IOError);
    EXPECT_THROW(stream.set_Position(-1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(stream.Seek(int64_t{1} << 40, engine::SeekOrigin::Begin), engine::ArgumentOutOfRangeError);
    stream.Close();
    EXPECT_FALSE(stream.CanRead());
    EXPECT_THROW((void)stream.ReadByte(), engine::InvalidOperationError);
}

} // namespace
