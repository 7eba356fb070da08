#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "audio/recording/WavCaptureRecorder.h"
#include "audio/sounds/SoundDefinition.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/lang/Exceptions.h"
#include "tests/audio/RecorderFixture.h"

namespace skarvel {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

uint32_t U32(const Bytes& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}
uint16_t U16(const Bytes& bytes, size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }
int16_t Sample(const Bytes& bytes, size_t index) { return static_cast<int16_t>(U16(bytes, 44 + 2 * index)); }

class WavCaptureTest : public testing::RecorderTest {
protected:
    // A recording of frames updates, with a tone played at the second.
    std::string Record(const char* name, int frames) {
        const auto recorder = MakeRecorder("Recording");
        const std::string path = Path(name);
        recorder->StartRecording(path, 60);
        Step();
        SoundDefinition::PlaySettings(Make("Target")->transform(), Settings({ToneEntry("Tone", 0.2f)}));
        Step(frames - 1);
        recorder->StopRecording();
        return path;
    }
    // Captures the recording to its end; checks the sizes against the frames mixed meanwhile.
    Bytes Capture(const engine::Ref<WavCaptureRecorder>& capture, const std::string& recording) {
        uint64_t mixedAtEnd = 0;
        const auto atEnd = GameplayRecorder::PlaybackFinishedHandler::FromFunction(
            [&] { mixedAtEnd = engine::AudioSystem::Get().Mixed(); });
        capture->add_PlaybackFinished(atEnd);
        capture->StartCapture(recording);
        const uint64_t mixedAtStart = engine::AudioSystem::Get().Mixed();
        for (int i = 0; i < 1000 && capture->Capturing(); ++i) Step();
        capture->remove_PlaybackFinished(atEnd);
        EXPECT_FALSE(capture->Capturing());
        const Bytes wav = FileBytes(WavCaptureRecorder::WavPathFor(recording));
        EXPECT_EQ(U32(wav, 40), 4 * (mixedAtEnd - mixedAtStart)) << "4 bytes per mixed frame";
        EXPECT_EQ(U32(wav, 4), wav.size() - 8);
        return wav;
    }
    static int Peak(const Bytes& wav) {
        int peak = 0;
        for (size_t i = 0; i < (wav.size() - 44) / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(Sample(wav, i))));
        return peak;
    }
    engine::Ref<WavCaptureRecorder> MakeCapture(bool onListener = true) {
        auto object = Make("Capture");
        if (onListener) object->AddComponent<engine::AudioListener>();
        return object->AddComponent<WavCaptureRecorder>();
    }
};

TEST_F(WavCaptureTest, SamplesAreClampedScaledAndTruncated) {
    const std::vector<std::pair<float, int16_t>> cases = {
        {1.5f, 32767}, {-1.5f, -32767}, {0.99999f, 32766}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {-0.5f, -16383}, {0.0f, 0}, {-1.0f, -32767}};
    for (const auto& [sample, pcm] : cases) EXPECT_EQ(WavCaptureRecorder::ToPcm16(sample), pcm) << sample;
}

TEST_F(WavCaptureTest, AZeroFrameCaptureIsTheBareHeaderAndASecondStartIsIgnored) {
    const auto recorder = MakeRecorder();
    const std::string path = Path("empty.rec");
    recorder->StartRecording(path, 30);
    recorder->StopRecording();
    const auto capture = MakeCapture();
    capture->StartCapture(path);
    EXPECT_TRUE(capture->Capturing());
    capture->StartCapture(Path("other.rec"));
    EXPECT_EQ(capture->CurrentRecording(), path);
    Step();
    EXPECT_FALSE(capture->Capturing());

    const Bytes wav = FileBytes(WavCaptureRecorder::WavPathFor(path));
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(U32(wav, 4), 36u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);
    EXPECT_EQ(U16(wav, 22), 2);
    EXPECT_EQ(U32(wav, 24), 48000u);
    EXPECT_EQ(U32(wav, 28), 48000u * 4);
    EXPECT_EQ(U16(wav, 32), 4);
    EXPECT_EQ(U16(wav, 34), 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(U32(wav, 40), 0u);
}

TEST_F(WavCaptureTest, ARefusedOrFailedStartLeavesNoFileAndNothingRunning) {
    const auto capture = MakeCapture();
    const std::string missing = Path("missing.rec");
    EXPECT_THROW(capture->StartCapture(missing), engine::IOError);
    EXPECT_FALSE(capture->Capturing());
    EXPECT_FALSE(std::filesystem::exists(WavCaptureRecorder::WavPathFor(missing)));

    // A recording whose WAV path is the recording itself is left alone.
    const std::string recording = Record("run.wav", 3);
    const Bytes before = FileBytes(recording);
    capture->StartCapture(recording);
    EXPECT_FALSE(capture->Capturing());
    EXPECT_EQ(capture->State(), GameplayRecorder::Idle);
    EXPECT_EQ(FileBytes(recording), before);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().message.find("run.wav"), std::string::npos);
}

