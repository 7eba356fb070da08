/*
 * Streams two numbered clips in alternation and compares the output, sample by sample, with a
 * computed sequence. Step plays the main thread, which refills the streamer's ring, and
 * OnAudioFilterRead the audio thread, which drains it. The first test lets the engine's mixer do
 * the reading; the others call it directly. Positions and the kSamples constants count interleaved
 * samples, while Numbered takes frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/streaming/ClipSampleStreamer.h"
#include "engine/audio/AudioListener.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::Ref;

class ClipSampleStreamerTest : public testing::SoundTest {
protected:
    /// A clip whose interleaved sample i is base + i, so every sample names its place.
    static Ref<engine::AudioClip> Numbered(int32_t frames, float base, int32_t channels = 2) {
        auto clip = engine::AudioClip::Create("numbered", frames, channels, 48000, false);
        std::vector<float> data(static_cast<size_t>(frames) * static_cast<size_t>(channels));
        for (size_t i = 0; i < data.size(); ++i) data[i] = base + static_cast<float>(i);
        clip->SetData(data, 0);
        return clip;
    }
    /// Sample i of the endless stream A, B, A, B, ...
    static float Expected(int64_t i) {
        // Position 6001 lies one past B's first sample and gives -99999; position 11000 wraps to
        // A's first sample, 1.
        const int64_t at = i % (kSamplesA + kSamplesB);
        return at < kSamplesA ? kBaseA + static_cast<float>(at) : kBaseB + static_cast<float>(at - kSamplesA);
    }
    /// A streamer on an object the engine does not filter, so the test is its audio thread.
    Ref<ClipSampleStreamer> MakeStreamer(const std::string& name = "Streamer") {
        auto streamer = Make(name)->AddComponent<ClipSampleStreamer>();
        streamer->ClipA = Numbered(kSamplesA / 2, kBaseA);
        streamer->ClipB = Numbered(kSamplesB / 2, kBaseB);
        return streamer;
    }

    // Both lengths must be even, since they are halved into stereo frames: 3000 for A and 2500 for
    // B.
    static constexpr int64_t kSamplesA = 6000;
    static constexpr int64_t kSamplesB = 5000;
    // The values run from 1 to 6000 in A and from -100000 to -95001 in B. They do not overlap and
    // include no 0, so a zero in the output can only be silence, and a float holds each of them
    // exactly.
    static constexpr float kBaseA = 1.0f;
    static constexpr float kBaseB = -100000.0f;
};

TEST_F(ClipSampleStreamerTest, TheMixHearsAThenBThenAWithNoGapAtTheJoins) {
    auto listener = Make("Listener");
    listener->AddComponent<engine::AudioListener>();
    auto streamer = listener->AddComponent<ClipSampleStreamer>();
    streamer->ClipA = Numbered(kSamplesA / 2, kBaseA);
    streamer->ClipB = Numbered(kSamplesB / 2, kBaseB);
    Step();  // Start fills the ring before the frame's block is mixed
    MixedPeak();
    std::vector<float> heard;
    // At least 33000 samples, starting at position 1600, cross six joins: three from A to B and
    // three back.
    while (heard.size() < 3 * (kSamplesA + kSamplesB)) {
        Step();
        const auto block = engine::AudioSystem::Get().Sink().ReadAll();
        heard.insert(heard.end(), block.begin(), block.end());
    }
    // 1600 interleaved samples are 800 stereo frames, or 1/60 s at 48000 Hz; a different step
    // length would need another value here.
    const int64_t first = static_cast<int64_t>(1600);  // the first frame's block went with the peak read
    for (size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], Expected(first + static_cast<int64_t>(i))) << "sample " << i;
    EXPECT_EQ(streamer->PendingUnderruns(), 0);
}

TEST_F(ClipSampleStreamerTest, AStalledMainThreadGivesAZeroTailAndOneReportedShortfall) {
    auto streamer = MakeStreamer();
    Step();
    // The fill of 7 shows that the tail is written as zeros and not merely left alone.
    std::vector<float> block(20000, 7.0f);
    streamer->OnAudioFilterRead(block, 2);
    // No clip sample is 0, so counting the nonzero values gives the length of the part the ring
    // could supply.
    const auto stored = static_cast<size_t>(std::count_if(block.begin(), block.end(), [](float s) { return s != 0.0f; }));
    ASSERT_GT(stored, 0u);
    ASSERT_LT(stored, block.size());
    for (size_t i = 0; i < block.size(); ++i) ASSERT_EQ(block[i], i < stored ? Expected(static_cast<int64_t>(i)) : 0.0f) << i;
    std::vector<float> empty(64, 7.0f);
    streamer->OnAudioFilterRead(empty, 2);
    EXPECT_EQ(empty, std::vector<float>(64, 0.0f));
    // Underruns count short reads, not missing samples: the partly filled block and the empty one
    // make 2.
    EXPECT_EQ(streamer->PendingUnderruns(), 2);

    testing::LogCapture log;
    // The main thread does the reporting. This Step folds both underruns into one message and
    // clears the count, so the Step after it has nothing to log.
    Step();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find('2'), std::string::npos);
    EXPECT_EQ(streamer->PendingUnderruns(), 0);
    Step();
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(ClipSampleStreamerTest, APositionPastTwoToTheThirtyOneStillReadsTheRightSample) {
    auto streamer = MakeStreamer();
    // 2147487648 does not fit in 32 signed bits. Modulo 11000 it is 1648, so the block should
    // begin with the value 1649, inside clip A.
    const int64_t far = (int64_t{1} << 31) + 4000;
    // Set before the first Step, so that the ring is filled from this position.
    streamer->set_ReadPosition(far);
    EXPECT_EQ(streamer->ReadPosition(), far % (kSamplesA + kSamplesB));
    Step();
    EXPECT_LT(streamer->ReadPosition(), kSamplesA + kSamplesB);
    std::vector<float> block(4096);
    streamer->OnAudioFilterRead(block, 2);
    for (size_t i = 0; i < block.size(); ++i) ASSERT_EQ(block[i], Expected(far + static_cast<int64_t>(i))) << i;
}

TEST_F(ClipSampleStreamerTest, ClipsItCannotStreamAreRefusedWithOneWarning) {
    struct Case {
        const char* name;
        int32_t framesA;
        int32_t channelsA;
        int32_t chunk;
    };
    for (const Case& c : {Case{"shorter than a chunk", 1000, 2, 2048}, Case{"mono", 3000, 1, 2048},
                          Case{"missing", 0, 2, 2048}, Case{"odd chunk", 3000, 2, 2047}, Case{"no chunk", 3000, 2, 0}}) {
        SCOPED_TRACE(c.name);
        auto streamer = MakeStreamer(c.name);
        // Zero frames stands for no clip at all. ClipB stays valid, so the refusal comes from A or
        // the chunk size alone.
        streamer->ClipA = c.framesA > 0 ? Numbered(c.framesA, kBaseA, c.channelsA) : Ref<engine::AudioClip>();
        streamer->ChunkSize = c.chunk;
        testing::LogCapture log;
        // Three updates show that the warning is not repeated on each one.
        Step(3);
        EXPECT_EQ(log.Entries().size(), 1u);
        std::vector<float> block(64, 7.0f);
        streamer->OnAudioFilterRead(block, 2);
        EXPECT_EQ(block, std::vector<float>(64, 7.0f)) << "the output is left as it was";
    }
}

} // namespace
} // namespace skarvel
