/*
 * Checks a voice that places its clips ahead of time on the audio clock, using two channels in
 * turn so that one can be scheduled while the other plays. The first clip starts one second after
 * Play, or at a later beat, and each following clip starts where the one before it ends. Tests
 * step the engine, then compare the channels' start times, the sources and the mixed samples. A
 * recorder watching the voice notes each end and whether it came from a stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/scheduled/ScheduledVoice.h"
#include "audio/scheduled/VolumeFader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/lang/Exceptions.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"
#include "tests/audio/VoiceRecorder.h"

namespace skarvel {
namespace {

using engine::AudioSettings;
using engine::Ref;
using testing::EndRecord;

class ScheduledVoiceTest : public testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        auto object = Make("Scheduled");
        // The source sits on a child and is in place before the voice is added. A source on the
        // voice's own object would make the voice turn itself off.
        Make("Source", object)->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
        voice = object->AddComponent<ScheduledVoice>();
        recorder = std::make_shared<testing::VoiceRecorder>();
        recorder->Watch(*voice);
        Step(3);  // past the first frames, so a scheduled start counts at once
    }
    /// A clip of seconds at 48 kHz holding value.
    static std::shared_ptr<ClipEntry> Constant(const std::string& name, float seconds, float value) {
        auto entry = ToneEntry(name, seconds);
        // A constant value makes each output sample show which clip it came from.
        entry->Clip->SetData(std::vector<float>(static_cast<size_t>(entry->Clip->samples()), value), 0);
        return entry;
    }
    static std::shared_ptr<SoundSettings> Continuous(ClipList clips) {
        auto settings = Settings(std::move(clips), 0, true);
        settings->Group = "";
        return settings;
    }
    const ScheduledChannel& Channel(int index) const { return voice->Channels()[static_cast<size_t>(index)]; }
    // Makes a frame a whole number of samples at 48 kHz, for instance 2400 for 0.05 s, so the
    // clock can land on chosen times.
    void SetFrameSamples(int samples) { runtime().time().frameTime = samples / 48000.0; }
    /// Steps until the audio clock has reached seconds.
    void StepToClock(double seconds) {
        while (AudioSettings::dspTime() < seconds) Step();
    }

    Ref<ScheduledVoice> voice;
    std::shared_ptr<testing::VoiceRecorder> recorder;
};

TEST_F(ScheduledVoiceTest, ClipsFollowEachOtherToTheSampleWithNothingBetween) {
    // Clears out what was mixed so far, so the samples gathered below begin at playedAt.
    MixedPeak();
    const double playedAt = AudioSettings::dspTime();
    voice->Play(Continuous({Constant("a", 2.0f, 0.25f), Constant("b", 2.0f, 0.5f)}), 1.0f, 1.0f);
    EXPECT_DOUBLE_EQ(Channel(0).PlayAt, playedAt + 1.0);
    // The one-second lead plus the first clip's two seconds; the second clip is already scheduled
    // when Play returns.
    EXPECT_DOUBLE_EQ(Channel(1).PlayAt, playedAt + 3.0);
    std::vector<float> stereo;
    while (AudioSettings::dspTime() < playedAt + 5.5) {
        Step();
        // The sink is drained after each step and the blocks are joined, which keeps the output in
        // one unbroken run.
        const auto block = engine::AudioSystem::Get().Sink().ReadAll();
        stereo.insert(stereo.end(), block.begin(), block.end());
    }
    // Sound starts 48000 frames after playedAt and each clip lasts 96000. Stepping to 5.5 s covers
    // the joins at 3 s and 5 s, where a gap or overlap of one sample would show.
    const auto first = static_cast<size_t>(playedAt * 48000.0 + 48000.0);
    const size_t base = static_cast<size_t>(playedAt * 48000.0);
    for (size_t frame = 0; frame * 2 < stereo.size(); ++frame) {
        const size_t at = base + frame;  // the sink began at playedAt
        float expected = 0.0f;
        // A fresh picker's first draw is the second clip, as in the simple voice.
        if (at >= first) expected = at < first + 96000 ? 0.5f : at < first + 192000 ? 0.25f : 0.5f;
        ASSERT_EQ(stereo[frame * 2], expected) << "output frame " << at;
    }
    EXPECT_TRUE(voice->Playing);
    EXPECT_TRUE(recorder->ends.empty());
}

TEST_F(ScheduledVoiceTest, TheFirstStartLandsOnTheNextBeatStrictlyAfterTheLead) {
    SetFrameSamples(2400);  // the clock stands at 0.05 s, so it lands on every case
    struct Case {
        double clock;
        float beat;
        double start;
    };
    // The start is the first multiple of the beat later than clock + 1. At 10.0 that sum is 11.0,
    // itself a beat, so the start moves on to 11.5; at 10.3 with beat 0.25 it passes 11.25 and
    // takes 11.5. A beat of 0 means no grid, giving 11.4.
    for (const Case& c : {Case{10.0, 0.5f, 11.5}, Case{10.2, 0.5f, 11.5}, Case{10.3, 0.25f, 11.5}, Case{10.4, 0.0f, 11.4}}) {
        SCOPED_TRACE(c.clock);
        StepToClock(c.clock);
        ASSERT_NEAR(AudioSettings::dspTime(), c.clock, 1e-9);
        auto settings = Settings({Constant("a", 0.5f, 0.1f)});
        settings->Group = "";
        settings->BeatLength = c.beat;
        voice->Play(settings, 1.0f, 1.0f);
        // The case may have been put on either channel, so the voice is asked which one is
        // current.
        EXPECT_NEAR(voice->Channels()[static_cast<size_t>(voice->CurrentIndex())].PlayAt, c.start, 1e-9);
        voice->Stop(true);
    }
}

TEST_F(ScheduledVoiceTest, ANextClipWithLessThanTheLeadWarnsAndIsStillScheduled) {
    const double playedAt = AudioSettings::dspTime();
    voice->Play(Continuous({Constant("a", 0.5f, 0.1f), Constant("b", 0.5f, 0.2f)}), 1.0f, 1.0f);
    testing::LogCapture log;
    // Clips start at +1.0, +1.5 and +2.0. The third is scheduled once the second has begun, with
    // about half a second left instead of the full one, hence the warning.
    StepToClock(playedAt + 1.55);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("clip b"), std::string::npos);  // b, a, then b again
    EXPECT_EQ(voice->CurrentIndex(), 1);
    EXPECT_DOUBLE_EQ(Channel(0).PlayAt, playedAt + 2.0);
    // A source with a scheduled start counts as playing before that time has come.
    EXPECT_TRUE(Channel(0).Source->isPlaying());
}

TEST_F(ScheduledVoiceTest, ASingleClipLoopIsScheduledOnceAndNeverRunsOut) {
    auto settings = Continuous({Constant("a", 0.5f, 0.1f)});
    voice->Play(settings, 1.0f, 1.0f);
    const double playAt = Channel(0).PlayAt;
    // Four seconds hold the lead and six rounds of the clip. The source loops by itself, so the
    // start time stays as it was and the second channel is never needed.
    StepSeconds(4.0);
    EXPECT_TRUE(voice->IsPlaying(settings));
    EXPECT_TRUE(Channel(0).Source->loop());
    EXPECT_EQ(Channel(0).PlayAt, playAt);
    EXPECT_FALSE(Channel(1).Source->isPlaying());
    EXPECT_TRUE(recorder->ends.empty());
}

TEST_F(ScheduledVoiceTest, WhileTheListenerIsPausedNothingAdvancesOrEnds) {
    auto a = Constant("a", 0.5f, 0.1f);
    voice->PlayClip(a, "", 1.0f, 1.0f);
    engine::AudioListener::set_pause(true);
    // Longer than the lead and the clip together, so the clip would have ended by now if its clock
    // had been running.
    StepSeconds(3.0);
    EXPECT_TRUE(voice->IsPlaying(a));
    EXPECT_FALSE(Channel(0).Started);
    EXPECT_TRUE(recorder->ends.empty());
    engine::AudioListener::set_pause(false);
    StepSeconds(3.0);
    EXPECT_FALSE(voice->Playing);
    // A clip that runs out is recorded with both flags false; a stop sets both to true.
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{false, false}}));
}

TEST_F(ScheduledVoiceTest, AClipTrimmedToNothingLogsAndLeavesItsChannelIdle) {
    auto a = Constant("a", 0.5f, 0.1f);
    // Trims of 0.3 and 0.2 s take up the whole 0.5 s, leaving nothing to schedule. The voice still
    // reports an ordinary end at the next step, so a listener isn't left waiting.
    a->StartTrim = 0.3f;
    a->EndTrim = 0.2f;
    testing::LogCapture log(LogLevel::Error);
    voice->PlayClip(a, "", 1.0f, 1.0f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("clip a"), std::string::npos);
    EXPECT_FALSE(Channel(0).Source->isPlaying());
    Step();
    EXPECT_FALSE(voice->Playing);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{false, false}}));
}

TEST_F(ScheduledVoiceTest, TheQueriesAnswerFromTheFieldsAndPlayNextIsRefused) {
    auto a = Constant("a", 0.5f, 0.1f);
    auto settings = Settings({a});
    settings->Group = "";
    voice->Play(settings, 0.5f, 2.0f);
    EXPECT_EQ(voice->Settings(), settings);
    EXPECT_EQ(voice->Clip(), a);
    EXPECT_EQ(voice->VolumeScale(), 0.5f);
    EXPECT_EQ(voice->PitchScale(), 2.0f);
    EXPECT_EQ(Channel(0).Source->pitch(), 2.0f);
    EXPECT_THROW(voice->PlayNext(), engine::NotImplementedError);
    voice->StopIfPlaying(a, true);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{true, true}}));
    // Ending clears what was played and puts the loudness back to 1, so the queries must be made
    // while the voice plays.
    EXPECT_EQ(voice->Settings(), nullptr);
    EXPECT_EQ(voice->Clip(), nullptr);
    EXPECT_EQ(voice->VolumeScale(), 1.0f);
    // A late stop of the ended clip ends nothing a second time.
    recorder->Watch(*voice);
    voice->StopIfPlaying(a, true);
    EXPECT_EQ(recorder->ends.size(), 1u);
}

TEST_F(ScheduledVoiceTest, TheEnvelopeFadesOnTheAudioClockAndAStopFadesTheLevelOut) {
    auto a = Constant("a", 3.0f, 0.1f);
    a->FadeIn = 0.5f;
    auto settings = Continuous({a});
    settings->FadeOut = 0.5f;
    const double playedAt = AudioSettings::dspTime();
    voice->Play(settings, 1.0f, 1.0f);
    const auto& source = Channel(0).Source;
    // The clip begins at +1.0, so the source is silent at +0.9, halfway through its half-second
    // fade at +1.25 and at full volume by +1.6.
    StepToClock(playedAt + 0.9);
    EXPECT_EQ(source->volume(), 0.0f);
    StepToClock(playedAt + 1.25);
    EXPECT_NEAR(source->volume(), VoiceBase::VolumeCurve(0.5f), 0.05f);
    StepToClock(playedAt + 1.6);
    EXPECT_EQ(source->volume(), 1.0f);

    voice->Stop(false);
    StepSeconds(0.25);
    EXPECT_TRUE(voice->Playing);
    // The level itself falls in a straight line, half gone after half the fade, while the volume
    // checked above follows VolumeCurve. The voice plays on until the fade is over, and 0.25 + 0.3
    // s is past its 0.5 s.
    EXPECT_NEAR(voice->FadeLevel, 0.5f, 0.05f);
    StepSeconds(0.3);
    EXPECT_FALSE(voice->Playing);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{true, true}}));
}

TEST_F(ScheduledVoiceTest, ASourceOnTheVoiceItselfTurnsTheVoiceOff) {
    auto object = Make("Flat");
    object->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
    testing::LogCapture log(LogLevel::Error);
    auto flat = object->AddComponent<ScheduledVoice>();
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(flat->enabled());
    // These two look at the voice from SetUp, not the flat one. SetUp supplies a single source, so
    // the second channel's source and fader were set up by the voice, directly below itself.
    EXPECT_TRUE(Channel(1).Source->gameObject()->transform()->parent() == voice->transform());
    EXPECT_FALSE(Channel(1).Fader.IsEmpty());
}

} // namespace
} // namespace skarvel
