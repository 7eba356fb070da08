/*
 * Pins down the path string rules and the behaviour of whole-file and folder calls on a real disk.
 * The Path checks are pure text work driven by a table and need no files. The File and Directory
 * checks run in a temporary folder that the fixture supplies, and they build on each other within
 * a test, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/Path.h"
#include "engine/lang/Exceptions.h"
#include "tests/engine/io/TempFolderTest.h"

namespace {

using engine::Path;
using Text = std::optional<std::string>;

TEST(PathTest, AnswersAsTheRuntimeDoes) {
    struct Case {
        const char* path;
        // An optional, because the root has no parent (nullopt) while a bare file name has an
        // empty one.
        Text directory;
        const char* fileName;
        const char* stem;
        const char* extension;
    };
    // Only the last dot of the last path part counts: "c.tar.gz" splits into "c.tar" and ".gz",
    // and the dot in "dir.d/file" is ignored. A trailing dot is dropped from the stem but gives an
    // empty extension.
    const Case cases[] = {
        {"f.txt", "", "f.txt", "f", ".txt"},
        {"/a/b/c.tar.gz", "/a/b", "c.tar.gz", "c.tar", ".gz"},
        {"/a", "/", "a", "a", ""},
        {"/", std::nullopt, "", "", ""},
        {"a//b", "a", "b", "b", ""},
        {"dir.d/file", "dir.d", "file", "file", ""},
        {"name.", "", "name.", "name", ""},
        {"a/", "a", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Path::GetDirectoryName(c.path), c.directory);
        EXPECT_EQ(Path::GetFileName(c.path), c.fileName);
        EXPECT_EQ(Path::GetFileNameWithoutExtension(c.path), c.stem);
        EXPECT_EQ(Path::GetExtension(c.path), c.extension);
    }
    EXPECT_THROW(Path::GetDirectoryName(""), engine::ArgumentError);

    // A separator is added only where one is missing, a rooted second part replaces the first, and
    // an empty part adds nothing.
    EXPECT_EQ(Path::Combine("a", "b"), "a/b");
    EXPECT_EQ(Path::Combine("a/", "b"), "a/b");
    EXPECT_EQ(Path::Combine("a", "/b"), "/b");
    EXPECT_EQ(Path::Combine("", "b"), "b");
    EXPECT_EQ(Path::Combine("a", ""), "a");
    EXPECT_EQ(Path::Combine("a", "b", "c.txt"), "a/b/c.txt");

    // The dot is supplied if the new extension lacks it. An empty extension still leaves the dot,
    // whereas nullopt removes it as well.
    EXPECT_EQ(Path::ChangeExtension("run.rec", std::string(".wav")), "run.wav");
    EXPECT_EQ(Path::ChangeExtension("run.rec", std::string("wav")), "run.wav");
    EXPECT_EQ(Path::ChangeExtension("dir.d/run", std::string(".wav")), "dir.d/run.wav");
    EXPECT_EQ(Path::ChangeExtension("run.rec", std::string()), "run.");
    EXPECT_EQ(Path::ChangeExtension("run.rec", std::nullopt), "run");
    EXPECT_EQ(Path::ChangeExtension("", std::string(".wav")), "");
}

// Inside these tests Path(...) is the fixture's member giving a path in the temporary folder; it
// hides the engine::Path alias used above.
class FileTest : public engine::testing::TempFolderTest {};

TEST_F(FileTest, WritesWithoutByteOrderMarkAndSplitsEveryLineBreak) {
    const std::string path = Path("lines.txt");
    engine::File::WriteAllText(path, "\xC3\xA9t\xC3\xA9\r\nb\rc\n\nd\n");
    // Each é takes two bytes, so the text is 5 + 2 + 7 = 14 bytes; a byte order mark would make it
    // 17.
    EXPECT_EQ(std::filesystem::file_size(path), 14u);
    EXPECT_EQ(engine::File::ReadAllText(path), "\xC3\xA9t\xC3\xA9\r\nb\rc\n\nd\n");
    // "\r\n" counts as one break, two "\n" in a row give an empty line, and the final "\n" adds no
    // extra line.
    EXPECT_EQ(engine::File::ReadAllLines(path), (std::vector<std::string>{"\xC3\xA9t\xC3\xA9", "b", "c", "", "d"}));

    engine::File::WriteAllText(path, "\xEF\xBB\xBFhead");
    EXPECT_EQ(engine::File::ReadAllText(path), "head");

    auto stream = engine::File::Open(path, engine::FileMode::Open, engine::FileAccess::Read);
    // The stream shows the raw file, 3 mark bytes plus 4 letters, so the mark was dropped by
    // ReadAllText and not by the write.
    EXPECT_EQ(stream->Length(), 7);
}

TEST_F(FileTest, ExistsNeverThrowsAndDeletingAMissingFileIsNoError) {
    const std::string file = Path("f.txt");
    const std::string folder = Path("sub/deeper");
    EXPECT_FALSE(engine::File::Exists(""));
    EXPECT_FALSE(engine::Directory::Exists(""));
    EXPECT_FALSE(engine::File::Exists(file));
    EXPECT_NO_THROW(engine::File::Delete(file));

    engine::Directory::CreateDirectory(folder);
    // Repeating the call on an existing folder is no error, and the first call also had to create
    // the parent "sub".
    engine::Directory::CreateDirectory(folder);
    EXPECT_TRUE(engine::Directory::Exists(folder));
    EXPECT_FALSE(engine::File::Exists(folder));

    engine::File::WriteAllText(file, "x");
    EXPECT_TRUE(engine::File::Exists(file));
    EXPECT_FALSE(engine::Directory::Exists(file));
    EXPECT_THROW(engine::Directory::CreateDirectory(file), engine::IOError);
    engine::File::Delete(file);
    EXPECT_FALSE(engine::File::Exists(file));

    // A missing file in an existing folder is ignored by Delete, but a missing folder is an error.
    EXPECT_THROW(engine::File::Delete(Path("none/f.txt")), engine::IOError);
    EXPECT_THROW(engine::File::ReadAllText(file), engine::IOError);
    EXPECT_THROW(engine::File::Delete(""), engine::ArgumentError);
}

} // namespace
