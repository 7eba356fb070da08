/*
 * Checks the life of a single voice: delay, sounding, trims, gap, looping, fading and the ways it
 * can end. Tests start the voice from a clip entry or from settings, advance time, and compare the
 * voice's flags with the state of its audio source. A recorder attached in SetUp collects end
 * events, which shows both that a voice ended once and how it ended.
 */
#include <gtest/gtest.h>

#include "audio/groups/SoundGroup.h"
#include "audio/voices/SoundVoice.h"
#include "engine/math/Random.h"
#include "framework/events/GameEvents.h"
#include "framework/events/NoticeEventArgs.h"
#include "tests/audio/SoundFixture.h"
#include "tests/audio/VoiceRecorder.h"

namespace skarvel {
namespace {

using engine::Ref;
using testing::EndRecord;

class SoundVoiceTest : public testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        voice = MakeVoice();
        source = voice->GetComponent<engine::AudioSource>();
        recorder = std::make_shared<testing::VoiceRecorder>();
        recorder->Watch(*voice);
    }
    // Builds settings with the continuous flag on, so the voice goes on after its first clip.
    std::shared_ptr<SoundSettings> Continuous(ClipList clips) {
        auto settings = Settings(std::move(clips), 0, true);
        settings->Group = "";
        return settings;
    }

    Ref<SoundVoice> voice;
    Ref<engine::AudioSource> source;
    // An end that comes by itself is recorded as {false, false}, a stop that fades out as {true,
    // true}, and the end on a level load as {true, false}.
    std::shared_ptr<testing::VoiceRecorder> recorder;
};

// Pitch 2 turns the 1 s delay into 0.5 s and the 1 s clip into 0.5 s less two trims of 0.1 s. The
// source therefore runs from 0.5 to 0.8 s, and the voice stays Playing through the unscaled 0.5 s
// gap until 1.3 s. The checks fall 0.05 s to either side of these points.
TEST_F(SoundVoiceTest, APitchHalvesDelayTrimsAndFadesButNotTheGap) {
    auto entry = ToneEntry("a", 1.0f);
    entry->Pitch = 2.0f;
    entry->Delay = 1.0f;
    entry->StartTrim = 0.2f;
    entry->EndTrim = 0.2f;
    entry->Gap = 0.5f;
    voice->PlayClip(entry, "", 1.0f, 1.0f);
    StepSeconds(0.45);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(voice->Waiting);
    StepSeconds(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->pitch(), 2.0f);
    // Sounding from 0.5 s for (0.5 - 0.1 - 0.1) s, then the whole gap.
    StepSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(voice->Playing);
    StepSeconds(0.4);
    EXPECT_TRUE(voice->Playing);
    StepSeconds(0.1);
    EXPECT_FALSE(voice->Playing);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{false, false}}));
}

TEST_F(SoundVoiceTest, WithoutEndTrimOrFadeOutTheFrameUpdateFindsTheEnd) {
    auto entry = ToneEntry("a", 0.1f);
    voice->PlayClip(entry, "", 1.0f, 1.0f);
    Step();
    EXPECT_GT(MixedPeak(), 0.4f);
    StepSeconds(0.2);
    EXPECT_FALSE(voice->Playing);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{false, false}}));
    // Drains what was mixed while the clip sounded, so the last reading shows silence after the
    // end.
    MixedPeak();
    Step(3);
    EXPECT_EQ(MixedPeak(), 0.0f);
}

TEST_F(SoundVoiceTest, AContinuousSoundEndsAtTheFirstRefusedDraw) {
    // A fixed seed makes the chance draws the same on each run.
    engine::Random::InitState(7);
    auto settings = Continuous({ToneEntry("a", 0.05f), ToneEntry("b", 0.05f)});
    settings->Chance = 0.5f;
    int played = 0;
    const auto handler = VoicePlayedHandler::FromLambda(
        std::weak_ptr<testing::VoiceRecorder>(recorder),
        [&played](const engine::Box&, const std::shared_ptr<VoicePlayedEventArgs>&) { ++played; });
    // The event is shared by all voices and the handler holds a reference to the local counter, so
    // it must be removed before the test returns.
    VoiceBase::add_VoicePlayed(handler);
    voice->Play(settings, settings->PickClip(), 1.0f, 1.0f);
    // Five seconds would hold about 100 clips of 0.05 s, so at a chance of 0.5 a refusal comes
    // long before. The end must be recorded once, not once per clip.
    StepSeconds(5.0);
    VoiceBase::remove_VoicePlayed(handler);
    EXPECT_FALSE(voice->Playing);
    EXPECT_GE(played, 1);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{false, false}}));
}

