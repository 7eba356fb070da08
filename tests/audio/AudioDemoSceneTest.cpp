/*
 * Loads the AudioDemo scene and steps it through 3 s of simulated time, checking three sound
 * sources in the order they start. The checks share one running scene, so each StepSeconds call
 * goes on from where the last one ended: 0.5 s, 1.5 s, then 3.0 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/CaptureTexts.h"
#include "audio/scheduled/ScheduledVoice.h"
#include "audio/tracks/TrackPlayer.h"
#include "engine/audio/AudioSink.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/physics/PhysicsObject.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class AudioDemoSceneTest : public engine::testing::EngineTest {};

TEST_F(AudioDemoSceneTest, TheStreamerThenTheCrateThenTheBeatAlignedTrackAreHeard) {
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("AudioDemo");
    auto& sink = engine::AudioSystem::Get().Sink();
    StepSeconds(0.5);
    EXPECT_GT(sink.Peak(), 0.1f) << "the streamer alone, before the crate lands or the music starts";

    const auto crate = engine::GameObject::Find("Crate")->GetComponent<PhysicsObject>();
    StepSeconds(1.0);
    EXPECT_GT(crate->NextImpactSoundTime, 0.0f) << "the crate's landing sounded";

    StepSeconds(1.5);
    const auto& track = TrackPlayer::GetChannel(CaptureTexts::TriggerChannel)->Current();
    ASSERT_TRUE(track);
    const auto music = track->Voice.As<ScheduledVoice>();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Playing);
    const double start = music->Channels()[0].PlayAt;
    // remainder gives the signed distance to the nearest multiple of 0.5, so a start of
    // 2.4999999999 yields about -1e-10 and passes, where fmod would give nearly 0.5.
    EXPECT_NEAR(std::remainder(start, 0.5), 0.0, 1e-9) << "on the beat grid";
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
