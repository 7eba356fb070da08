/*
 * Gives each test a temp folder and reads finished recordings back from it. ReadHeader takes the
 * tag and the numbers behind it; ReadFrames uses the header's frame count and then reads the
 * frames that follow it. OpenFiles can be called before and after some work to see whether files
 * were left open.
 */
#pragma once
// Recorder tests: a sound runtime with a temp folder for recordings and a recorder on
// its own object.

#include <dirent.h>

#include <memory>
#include <string>

#include "audio/CaptureTexts.h"
#include "audio/recording/GameplayRecorder.h"
#include "core/io/StreamUtil.h"
#include "engine/io/FileStream.h"
#include "tests/audio/SoundFixture.h"
#include "tests/support/TempFolder.h"

namespace skarvel::testing {

/// A recording's header.
struct RecordingHeader {
    // The fields stand in the order they are read: 4, 4 and 8 bytes, together the 16 that
    // ReadFrames skips.
    float duration = 0.0f;
    int32_t frames = 0;
    int64_t footer = 0;
};

class RecorderTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        folder = std::make_unique<engine::testing::TempFolder>();
    }
    void TearDown() override {
        // The runtime goes first, so that objects which may still use a recording are gone before
        // its folder is removed.
        SoundTest::TearDown();
        folder.reset();
    }

    template <class T = GameplayRecorder>
    engine::Ref<T> MakeRecorder(const std::string& name = "Recorder") {
        return Make(name)->AddComponent<T>();
    }
    std::string Path(const char* name) const { return folder->Path(name); }

    static RecordingHeader ReadHeader(const std::string& path) {
        engine::BinaryReader reader(std::make_shared<engine::FileStream>(path, engine::FileMode::Open, engine::FileAccess::Read));
        StreamUtil::ExpectChars(reader, CaptureTexts::HeaderTag);
        RecordingHeader header;
        header.duration = reader.ReadSingle();
        header.frames = reader.ReadInt32();
        header.footer = reader.ReadInt64();
        return header;
    }
    /// The frames of a recording, objects resolved as the replay resolves them.
    static std::vector<RecordedFrame> ReadFrames(const std::string& path) {
        const RecordingHeader header = ReadHeader(path);
        engine::BinaryReader reader(std::make_shared<engine::FileStream>(path, engine::FileMode::Open, engine::FileAccess::Read));
        // Frames begin right behind the header: the tag's bytes, then 16 for duration, frame count
        // and footer.
        reader.BaseStream().set_Position(StreamUtil::ByteCount(CaptureTexts::HeaderTag) + 16);
        std::vector<RecordedFrame> frames;
        for (int32_t i = 0; i < header.frames; ++i)
            frames.push_back(RecordedFrame::Read(reader, &GameplayRecorder::ResolveRecorded));
        return frames;
    }
    /// File descriptors the process has open.
    static int OpenFiles() {
        // The count includes the "." and ".." entries and the descriptor opened for the listing
        // itself, so compare two results rather than reading one alone. It is 0 when the folder
        // can't be opened.
        int count = 0;
        if (DIR* dir = ::opendir("/proc/self/fd")) {
            while (::readdir(dir)) ++count;
            ::closedir(dir);
        }
        return count;
    }

    std::unique_ptr<engine::testing::TempFolder> folder;
};

} // namespace skarvel::testing
