/*
 * Checks the music layer above single voices: channel players, the triggers and zones that feed
 * them, and the root object that holds them. A player has one current track and one queued track,
 * and the queued one takes over when the current one's minimum time is up or its voice ends.
 * Triggers share one channel, react to level load notices, and start a few frames after being
 * enabled. Zones play while a tagged collider is inside, either on themselves or through a
 * channel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/CaptureTexts.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/tracks/PersistentAudioRoot.h"
#include "audio/tracks/TrackPlayer.h"
#include "audio/tracks/TrackTrigger.h"
#include "audio/tracks/TrackZone.h"
#include "engine/physics/BoxCollider.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/audio/LogCapture.h"
#include "audio/voices/SoundVoice.h"
#include "engine/content/ContentFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/events/NoticeEventArgs.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::Ref;

class TrackTest : public testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // This is the channel the triggers play on, so the tests can watch a trigger's effect
        // through this player.
        player = TrackPlayer::GetChannel(CaptureTexts::TriggerChannel);
    }
    /// A track of a long tone that fades out over a second.
    static std::shared_ptr<SoundSettings> Track(const std::string& name) {
        auto settings = Settings({ToneEntry(name, 20.0f)});
        settings->Group = "";
        settings->FadeOut = 1.0f;
        return settings;
    }
    // An entry that is null or has no voice counts as silent. Passing the settings asks about this
    // track, not just about a busy voice.
    static bool Sounds(const std::shared_ptr<TrackEntry>& entry) { return entry && entry->Voice && entry->Voice->IsPlaying(entry->Settings); }
    /// An enabled trigger whose definition plays settings.
    Ref<TrackTrigger> MakeTrigger(const std::string& name, const std::shared_ptr<SoundSettings>& settings) {
        auto object = Make(name);
        object->AddComponent<SoundDefinition>()->Settings = settings;
        return object->AddComponent<TrackTrigger>();
    }
    // Publishes first and then returns the notice, so the caller can read the wait that a handler
    // wrote into Value.
    static std::shared_ptr<NoticeEventArgs> Announce(int32_t kind) {
        auto notice = std::make_shared<NoticeEventArgs>(5, engine::Box(), kind);
        GameEvents::Bus().Publish(GameEvents::kLevelLoadAnnounced, engine::Box(), notice);
        return notice;
    }

    /// Plays a for at least 5 s, then after 2 s asks for b; returns a's entry.
    std::shared_ptr<TrackEntry> PlayAThenAskForB(const std::shared_ptr<SoundSettings>& a,
                                                 const std::shared_ptr<SoundSettings>& b) {
        // The last argument is the minimum duration. After the 2 s below about 3 s of it remain,
        // during which b has to wait in the queue.
        player->Play({}, a, 5.0f);
        auto first = player->Current();
        StepSeconds(2.0);
        player->Play({}, b, 0.0f);
        return first;
    }

    Ref<TrackPlayer> player;
};

TEST_F(TrackTest, AReplacementWaitsForTheMinimumDurationThenTheOldTrackFadesAndTheNewStarts) {
    // Both time scales must give the same timing, since track durations and fades run in real
    // time.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::set_timeScale(timeScale);
        auto b = Track("b");
        const auto first = PlayAThenAskForB(Track("a"), b);
        EXPECT_EQ(player->Current(), first);
        ASSERT_TRUE(player->Queued());
        EXPECT_EQ(player->Queued()->Settings, b);
        // 2 + 2.9 = 4.9 s is just short of the 5 s minimum; the next 0.2 s pass it and bring the
        // change.
        StepSeconds(2.9);
        EXPECT_EQ(player->Current(), first);
        StepSeconds(0.2);
        ASSERT_TRUE(player->Current());
        EXPECT_EQ(player->Current()->Settings, b);
        EXPECT_TRUE(Sounds(player->Current()));
        EXPECT_EQ(player->Queued(), nullptr);
        EXPECT_TRUE(Sounds(first)) << "the old track fades out in its voice";
        // The old track began its one-second fade at about 5 s, so by 6.2 s it must be silent.
        StepSeconds(1.1);
        EXPECT_FALSE(Sounds(first));
        // Ends b at once, so the next pass starts on a channel where nothing plays.
        player->Current()->Voice->Stop(true);
        Step();
    }
}

TEST_F(TrackTest, PlayingTheCurrentTrackAgainCancelsItsPendingStop) {
    auto a = Track("a");
    auto b = Track("b");
    const auto first = PlayAThenAskForB(a, b);
    StepSeconds(1.0);
    player->Play({}, a, 5.0f);
    // A StopAt of zero means that no stop is pending.
    EXPECT_EQ(first->StopAt, 0.0f);
    // This reaches 7 s, well past the first deadline of 5 s, so a still being current proves that
    // the deadline was lifted. b stays queued and already counts as playing for the player.
    StepSeconds(4.0);
    EXPECT_EQ(player->Current(), first);
    ASSERT_TRUE(player->Queued());
    EXPECT_TRUE(player->IsPlaying(player, b));
    // Ending the current voice starts the queued track directly, with no step in between.
    first->Voice->Stop(true);
    ASSERT_TRUE(player->Current());
    EXPECT_EQ(player->Current()->Settings, b);
    EXPECT_TRUE(Sounds(player->Current()));
}

TEST_F(TrackTest, EqualTriggerSettingsDoNotRestartAndOnlyARespawnKeepsTheTrackThroughALoad) {
    auto a = Track("a");
    MakeTrigger("First", a);
    // A trigger acts some frames after it is enabled, so the test waits one frame longer than
    // EnableFrames.
    Step(TrackTrigger::EnableFrames + 1);
    const auto playing = player->Current();
    ASSERT_TRUE(Sounds(playing));
    // The copy has equal values but another address, so the triggers must compare contents.
    // CurrentSettings keeps pointing at the first object.
    auto copy = std::make_shared<SoundSettings>(*a);
    MakeTrigger("Second", copy);
    Step(TrackTrigger::EnableFrames + 1);
    EXPECT_EQ(player->Current(), playing);
    EXPECT_EQ(TrackTrigger::CurrentSettings(), a);

    // A respawn asks for no wait and leaves the track alone. Another kind of load clears the
    // current track at once and reports 1.0, the track's fade-out in seconds.
    EXPECT_EQ(Announce(TrackTrigger::RespawnKind)->Value(), 0.0f);
    EXPECT_EQ(player->Current(), playing);
    EXPECT_EQ(Announce(1)->Value(), 1.0f) << "the announcer waits for the fade-out";
    EXPECT_EQ(player->Current(), nullptr);
    EXPECT_EQ(TrackTrigger::CurrentSettings(), TrackTrigger::EmptySettings());
}

TEST_F(TrackTest, ATriggerWithoutClipsSilencesTheChannel) {
    MakeTrigger("Music", Track("a"));
    Step(TrackTrigger::EnableFrames + 1);
    const auto playing = player->Current();
    ASSERT_TRUE(Sounds(playing));
    auto silent = Track("none");
    // Settings without clips act as a request for silence: the channel drops its current track,
    // which then fades out over its own second.
    silent->Clips.clear();
    MakeTrigger("Silence", silent);
    Step(TrackTrigger::EnableFrames + 1);
    EXPECT_EQ(player->Current(), nullptr);
    EXPECT_EQ(TrackTrigger::CurrentSettings(), TrackTrigger::EmptySettings());
    StepSeconds(1.1);
    EXPECT_FALSE(Sounds(playing));
}

TEST_F(TrackTest, TheHolderAndItsPlayingTrackSurviveASceneLoad) {
    auto a = Track("a");
    player->Play({}, a, 0.0f);
    const auto playing = player->Current();
    // The content root must be set before LoadScene, which looks for the scene there.
    engine::ContentFolder::set_Root("tests/audio/content");
    engine::SceneManager::LoadScene("Sounds");
    Step();
    // A reference to a destroyed object tests false, so this shows that the player itself survived
    // and was not replaced by a new one.
    EXPECT_TRUE(player);
    EXPECT_EQ(TrackPlayer::GetChannel(CaptureTexts::TriggerChannel), player);
    EXPECT_TRUE(Sounds(playing));
}

TEST_F(TrackTest, AZonePlaysWhileTaggedObjectsAreInsideOnItselfOrOnAChannel) {
    auto crate = Make("Crate");
    // The crate carries the tag the zones ask for and the rock carries none, so the rock must not
    // start a track.
    crate->AddComponent<TagListSource>()->Tags = {Tags::Crate};
    const auto crateCollider = crate->AddComponent<engine::BoxCollider>();
    const auto rockCollider = Make("Rock")->AddComponent<engine::BoxCollider>();
    struct Case {
        const char* channel;
        bool global;
    };
    for (const Case& c : {Case{"", false}, Case{"Ambience", false}, Case{"Ambience", true}}) {
        SCOPED_TRACE(std::string(c.channel) + (c.global ? " global" : ""));
        auto object = Make("Zone");
        auto settings = Track("zone");
        // Without a fade-out the sound is gone one step after the exit; a tail would still count
        // as heard.
        settings->FadeOut = 0.0f;
        object->AddComponent<SoundDefinition>()->Settings = settings;
        auto zone = object->AddComponent<TrackZone>();
        zone->Channel = c.channel;
        zone->Global = c.global;
        zone->Tags = Tags::Crate;
        // The zone's fields are set after the component is added, so they must be complete before
        // this first step, in which the zone starts up.
        Step();
        // Asks where the track should be: on the zone itself when the channel name has no
        // characters, otherwise at the channel's player.
        const auto heard = [&] {
            if (*c.channel == 0) return SoundDefinition::IsPlayingOn(zone, settings);
            const auto channel = TrackPlayer::GetChannel(c.channel);
            // A global track has no owner: the player stands in for it.
            return channel->IsPlaying(c.global ? Ref<engine::Component>(channel) : Ref<engine::Component>(zone), settings);
        };
        zone->OnTriggerEnter(rockCollider);
        EXPECT_FALSE(heard());
        zone->OnTriggerEnter(crateCollider);
        EXPECT_TRUE(heard());
        zone->OnTriggerExit(crateCollider);
        Step();
        EXPECT_FALSE(heard());
    }
    // A global zone without a channel has nowhere to share its track.
    auto object = Make("Broken");
    object->AddComponent<SoundDefinition>();
    auto broken = object->AddComponent<TrackZone>();
    broken->Global = true;
    broken->Tags = Tags::Crate;
    // Opened before the step, because the zone checks its setup during it. It must log exactly one
    // error and disable itself.
    testing::LogCapture log(LogLevel::Error);
    Step();
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(broken->enabled());
}

class PersistentAudioRootTest : public testing::SoundTest {};

// The root created first becomes the instance. The second destroys its whole game object, not just
// the component, and the step lets that finish before the check.
TEST_F(PersistentAudioRootTest, TheFirstRootParentsTheHolderAndASecondOneRemovesItself) {
    auto root = Make("AudioRoot")->AddComponent<PersistentAudioRoot>();
    auto second = Make("Second");
    second->AddComponent<PersistentAudioRoot>();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(PersistentAudioRoot::Instance(), root);
    // The channel is requested after the root exists, so its holder is placed under the root.
    EXPECT_EQ(TrackPlayer::GetChannel("Ambience")->transform()->parent(), root->transform());
}

} // namespace
} // namespace skarvel
