/*
 * Checks how reported contacts turn into playing impact clips: how loud they are, which sets
 * answer, and how long a body then stays quiet. A test builds bodies or ground, hands a contact to
 * OnImpact directly or through both bodies' OnCollisionEnter, and reads the result with
 * TakePlayed. TakePlayed stops what it reports, so a later call sees new sounds alone. The tests
 * don't step the engine between a contact and its checks, so quiet times can be compared with the
 * current time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/impacts/ImpactSound.h"
#include "audio/voices/VoiceBase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::Vector3;

// A body's surface picks sounds from the other party's set: a set naming "Timber" answers a body
// whose surface is kTimber, and "Hard" answers kHard.
constexpr int32_t kHard = 200;
constexpr int32_t kTimber = 400;

class ImpactSoundTest : public testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        impact = Make("Impacts")->AddComponent<ImpactSound>();
        // The two delays differ so that a check can tell which was applied: 2 s after body against
        // body, 0.5 s after body against ground.
        impact->RetriggerDelay = 2.0f;
        impact->RetriggerDelayAlone = 0.5f;
    }
    /// A sound set whose one definition sounds the surfaces named.
    Ref<engine::GameObject> SoundSet(const std::string& name, const std::string& surfaces) {
        auto set = Make(name);
        auto definition = set->AddComponent<SoundDefinition>();
        definition->Names = surfaces;
        // The clip takes the set's name, which lets TakePlayed show which set sounded.
        definition->Settings = Settings({Entry(name)});
        definition->Settings->Group = "";
        return set;
    }
    Ref<PhysicsObject> Body(const std::string& name, const Ref<engine::GameObject>& set, int32_t surface) {
        auto object = Make(name);
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        auto body = object->AddComponent<PhysicsObject>();
        // The set may be null; such a body adds no sound of its own, leaving the ground side to be
        // heard alone.
        body->ImpactSounds = set;
        body->Surface = surface;
        return body;
    }
    static engine::Collision Contact(const Ref<engine::GameObject>& other, float speed) {
        // The other object needs its collider before this call, since both the collision and its
        // contact point refer to it.
        auto collider = other->GetComponent<engine::Collider>();
        return engine::Collision(collider, Vector3(-speed, 0.0f, 0.0f), Vector3::zero(),
                                 {engine::ContactPoint(Vector3(1.0f, 2.0f, 0.0f), Vector3::up(), {}, collider, 0.0f)});
    }
    /// Both members report the contact, as the engine does.
    static void Collide(const Ref<PhysicsObject>& a, const Ref<PhysicsObject>& b, float speed) {
        // Both reports carry the same velocity vector, so the two sides agree on the speed, and
        // the order of the reports is fixed: a, then b.
        a->OnCollisionEnter(Contact(b->gameObject(), speed));
        b->OnCollisionEnter(Contact(a->gameObject(), speed));
    }
    /// The names of the clips the impact voices play, with their loudness; the voices are stopped.
    std::vector<std::pair<std::string, float>> TakePlayed() {
        std::vector<std::pair<std::string, float>> played;
        for (const auto& voice : impact->GetComponentsInChildren<VoiceBase>()) {
            if (!voice->IsPlaying()) continue;
            // Name and loudness are read before the stop, while the voice still holds its clip.
            played.emplace_back(voice->Clip()->Clip->name(), voice->VolumeScale());
            voice->Stop(true);
        }
        return played;
    }
    Ref<engine::GameObject> Ground() {
        auto ground = Make("Ground");
        // Having a collider but no PhysicsObject is what makes this ground rather than a second
        // body.
        ground->AddComponent<engine::BoxCollider>();
        return ground;
    }

    Ref<ImpactSound> impact;
};

// Loudness grows with the square of the speed between 0.5 and 100: (v * v - 0.25) / (10000 -
// 0.25). Speed 0.4 lies below the range and is silent, 10 gives 99.75 / 9999.75, about 0.00998,
// and 150 is held at 1.
TEST_F(ImpactSoundTest, LoudnessFollowsTheSpeedFromSilentToFull) {
    auto body = Body("Crate", SoundSet("crate", "Hard"), kTimber);
    auto ground = Ground();
    struct Case {
        float speed;
        float loudness;  // < 0: silent
    };
    for (const Case& c : {Case{0.4f, -1.0f}, Case{10.0f, (100.0f - 0.25f) / (10000.0f - 0.25f)}, Case{100.0f, 1.0f},
                          Case{150.0f, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        // The previous case left a quiet time behind and the clock hasn't moved, so without this
        // reset the next contact would be silent.
        body->NextImpactSoundTime = 0.0f;
        impact->OnImpact(body, Contact(ground, c.speed));
        const auto played = TakePlayed();
        if (c.loudness < 0.0f) {
            EXPECT_TRUE(played.empty());
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_NEAR(played[0].second, c.loudness, 1e-6f);
        EXPECT_FLOAT_EQ(body->NextImpactSoundTime, engine::Time::time() + 0.5f);
    }
    // Ties the formula used in the table to a plain number, so a slip in writing the formula shows
    // up.
    EXPECT_NEAR((100.0f - 0.25f) / (10000.0f - 0.25f), 0.00998f, 1e-5f);
}

TEST_F(ImpactSoundTest, APairIsHandledOnceAndBothSidesGoQuiet) {
    auto crate = Body("Crate", SoundSet("crate", "Timber"), kHard);
    auto plank = Body("Plank", SoundSet("plank", "Hard"), kTimber);
    // Without a quiet time only the instance-id rule keeps the second report from sounding again.
    impact->RetriggerDelay = 0.0f;
    // One contact yields two clips, since each set names the other body's surface. If the second
    // report were handled as well, there would be four.
    Collide(crate, plank, 5.0f);
    EXPECT_EQ(TakePlayed().size(), 2u);
    impact->RetriggerDelay = 2.0f;
    crate->NextImpactSoundTime = plank->NextImpactSoundTime = 0.0f;
    Collide(crate, plank, 5.0f);
    auto played = TakePlayed();
    ASSERT_EQ(played.size(), 2u);
    // Voices come in no promised order, so the names are sorted before they are compared.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played[0].first, "crate");
    EXPECT_EQ(played[1].first, "plank");
    const float quietUntil = engine::Time::time() + 2.0f;
    EXPECT_FLOAT_EQ(crate->NextImpactSoundTime, quietUntil);
    EXPECT_FLOAT_EQ(plank->NextImpactSoundTime, quietUntil);
    // Now both bodies are within their 2 s, and the same contact makes no sound.
    Collide(crate, plank, 5.0f);
    EXPECT_TRUE(TakePlayed().empty());

    // Two bodies of one set and one surface sound once.
    auto set = SoundSet("box", "Hard");
    Collide(Body("A", set, kHard), Body("B", set, kHard), 5.0f);
    EXPECT_EQ(TakePlayed().size(), 1u);
}

TEST_F(ImpactSoundTest, ABodyInItsQuietTimeIsSilentOnTheGroundButSoundsAgainstAReadyBody) {
    auto crate = Body("Crate", SoundSet("crate", "Hard,Timber"), kHard);
    // Ten seconds ahead is well past the test's end, so the crate stays in its quiet time
    // throughout.
    crate->NextImpactSoundTime = engine::Time::time() + 10.0f;
    impact->OnImpact(crate, Contact(Ground(), 5.0f));
    EXPECT_TRUE(TakePlayed().empty());
    // One ready body is enough to let the pair sound, and the quiet crate's own clip is heard too,
    // hence two.
    Collide(crate, Body("Plank", SoundSet("plank", "Hard"), kTimber), 5.0f);
    EXPECT_EQ(TakePlayed().size(), 2u);
}

TEST_F(ImpactSoundTest, TheGroundSideSoundsItsKindAndAnUnknownKindWarns) {
    impact->StoneSounds = SoundSet("stone", "Timber");
    impact->MudSounds = SoundSet("mud", "Timber");
    // With no set on the body, whatever is heard must come from the ground's set, which answers to
    // the body's surface.
    auto body = Body("Plank", nullptr, kTimber);
    struct Case {
        const char* tag;  // none: an untagged ground is of the default kind
        const char* heard;
    };
    for (const Case& c : {Case{nullptr, "stone"}, Case{Tags::MudGround, "mud"}, Case{Tags::Ground, nullptr}}) {
        SCOPED_TRACE(c.tag ? c.tag : "untagged");
        auto ground = Ground();
        if (c.tag) ground->AddComponent<TagListSource>()->Tags = {c.tag};
        // A new capture for each case starts the count at zero, so a warning from one ground can't
        // be charged to the next.
        testing::LogCapture log;
        impact->OnImpact(body, Contact(ground, 5.0f));
        const auto played = TakePlayed();
        if (!c.heard) {
            EXPECT_TRUE(played.empty());
            EXPECT_EQ(log.Entries().size(), 1u) << "a kind of no set";
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].first, c.heard);
        EXPECT_TRUE(log.Entries().empty());
    }
}

} // namespace
} // namespace skarvel