TEST_F(SoundVoiceTest, ASingleClipLoopLoopsInTheSource) {
    auto settings = Continuous({ToneEntry("a", 0.05f)});
    voice->Play(settings, settings->PickClip(), 1.0f, 1.0f);
    // One second is 20 lengths of the clip. The source repeats it by itself, so no end is
    // recorded.
    StepSeconds(1.0);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(voice->Playing);
    EXPECT_TRUE(recorder->ends.empty());
}

TEST_F(SoundVoiceTest, AStopFadesOutInRealTimeUnlessImmediate) {
    auto settings = Continuous({ToneEntry("a", 0.5f)});
    settings->FadeOut = 2.0f;
    voice->Play(settings, settings->PickClip(), 1.0f, 1.0f);
    Step();
    voice->Stop(false);
    // After 1.9 of 2 s the level is near 0.05 and the voice still counts as playing; 0.2 s later
    // the fade is over and the voice has ended.
    StepSeconds(1.9);
    EXPECT_TRUE(voice->Playing);
    EXPECT_LT(voice->FadeLevel, 0.1f);
    StepSeconds(0.2);
    EXPECT_FALSE(voice->Playing);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{true, true}}));

    // The recorder is attached again for the second play and keeps its earlier record, so the
    // immediate stop brings the count to two.
    recorder->Watch(*voice);
    voice->Play(settings, settings->PickClip(), 1.0f, 1.0f);
    voice->Stop(true);
    EXPECT_FALSE(voice->Playing);
    EXPECT_EQ(recorder->ends.size(), 2u);
}

TEST_F(SoundVoiceTest, ALoadStartNoticeEndsVoicesThatAreNotPersistent) {
    auto settings = Continuous({ToneEntry("a", 0.5f)});
    auto keeper = MakeVoice("Keeper");
    keeper->Play(settings, settings->PickClip(), 1.0f, 1.0f);
    keeper->set_Persistent(true);
    voice->Play(settings, settings->PickClip(), 1.0f, 1.0f);
    // No step follows: the bus calls its handlers inside Publish, and the voice has ended when it
    // returns.
    GameEvents::Bus().Publish(GameEvents::kLevelLoadStarting, {}, std::make_shared<NoticeEventArgs>());
    EXPECT_FALSE(voice->Playing);
    EXPECT_EQ(recorder->ends, (std::vector<EndRecord>{{true, false}}));
    EXPECT_TRUE(keeper->Playing);
    // Persistence belongs to one play. Stopping clears it, so a reused voice does not outlive the
    // next load by accident.
    keeper->Stop(true);
    EXPECT_FALSE(keeper->Persistent());
}

TEST_F(SoundVoiceTest, AGroupChangeReachesAPlayingVoiceAtOnce) {
    auto group = Make("Music")->AddComponent<SoundGroup>();
    auto entry = ToneEntry("a", 0.5f);
    entry->Volume = 0.5f;
    voice->PlayClip(entry, "Music", 1.0f, 1.0f);
    // 0.5 * 1.00054 * 1.00054 is about 0.50054; one of the two curve factors comes from the
    // group's effective volume.
    EXPECT_NEAR(source->volume(), 0.5f * 1.00054f * 1.00054f, 1e-4f);
    group->FadeTo(0.0f, 0.0f);
    // A group's fade reaches the source without a step, whereas Muted is a plain field that takes
    // effect in the next frame.
    EXPECT_EQ(source->volume(), 0.0f);
    group->Muted = true;
    Step();
    EXPECT_TRUE(source->mute());
    voice->Stop(true);
    // A stopped voice lets go of its group, so later group changes do not touch it.
    EXPECT_FALSE(voice->Group());
}

} // namespace
} // namespace skarvel
