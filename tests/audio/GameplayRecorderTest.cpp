/*
 * Records voices, group states and listener poses to a file, then reads the file back or replays
 * it and checks the result. A recorder goes from Idle to Recording or Replaying and back, and each
 * Step while recording adds one frame. Checks on the file go through ReadHeader, ReadFrames and
 * ReadObjectTable; checks on a replay watch the live voices, the groups and the finished event.
 * Recording also sets the engine-wide capture frame rate, which has to be 0 again after a stop or
 * a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/groups/SoundGroup.h"
#include "audio/sounds/SoundDefinition.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/ContentFolder.h"
#include "engine/lang/Exceptions.h"
#include "engine/time/Time.h"
#include "tests/audio/RecorderFixture.h"

namespace skarvel {
namespace {

using engine::Ref;

class GameplayRecorderTest : public testing::RecorderTest {
protected:
    // A voice that plays through its 1 s tone, and a looping one.
    std::shared_ptr<SoundSettings> Shot() { return Settings({ToneEntry("Shot", 1.0f)}); }
    // One clip with the continuous flag makes a single-clip loop, the kind that a recording picks
    // up when it is already playing.
    std::shared_ptr<SoundSettings> Loop() { return Settings({ToneEntry("Loop", 1.0f)}, 0, true); }
};

TEST_F(GameplayRecorderTest, AnEmptyRecordingHasItsFooterRightAfterTheHeader) {
    const auto recorder = MakeRecorder();
    const std::string path = Path("empty.rec");
    recorder->StartRecording(path, 30);
    EXPECT_EQ(recorder->State(), GameplayRecorder::Recording);
    EXPECT_EQ(engine::Time::captureFramerate(), 30);
    // Both playback calls are refused while recording, and the recording itself goes on, as the
    // StopRecording below shows.
    EXPECT_THROW(recorder->StartPlayback(path), engine::InvalidOperationError);
    EXPECT_THROW(recorder->StopPlayback(), engine::InvalidOperationError);
    recorder->StopRecording();
    EXPECT_THROW(recorder->StopRecording(), engine::InvalidOperationError);

    const auto header = ReadHeader(path);
    EXPECT_EQ(header.frames, 0);
    // With no frames written, the footer offset equals the size of the header: the tag's encoded
    // bytes plus 16.
    EXPECT_EQ(header.footer, StreamUtil::ByteCount(CaptureTexts::HeaderTag) + 16);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(header.footer) + 7 + 4);
    // With nothing recorded the table is absent, not an empty list, so callers must test the
    // result before using it.
    EXPECT_FALSE(GameplayRecorder::ReadObjectTable(path));
}

TEST_F(GameplayRecorderTest, ThreeHundredUpdatesAtThirtyLastTenSecondsAndTheRateIsResetAfterwards) {
    Make("Listener")->AddComponent<engine::AudioListener>();
    const auto recorder = MakeRecorder();
    const std::string path = Path("ten.rec");
    recorder->StartRecording(path, 30);
    Step(300);
    recorder->StopRecording();
    EXPECT_EQ(engine::Time::captureFramerate(), 0);
    const auto header = ReadHeader(path);
    EXPECT_NEAR(header.duration, 10.0f, 1e-3f);
    EXPECT_EQ(header.frames, 300);
    const auto frames = ReadFrames(path);
    EXPECT_FLOAT_EQ(frames[0].Time, 0.0f);
    // Frame times mark the start of each step, so the last is 299 / 30, about 9.967 s, one step
    // short of the 10 s duration.
    EXPECT_NEAR(frames[299].Time, 299.0f / 30.0f, 1e-3f);
    EXPECT_TRUE(frames[0].HasPose) << "the listener's first pose";
    EXPECT_FALSE(frames[1].HasPose) << "a listener standing still is not sampled again";
}

TEST_F(GameplayRecorderTest, LoopsAlreadyPlayingAreRecordedAtTheStartOneShotsAreNot) {
    const auto target = Make("Target");
    const auto loop = Loop();
    SoundDefinition::PlaySettings(target->transform(), loop);
    SoundDefinition::PlaySettings(target->transform(), Shot());
    // One update passes before the recorder starts, so both voices are already under way. The 1 s
    // shot is still sounding; it is left out for its kind, not because it has ended.
    Step();
    const auto recorder = MakeRecorder();
    const std::string path = Path("loop.rec");
    recorder->StartRecording(path, 30);
    Step();
    recorder->StopRecording();

    const auto frames = ReadFrames(path);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_TRUE(frames[0].VoiceStarts);
    ASSERT_EQ(frames[0].VoiceStarts->size(), 1u);
    const VoiceStart& start = (*frames[0].VoiceStarts)[0];
    EXPECT_TRUE(start.Clip->Clip == loop->Clips[0]->Clip) << "resolved back to the loaded clip";
    EXPECT_TRUE(start.Settings->IsSingleClipLoop());
    const auto table = GameplayRecorder::ReadObjectTable(path);
    ASSERT_TRUE(table);
    // The table lists the loop's clip alone, so the skipped shot leaves no entry behind.
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ((*table)[0].ObjectName, "Loop");
    EXPECT_TRUE((*table)[0].Type == engine::Type::Of<engine::AudioClip>());
}

TEST_F(GameplayRecorderTest, AVoiceStartedAndStoppedInOneFrameReplaysBothInOneUpdate) {
    const auto target = Make("Target");
    const auto recorder = MakeRecorder();
    const std::string path = Path("blip.rec");
    recorder->StartRecording(path, 30);
    // Frame 0 is written here, so both starts and the stop that follow land in frame 1, and the
    // later move in frame 2.
    Step();
    SoundDefinition::PlaySettings(target->transform(), Shot())->Stop(true);
    auto moving = SoundDefinition::PlaySettings(target->transform(), Loop());
    Step();
    moving->SetPosition({3, 0, 0});
    Step(2);
    recorder->StopRecording();
    const auto frames = ReadFrames(path);
    ASSERT_EQ(frames.size(), 4u);
    ASSERT_TRUE(frames[1].VoiceStarts && frames[1].VoiceEnds);
    EXPECT_EQ(frames[1].VoiceStarts->size(), 2u);
    // An end refers to its start by Id. With both in one frame, a replay has to apply the starts
    // before the ends, or there would be no voice to stop.
    EXPECT_EQ((*frames[1].VoiceEnds)[0].Id, (*frames[1].VoiceStarts)[0].Id);
    EXPECT_TRUE((*frames[1].VoiceEnds)[0].Stopped);
    ASSERT_TRUE(frames[2].TransformSamples);
    EXPECT_TRUE((*frames[2].TransformSamples)[0].Position == engine::Vector3(3, 0, 0));

    // The live loop ends and the handler is added only afterwards, so played collects replayed
    // voices alone, in recorded order: the shot, then the loop.
    moving->Stop(true);
    Step();
    std::vector<Ref<IVoice>> played;
    const auto handler = VoicePlayedHandler::FromFunction(
        [&](const engine::Box& sender, const std::shared_ptr<VoicePlayedEventArgs>&) {
            played.push_back(sender.As<Ref<IVoice>>());
        });
    VoiceBase::add_VoicePlayed(handler);
    int finished = 0;
    recorder->add_PlaybackFinished(GameplayRecorder::PlaybackFinishedHandler::FromFunction([&] { ++finished; }));
    recorder->StartPlayback(path);
    // The limit of 10 updates turns a replay that never starts its voices into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 10 && played.size() < 2; ++i) Step();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[0]->IsPlaying()) << "started and stopped in the same update";
    EXPECT_TRUE(played[1]->IsPlaying());
    bool moved = false;
    for (int i = 0; i < 10 && finished == 0; ++i) {
        Step();
        // finished is tested first, so the position is read only while the replay runs; after that
        // the voice has been stopped. One sighting is enough, since moved stays set.
        moved = moved || (finished == 0 && played[1]->Component()->transform()->position() == engine::Vector3(3, 0, 0));
    }
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(moved) << "the recorded move";
    EXPECT_FALSE(played[1]->IsPlaying()) << "the replay's end stops its voices";
    EXPECT_EQ(recorder->State(), GameplayRecorder::Idle);
    EXPECT_FALSE(recorder->PlaybackFailed());
    // The event is static and the handler refers to the local list, so it has to be removed before
    // that list goes out of scope.
    VoiceBase::remove_VoicePlayed(handler);
}

TEST_F(GameplayRecorderTest, AnExcludedGroupStaysMutedWithItsVolumeOthersFollowTheRecording) {
    const auto ambience = Make("Ambience")->AddComponent<SoundGroup>();
    const auto music = Make("Music")->AddComponent<SoundGroup>();
    ambience->Volume = 0.5f;
    const auto recorder = MakeRecorder();
    const std::string path = Path("groups.rec");
    recorder->StartRecording(path, 30);
    Step();
    ambience->Volume = 0.25f;
    music->Volume = 0.75f;
    Step();
    recorder->StopRecording();
    const auto frames = ReadFrames(path);
    ASSERT_TRUE(frames[0].GroupStates && frames[1].GroupStates);
    EXPECT_EQ(frames[0].GroupStates->size(), 2u) << "every group at the start";
    EXPECT_EQ(frames[1].GroupStates->size(), 2u) << "the two that changed";

    // The live volumes now differ from the recorded 0.25 and 0.75, so the final values tell
    // whether the replay wrote to each group: 0.5 means untouched, 0.75 means followed.
    ambience->Volume = 0.5f;
    music->Volume = 1.0f;
    recorder->ExcludedGroups = {"Ambience"};
    recorder->StartPlayback(path);
    // The mute is applied by StartPlayback itself, before any update.
    EXPECT_TRUE(ambience->Muted);
    // Five updates outlast the two recorded frames. Both the mute and the replayed volume remain
    // after the end, so a caller that wants the old state has to restore it.
    Step(5);
    EXPECT_EQ(recorder->State(), GameplayRecorder::Idle);
    EXPECT_TRUE(ambience->Muted);
    EXPECT_FLOAT_EQ(ambience->Volume, 0.5f);
    EXPECT_FLOAT_EQ(music->Volume, 0.75f);
}

TEST_F(GameplayRecorderTest, AZeroFrameReplayEndsOnItsFirstUpdate) {
    const auto recorder = MakeRecorder();
    const std::string path = Path("none.rec");
    recorder->StartRecording(path, 30);
    recorder->StopRecording();
    int finished = 0;
    recorder->add_PlaybackFinished(GameplayRecorder::PlaybackFinishedHandler::FromFunction([&] { ++finished; }));
    // Even an empty recording does not finish inside StartPlayback; the end is reported from the
    // next update, so the caller sees Replaying first.
    recorder->StartPlayback(path);
    EXPECT_EQ(recorder->State(), GameplayRecorder::Replaying);
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(recorder->State(), GameplayRecorder::Idle);
}

TEST_F(GameplayRecorderTest, FailuresLeaveTheRecorderIdleWithNoFileOpenAndNoCaptureRate) {
    const auto recorder = MakeRecorder();
    // Counted once, before the first failure, so a file left open by one of the cases raises the
    // count in its own check.
    const int openBefore = OpenFiles();
    const auto expectIdle = [&](const char* what) {
        EXPECT_EQ(recorder->State(), GameplayRecorder::Idle) << what;
        EXPECT_EQ(engine::Time::captureFramerate(), 0) << what;
        EXPECT_EQ(OpenFiles(), openBefore) << what;
        // ObjectNameWritten is static, so a handler left subscribed by a failed recording would
        // outlast it.
        EXPECT_TRUE(StreamUtil::ObjectNameWritten.IsEmpty()) << what;
    };

    EXPECT_THROW(recorder->StartRecording(Path("missing/folder.rec"), 30), engine::IOError);
    expectIdle("an uncreatable file");

    const std::string bad = Path("bad.rec");
    // The temporary stream closes at the end of the statement, so the text is on disk and no extra
    // file is open when playback starts.
    std::ofstream(bad) << "not a recording at all";
    EXPECT_THROW(recorder->StartPlayback(bad), engine::Exception);
    expectIdle("a bad header");
    EXPECT_THROW(recorder->StartPlayback(Path("absent.rec")), engine::IOError);
    expectIdle("a missing file");

    const std::string cut = Path("cut.rec");
    recorder->StartRecording(cut, 30);
    Step(3);
    recorder->StopRecording();
    // Keeps the whole header and 10 bytes of the first frame. StartPlayback therefore succeeds,
    // and the damage shows only when the first Step reads that frame.
    std::filesystem::resize_file(cut, StreamUtil::ByteCount(CaptureTexts::HeaderTag) + 16 + 10);
    int finished = 0;
    recorder->add_PlaybackFinished(GameplayRecorder::PlaybackFinishedHandler::FromFunction([&] { ++finished; }));
    recorder->StartPlayback(cut);
    Step();
    expectIdle("a truncated frame");
    // An error during a replay is not thrown to the caller: finished fires as on a normal end,
    // PlaybackFailed tells the two apart, and the logged error names the file.
    EXPECT_TRUE(recorder->PlaybackFailed());
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().message.find("cut.rec"), std::string::npos);
    Step(3);
    EXPECT_EQ(finished, 1) << "a failed replay does not fail again";
}

} // namespace
} // namespace skarvel

namespace skarvel {
namespace {

// Unknown, ambiguous and wrongly typed names give null instead of a throw, so callers must test
// the result.
TEST_F(GameplayRecorderTest, TheResolverTakesALoadedObjectElseTheOneContentFileOfThatName) {
    namespace fs = std::filesystem;
    const fs::path content = Path("content");
    for (const char* folder : {"a", "b", "c"}) fs::create_directories(content / folder);
    fs::copy_file("tests/audio/content/tone.wav", content / "a" / "Tone.wav");
    // The same name in two folders makes "Twice" ambiguous. "Tone" also has two files, but the
    // .json one is no audio clip and does not count.
    fs::copy_file("tests/audio/content/tone.wav", content / "b" / "Twice.wav");
    fs::copy_file("tests/audio/content/tone.wav", content / "c" / "Twice.wav");
    std::ofstream(content / "c" / "Tone.json") << "{}";
    engine::ContentFolder::set_Root(content);
    // This clip has no file, so its name can be resolved only through the loaded object.
    const auto made = Clip("Made");
    const auto clip = engine::Type::Of<engine::AudioClip>();

    EXPECT_TRUE(GameplayRecorder::ResolveRecorded(clip, "Made") == made);
    const auto loaded = GameplayRecorder::ResolveRecorded(clip, "Tone").As<engine::AudioClip>();
    ASSERT_TRUE(loaded) << "the sound file, not the text file of the same name";
    EXPECT_TRUE(GameplayRecorder::ResolveRecorded(clip, "Tone") == loaded) << "loaded once";
    EXPECT_FALSE(GameplayRecorder::ResolveRecorded(clip, "Twice")) << "two files of that name";
    EXPECT_FALSE(GameplayRecorder::ResolveRecorded(clip, "Absent"));
    // The last two names exist but under another type: "Tone" is a sound file, not a voice, and
    // "Made" is a loaded clip, not a group.
    EXPECT_FALSE(GameplayRecorder::ResolveRecorded(engine::Type::Of<VoiceBase>(), "Tone"));
    EXPECT_FALSE(GameplayRecorder::ResolveRecorded(engine::Type::Of<SoundGroup>(), "Made"));
}

} // namespace
} // namespace skarvel
