/*
 * Checks an AudioSource by comparing the mixed output, sample by sample, with values worked out
 * from its clip. The tests share one pattern: issue commands to a source, step the runtime so that
 * the mixer gets a known number of samples, then drain the sink and look at each frame. A default
 * step is 800 frames at 48000 Hz, which is where the frame indexes come from. Clips are constants,
 * ramps or sines, so a wrong position or gain shows in the values.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::testing {
namespace {

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, ASineMixesToItsOwnSamplesResampledByPitchAndRate) {
    struct Case {
        float pitch;
        int32_t clipRate;
        double step;  // clip frames per output frame
    };
    // The step is pitch times clip rate over the 48000 Hz output rate: 0.75 * 96000 / 48000 = 1.5
    // clip frames per output frame.
    for (const Case& c : {Case{1.0f, 48000, 1.0}, Case{2.0f, 48000, 2.0}, Case{1.0f, 24000, 0.5}, Case{0.75f, 96000, 1.5}}) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
        constexpr int32_t kFrames = 4800;
        auto clip = SineClip(kFrames, c.clipRate);
        auto source = MakeSource(clip);
        source->set_pitch(c.pitch);
        // Drains what was mixed earlier, so that index 0 of the next read is the first frame of
        // this case.
        Output();
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Step(12);  // 9600 output frames
        EXPECT_FALSE(source->isPlaying());
        const auto stereo = Output();
        const auto left = Channel(stereo, 0);
        EXPECT_EQ(left, Channel(stereo, 1)) << "a mono clip feeds both channels";
        std::vector<float> clipData(kFrames);
        clip->GetData(clipData, 0);
        // Output frames until the clip runs out: 3200 at step 1.5, and 9600 at step 0.5, which is
        // just what the 12 steps provide.
        const auto played = static_cast<size_t>(std::ceil(kFrames / c.step));
        for (size_t i = 0; i < left.size(); ++i) {
            const double at = static_cast<double>(i) * c.step;
            if (i >= played) {
                ASSERT_EQ(left[i], 0.0f) << "silent after the end, frame " << i;
                continue;
            }
            const auto index = static_cast<size_t>(at);
            // Values between two clip frames are interpolated linearly. The last frame has no
            // successor and is held: at step 0.5 the final output frame, at position 4799.5,
            // equals clip frame 4799.
            const float next = index + 1 < clipData.size() ? clipData[index + 1] : clipData[index];
            const float expected = clipData[index] + static_cast<float>(at - index) * (next - clipData[index]);
            ASSERT_NEAR(left[i], expected, 1e-6f) << "frame " << i;
            // At a whole position no interpolation is due, so the match must be exact.
            if (at == std::floor(at)) {
                ASSERT_EQ(left[i], clipData[index]) << "frame " << i << " is a clip sample";
            }
        }
        Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, AScheduledSourceStartsAndEndsToTheSampleAcrossBlocks) {
    // The four steps below cover samples 0-511, 512-1023, 1024-1535 and 1536-2047, so neither the
    // start nor the end falls on a block's edge. 0.0123456 s is 592.59 samples, which becomes 593.
    SetFrameSamples(512);
    auto source = MakeSource(MakeClip(48000, 48000, [](int32_t) { return 1.0f; }));
    source->PlayScheduled(0.0123456);  // sample 593, in the second block
    source->SetScheduledEndTime(0.03);  // sample 1440, in the third
    EXPECT_TRUE(source->isPlaying());
    Step();
    EXPECT_EQ(AudioSettings::dspTime(), 512.0 / 48000.0);
    EXPECT_TRUE(source->isPlaying()) << "scheduled, not yet started";
    EXPECT_EQ(source->timeSamples(), 0);
    Step();
    EXPECT_TRUE(source->isPlaying());
    // Samples 593 to 1023 have played by now: 431 clip frames.
    EXPECT_EQ(source->timeSamples(), 1024 - 593);
    Step(2);
    EXPECT_FALSE(source->isPlaying());
    const auto left = Channel(Output(), 0);
    ASSERT_EQ(left.size(), 2048u);
    // The start sample is included, the end sample is not.
    for (size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], i >= 593 && i < 1440 ? 1.0f : 0.0f) << "frame " << i;
}

TEST_F(AudioSourceTest, ALaterScheduledStartMovesTheStartAndDelaysCountOnTheAudioClock) {
    auto moved = MakeSource(MakeClip(4800, 48000, [](int32_t) { return 0.25f; }), "Moved");
    auto delayed = MakeSource(MakeClip(4800, 48000, [](int32_t) { return 0.5f; }), "Delayed");
    Step();  // 800 frames
    moved->PlayScheduled(1.0);
    moved->SetScheduledStartTime(0.02);  // sample 960
    // A delay counts from the current audio time: 800 + 480 = sample 1280. The scheduled start
    // above is absolute, so 0.02 s is sample 960 although 800 have passed. From 1280 on, both
    // clips sound and add up to 0.75.
    delayed->PlayDelayed(0.01f);         // 800 + 480
    Step(2);
    const auto left = Channel(Output(), 0);
    ASSERT_EQ(left.size(), 2400u);
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(left[i], (i >= 960 ? 0.25f : 0.0f) + (i >= 1280 ? 0.5f : 0.0f)) << "frame " << i;
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromTheSameSample) {
    // Each sample encodes its own position, so a skipped or repeated frame would show in the
    // output.
    auto ramp = MakeClip(48000, 48000, [](int32_t i) { return static_cast<float>(i) / 48000.0f; });
    auto source = MakeSource(ramp);
    source->Play();
    Step(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Step(3);
    EXPECT_EQ(source->timeSamples(), 1600);
    EXPECT_FLOAT_EQ(source->time(), 1600.0f / 48000.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Step();
    // The listener's pause holds every source while the audio clock goes on.
    AudioListener::set_pause(true);
    Step();
    AudioListener::set_pause(false);
    Step();
    EXPECT_EQ(AudioSettings::dspTime(), 8 * 800 / 48000.0);
    EXPECT_EQ(source->timeSamples(), 3200);
    const auto left = Channel(Output(), 0);
    ASSERT_EQ(left.size(), 6400u);
    for (size_t i = 0; i < left.size(); ++i) {
        // In output frames: 0-1599 play, 1600-3999 are paused, 4000-4799 play clip frames
        // 1600-2399, 4800-5599 are held by the listener, and 5600-6399 play clip frames 2400-3199.
        float expected = 0.0f;  // paused, then held by the listener
        if (i < 1600) expected = static_cast<float>(i) / 48000.0f;
        else if (i >= 4000 && i < 4800) expected = static_cast<float>(i - 2400) / 48000.0f;
        else if (i >= 5600) expected = static_cast<float>(i - 3200) / 48000.0f;
        ASSERT_EQ(left[i], expected) << "frame " << i;
    }
}

TEST_F(AudioSourceTest, MoreCommandsInAFrameThanTheQueueHoldsAllArrive) {
    auto source = MakeSource(MakeClip(4800, 48000, [](int32_t) { return 1.0f; }));
    source->set_loop(true);
    source->Play();
    // Three times the 8,192 commands the queue to the audio thread holds.
    for (int i = 0; i < 3 * 8192; ++i) source->set_volume(i % 2 == 0 ? 0.25f : 0.5f);
    Step();
    // The last loop index, 24575, is odd, so the final volume is 0.5; losing the tail or applying
    // commands out of order could leave 0.25.
    for (float sample : Output()) ASSERT_EQ(sample, 0.5f);
}

TEST_F(AudioSourceTest, VolumeMuteLoopAndPositionShapeTheOutput) {
    // The ramp reaches 499, far beyond 1, so the exact checks also show that the mixed samples are
    // not clipped.
    auto source = MakeSource(MakeClip(500, 48000, [](int32_t i) { return static_cast<float>(i); }));
    source->set_loop(true);
    source->set_volume(0.5f);
    source->set_timeSamples(300);
    source->Play();
    Step();
    auto left = Channel(Output(), 0);
    ASSERT_EQ(left.size(), 800u);
    for (size_t i = 0; i < left.size(); ++i) ASSERT_EQ(left[i], 0.5f * static_cast<float>((300 + i) % 500)) << i;
    EXPECT_EQ(source->timeSamples(), (300 + 800) % 500);
    // Muting silences the output while the position moves on by another 800 frames.
    source->set_mute(true);
    AudioListener::set_volume(0.5f);
    Step();
    for (float sample : Output()) ASSERT_EQ(sample, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source plays on";
    source->set_mute(false);
    Step();
    left = Channel(Output(), 0);
    // Source and listener volumes multiply: 0.5 * 0.5 = 0.25. The position is (300 + 1600) % 500 =
    // 400, so the sample is 100.
    EXPECT_EQ(left[0], 0.25f * static_cast<float>((300 + 1600) % 500));
    source->Stop();
    // Stop rewinds to the start, whereas Pause keeps the position.
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_FALSE(source->isPlaying());
    source->set_pitch(-1.0f);
    EXPECT_EQ(source->pitch(), 0.0f) << "no playing backwards";
}

TEST_F(AudioSourceTest, EachSteppedFrameHandsTheMixerItsSamplesWithFractionsCarried) {
    struct Case {
        double frameTime;
        int frames;
        int64_t samples;
    };
    // At 1/44 s a frame is worth 1090.91 samples. Dropping the fraction each time would give 44 *
    // 1090 = 47960 instead of 48000. Three frames of 1/7 s make 20571.43, of which 20571 are
    // whole.
    for (const Case& c : {Case{1.0 / 60.0, 60, 48000}, Case{1.0 / 44.0, 44, 48000}, Case{0.013, 100, 62400},
                          Case{1.0 / 7.0, 3, 20571}}) {
        SCOPED_TRACE(c.frameTime);
        // The audio clock runs on from case to case, so each one measures a difference.
        const double before = AudioSettings::dspTime();
        runtime().time().frameTime = c.frameTime;
        Step(c.frames);
        EXPECT_EQ(std::llround((AudioSettings::dspTime() - before) * 48000.0), c.samples);
    }
    int32_t length = 0;
    int32_t buffers = 0;
    AudioSettings::GetDSPBufferSize(length, buffers);
    EXPECT_EQ(length, 1024);
    EXPECT_EQ(buffers, 4);
    EXPECT_EQ(AudioSettings::outputSampleRate(), 48000);
}

TEST_F(AudioSourceTest, TheWallClockRunsTheDeviceFreeAndTheSteppedClockTakesOverAgain) {
    auto source = MakeSource(MakeClip(48000, 48000, [](int32_t) { return 0.5f; }));
    source->set_loop(true);
    source->Play();
    Step();
    runtime().SetClock(ClockMode::Wall);
    Step(3);
    runtime().SetClock(ClockMode::Stepped);
    // One stepped frame passes before the measurement, which keeps the samples mixed under the
    // wall clock out of it.
    Step();
    const double before = AudioSettings::dspTime();
    Step(2);
    EXPECT_EQ(std::llround((AudioSettings::dspTime() - before) * 48000.0), 1600);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheSourceAndDisablingStopsIt) {
    auto object = Make("Ambience");
    // The object stays inactive until clip and loop are set, so activating it is what starts
    // playback. MakeSource is not used here because it turns playOnAwake off.
    object->SetActive(false);
    auto source = object->AddComponent<AudioSource>();
    source->set_clip(MakeClip(48000, 48000, [](int32_t) { return 0.5f; }));
    source->set_loop(true);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    Step();
    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // refused with a warning
    Step();
    const auto left = Channel(Output(), 0);
    ASSERT_EQ(left.size(), 1600u);
    EXPECT_EQ(left[799], 0.5f);
    // Frame 800 is the first one after disabling; it stays silent despite the Play call in
    // between.
    EXPECT_EQ(left[800], 0.0f);
}

} // namespace
} // namespace engine::testing
