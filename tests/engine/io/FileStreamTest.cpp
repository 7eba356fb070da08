/*
 * Exercises FileStream on real files: round trips through BinaryWriter and BinaryReader, the
 * effect of each open mode, and the errors for wrong use. Writes are made in an inner block or on
 * a temporary, so that the stream is gone before the file is opened again. Contents then reopens
 * the file by path and returns what is really stored in it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/FileStream.h"
#include "engine/lang/Exceptions.h"
#include "tests/engine/io/TempFolderTest.h"

namespace {

using Bytes = std::vector<uint8_t>;
using engine::FileAccess;
using engine::FileMode;

class FileStreamTest : public engine::testing::TempFolderTest {
protected:
    // Asks for up to 1 MiB and gets fewer bytes when the file ends sooner, so a larger file would
    // be cut off in the comparison.
    Bytes Contents(const std::string& path) const {
        engine::FileStream stream(path, FileMode::Open, FileAccess::Read);
        return engine::BinaryReader(stream).ReadBytes(1 << 20);
    }
};

TEST_F(FileStreamTest, WritesAndReadsBackThroughTheBinaryLayouts) {
    const std::string path = Path("data.bin");
    {
        engine::FileStream stream(path, FileMode::Create);
        engine::BinaryWriter writer(stream);
        writer.Write(int32_t{-2});
        writer.Write("hi");
    }
    // -2 is stored as four little-endian bytes, followed by the length 2 and the two letters.
    EXPECT_EQ(Contents(path), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x02, 'h', 'i'}));
    engine::FileStream stream(path, FileMode::Open);
    EXPECT_EQ(stream.Length(), 7);
    // Offset 4 skips the integer and lands on the string's length prefix.
    stream.Seek(4, engine::SeekOrigin::Begin);
    EXPECT_EQ(engine::BinaryReader(stream).ReadString(), "hi");
    // The reader took exactly the prefix and two letters, leaving the shared stream at its end.
    EXPECT_EQ(stream.ReadByte(), -1);
    stream.SetLength(2);
    // Shortening the file pulls the position back from 7 to the new end.
    EXPECT_EQ(stream.Position(), 2);
}

TEST_F(FileStreamTest, ModesDecideWhatHappensToTheFile) {
    const std::string path = Path("mode.bin");
    EXPECT_THROW(engine::FileStream(path, FileMode::Open), engine::IOError);
    engine::FileStream(path, FileMode::CreateNew).Write(Bytes{1, 2, 3});
    EXPECT_THROW(engine::FileStream(path, FileMode::CreateNew), engine::IOError);
    // OpenOrCreate keeps the old contents and starts at offset 0, so only the first byte changes.
    engine::FileStream(path, FileMode::OpenOrCreate).WriteByte(9);
    EXPECT_EQ(Contents(path), (Bytes{9, 2, 3}));
    {
        engine::FileStream append(path, FileMode::Append);
        EXPECT_FALSE(append.CanRead());
        // Append starts at the end of the three existing bytes, and a refused Seek leaves the
        // position where it was.
        EXPECT_EQ(append.Position(), 3);
        append.WriteByte(4);
        // What was there before cannot be overwritten.
        EXPECT_THROW(append.Seek(0, engine::SeekOrigin::Begin), engine::IOError);
        EXPECT_EQ(append.Position(), 4);
        EXPECT_THROW(append.SetLength(1), engine::IOError);
    }
    EXPECT_EQ(Contents(path), (Bytes{9, 2, 3, 4}));
    // Truncate empties the existing file before the write; Create, below, does the same to a file
    // that is already there.
    engine::FileStream(path, FileMode::Truncate).WriteByte(5);
    EXPECT_EQ(Contents(path), Bytes{5});
    engine::FileStream(path, FileMode::Create).Close();
    EXPECT_TRUE(Contents(path).empty());
}

TEST_F(FileStreamTest, MisuseThrowsTheRuntimeErrors) {
    const std::string path = Path("misuse.bin");
    EXPECT_THROW(engine::FileStream(path, FileMode::Append, FileAccess::ReadWrite), engine::ArgumentError);
    EXPECT_THROW(engine::FileStream(path, FileMode::Create, FileAccess::Read), engine::ArgumentError);
    // The file must exist before it can be opened for reading.
    engine::FileStream(path, FileMode::Create).WriteByte(1);
    engine::FileStream reading(path, FileMode::Open, FileAccess::Read);
    // A missing access right, a position before the start and use after Close each have their own
    // error type.
    EXPECT_THROW(reading.WriteByte(2), engine::NotSupportedError);
    EXPECT_THROW(reading.Seek(-1, engine::SeekOrigin::Begin), engine::IOError);
    reading.Close();
    EXPECT_THROW((void)reading.ReadByte(), engine::InvalidOperationError);
}

} // namespace