TEST_F(WavCaptureTest, AFullRingDropsNewBlocksAndCountsThemWithoutTearing) {
    const std::string recording = Record("long.rec", 120);
    // Not on the listener: only this test's thread feeds it.
    const auto capture = MakeCapture(false);
    capture->StartCapture(recording);
    ASSERT_TRUE(capture->Capturing());
    constexpr int kFrames = 1024;
    const auto feed = [&](int first, int count) {
        std::vector<float> block(kFrames * 2);
        for (int i = first; i < first + count; ++i) {
            std::fill(block.begin(), block.end(), static_cast<float>(i % 30000) / 32767.0f);
            capture->OnAudioFilterRead(block, 2);
        }
    };
    std::thread(feed, 0, 1200).join();
    EXPECT_EQ(capture->PendingDrops(), 1200 - (WavCaptureRecorder::kSlots - 1));
    capture->Drain();
    EXPECT_EQ(capture->PendingDrops(), 0) << "reported";

    // Then the two threads at once: every block arrives whole and in order, or is counted as dropped.
    const int64_t earlierDrops = capture->DroppedBlocks();
    EXPECT_EQ(earlierDrops, 1200 - (WavCaptureRecorder::kSlots - 1));
    std::thread producer(feed, 5000, 4000);
    for (int i = 0; i < 4000; ++i) capture->Drain();
    producer.join();
    capture->Drain();
    const int64_t drops = capture->DroppedBlocks() - earlierDrops;
    capture->StopPlayback();
    EXPECT_FALSE(capture->Capturing());

    const Bytes wav = FileBytes(WavCaptureRecorder::WavPathFor(recording));
    const size_t samples = (wav.size() - 44) / 2;
    ASSERT_EQ(samples % (kFrames * 2), 0u);
    const size_t blocks = samples / (kFrames * 2);
    int previous = -1;
    size_t late = 0;
    for (size_t block = 0; block < blocks; ++block) {
        const int16_t first = Sample(wav, block * kFrames * 2);
        for (size_t i = 1; i < kFrames * 2; ++i) ASSERT_EQ(Sample(wav, block * kFrames * 2 + i), first) << "a torn block";
        EXPECT_GT(first, previous) << "blocks out of order";
        previous = first;
        late += first >= 2500;  // the first run fed blocks 0 to 1199
    }
    EXPECT_EQ(blocks - late, static_cast<size_t>(WavCaptureRecorder::kSlots - 1));
    EXPECT_EQ(late + static_cast<size_t>(drops), 4000u) << "each later block written or counted";
}

TEST_F(WavCaptureTest, ACaptureHoldsTheMixOfTheReplayAndRepeatsByteForByte) {
    const std::string recording = Record("tone.rec", 30);
    const auto capture = MakeCapture();
    const Bytes first = Capture(capture, recording);
    EXPECT_GT(Peak(first), 1000) << "the replayed tone is heard";
    Step(30);
    EXPECT_EQ(Capture(capture, recording), first) << "the same recording, the same file";
}

TEST_F(WavCaptureTest, TheAudioDemoRecordedForFiveSecondsCapturesAudiblyAndAlike) {
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("AudioDemo");
    Step();
    const auto recorder = MakeRecorder();
    const std::string recording = Path("demo.rec");
    recorder->StartRecording(recording, 60);
    Step(300);
    recorder->StopRecording();
    EXPECT_NEAR(ReadHeader(recording).duration, 5.0f, 1e-3f);

    engine::SceneManager::LoadScene("AudioCapture");
    // The demo's music holder outlives the load; the capture should hear the recording alone, as in
    // the player's own run of the capture scene.
    engine::Object::Destroy(engine::GameObject::Find(CaptureTexts::TrackHolderName));
    Step();
    const auto listener = engine::Object::FindObjectOfType<engine::AudioListener>();
    ASSERT_TRUE(listener);
    const auto capture = listener->gameObject()->AddComponent<WavCaptureRecorder>();
    const Bytes first = Capture(capture, recording);
    EXPECT_GT(Peak(first), 0) << "the crate's knocks";
    EXPECT_EQ(Capture(capture, recording), first);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
