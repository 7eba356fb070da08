/*
 * Checks when a moving weight sends its crush code to a body it touches, and what else happens to
 * that body. The fixture hangs a weight above the origin and puts a recorder on the target; most
 * tests then set velocities and hand a made-up contact straight to the hazard, so speed and
 * direction can be chosen independently. Other tests let the weight really fall, to cover the path
 * through the physics engine. The release tests send a message to a kinematic weight and follow
 * its impulse, sound and joint.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/root/ActorRoot.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/VoiceBase.h"
#include "bodies/balance/BalanceController.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/platforms/PassThroughPlatform.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/groups/TaggedObject.h"
#include "framework/messages/IMessageHandler.h"
#include "framework/tags/TagListSource.h"
#include "tests/engine/physics/PhysicsTest.h"
#include "world/WorldWords.h"
#include "world/crush/CrushHazard.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

constexpr int32_t kCrush = 0x2001FA4;
constexpr float kDegrees = 3.14159265f / 180.0f;

/// Keeps the codes it receives and who sent them.
class CodeRecorder : public engine::MonoBehaviour, public IMessageHandler {
public:
    std::vector<int32_t> codes;
    engine::Box sender;
    int32_t HandleMessage(const engine::Box& from, int32_t code) override {
        codes.push_back(code);
        sender = from;
        return 0;
    }
};

// Shared scene for the crush tests. Target must be called before Crushed or any other use of the
// recorder, because it is what creates the recorder; a second call makes the recorder point at the
// newer body.
class CrushHazardTest : public engine::testing::PhysicsTest {
protected:
    /// A weight two units above the origin.
    void SetUp() override {
        PhysicsTest::SetUp();
        prop = Crate("Weight", {0.0f, 2.0f, 0.0f});
        // Gravity is off so that a weight keeps the velocity a test gives it; the falling tests
        // turn it back on.
        prop->set_useGravity(false);
        hazard = prop->gameObject()->AddComponent<CrushHazard>();
    }
    /// A body at the origin carrying tags, with a recorder of what reaches it.
    Ref<Rigidbody> Target(const std::vector<std::string>& tags, const Vector3& position = Vector3::zero()) {
        auto body = Crate("Target", position);
        body->set_useGravity(false);
        // With no tags the component is left out altogether, so the body is plain and not merely
        // tagged with an empty list.
        if (!tags.empty()) body->gameObject()->AddComponent<TagListSource>()->Tags = tags;
        recorder = body->gameObject()->AddComponent<CodeRecorder>();
        return body;
    }
    /// A contact of the weight with the target, the normal pointing from the target to the weight.
    engine::Collision Contact(const Ref<Rigidbody>& target, const Vector3& normal, float relativeSpeed) {
        const auto own = prop->GetComponent<engine::Collider>();
        const auto theirs = target->GetComponent<engine::Collider>();
        // The relative speed is given apart from the weight's own velocity, which lets a case make
        // one high and the other low.
        return engine::Collision(theirs, {0.0f, relativeSpeed, 0.0f}, Vector3::zero(),
                                 {engine::ContactPoint({0.0f, 1.0f, 0.0f}, normal, own, theirs, 0.0f)});
    }
    bool Ignored(const Ref<Rigidbody>& target) {
        return engine::Physics::GetIgnoreCollision(prop->GetComponent<engine::Collider>(),
                                                   target->GetComponent<engine::Collider>());
    }
    // Compares the full list, so a code sent twice fails just like a code not sent.
    bool Crushed() const { return recorder->codes == std::vector<int32_t>{kCrush}; }

    Ref<Rigidbody> prop;
    Ref<CrushHazard> hazard;
    Ref<CodeRecorder> recorder;
};

// The state of the actor on the target. OnProp means that its ground is the weight itself,
// Grounded that it stands on another object, and Uninitialised that the component exists but was
// never set up.
enum class Actor { None, Uninitialised, Grounded, OnProp, Airborne };

// One row of the contact table: what the target is, how the weight moves and what must follow.
struct ContactCase {
    const char* name;
    std::vector<std::string> tags;
    Actor actor;
    int32_t groundContacts;
    /// The weight's velocity and the contact normal, from the target to the weight.
    Vector3 velocity;
    Vector3 normal;
    float relativeSpeed;
    // Crushing and ignoring are separate results. A player gets both, a plain body only the code,
    // and a pass-through body only the ignored collision.
    bool crushed;
    bool ignored;
};

/// Speed s at an angle (degrees) away from straight down.
Vector3 Off(float s, float degrees) { return {s * std::sin(degrees * kDegrees), -s * std::cos(degrees * kDegrees), 0}; }

// The normal points from the target to the weight, so up means that the weight is on top.
const Vector3 kUp{0.0f, 1.0f, 0.0f};
const std::string kPlayer = WorldWords::PlayerTag;
const std::string kCreature = WorldWords::CreatureTag;

// Rows come in pairs just below and above a limit: 1.9 and 2.1 for plain bodies, 4.9 and 5.1 for
// players, 14.9 and 15.1 for player creatures. For an airborne actor both speeds count: 19.9 with
// an impact of 30 fails, and so does 21 with an impact of 19.9. Direction is tested the same way:
// 115 degrees off straight down still crushes, although the weight then rises at about 2.1, but
// 125 degrees does not. With the multi-contact tag, two ground contacts let a slow weight crush an
// actor that is airborne or on the weight; one contact does not.
const ContactCase kContactCases[] = {
    {"Resting", {}, Actor::None, 0, Vector3::zero(), kUp, 0.0f, false, false},
    {"SlowPlain", {}, Actor::None, 0, Off(1.9f, 0), kUp, 2.0f, false, false},
    {"Plain", {}, Actor::None, 0, Off(2.1f, 0), kUp, 2.0f, true, false},
    {"SlowPlayer", {kPlayer}, Actor::None, 0, Off(4.9f, 0), kUp, 5.0f, false, false},
    {"Player", {kPlayer}, Actor::None, 0, Off(5.1f, 0), kUp, 5.0f, true, true},
    {"PlayerCreatureAtPlayerSpeed", {kPlayer, kCreature}, Actor::None, 0, Off(14.9f, 0), kUp, 15.0f, false, false},
    {"PlayerCreature", {kPlayer, kCreature}, Actor::None, 0, Off(15.1f, 0), kUp, 15.0f, true, true},
    {"Beside", {}, Actor::None, 0, Off(5.0f, 90), {-1.0f, 0.0f, 0.0f}, 5.0f, false, false},
    {"MovingAway", {}, Actor::None, 0, Off(5.0f, 125), kUp, 5.0f, false, false},
    {"Glancing", {}, Actor::None, 0, Off(5.0f, 115), kUp, 5.0f, true, false},
    {"GroundedActor", {}, Actor::Grounded, 1, Off(2.1f, 0), kUp, 2.1f, true, false},
    {"GroundedCreatureBelowItsMinimum", {kCreature}, Actor::Grounded, 1, Off(14.9f, 0), kUp, 30.0f, false, false},
    {"AirborneActor", {}, Actor::Airborne, 0, Off(19.9f, 0), kUp, 30.0f, false, false},
    {"AirborneActorSlowImpact", {}, Actor::Airborne, 0, Off(21.0f, 0), kUp, 19.9f, false, false},
    {"AirborneActorFast", {}, Actor::Airborne, 0, Off(21.0f, 0), kUp, 21.0f, true, false},
    {"StandingOnTheProp", {}, Actor::OnProp, 1, Off(5.0f, 0), kUp, 5.0f, false, false},
    {"AirborneMultiContact", {WorldWords::MultiContactTag}, Actor::Airborne, 2, Off(2.1f, 0), kUp, 2.1f, true, true},
    {"OnPropMultiContact", {WorldWords::MultiContactTag}, Actor::OnProp, 2, Off(2.1f, 0), kUp, 2.1f, true, true},
    {"AirborneSingleContact", {WorldWords::MultiContactTag}, Actor::Airborne, 1, Off(2.1f, 0), kUp, 2.1f, false, false},
    {"AirborneGroundExempt", {WorldWords::GroundExemptTag}, Actor::Airborne, 0, Off(2.1f, 0), kUp, 2.1f, true, false},
    {"UninitialisedActor", {}, Actor::Uninitialised, 0, Off(2.1f, 0), kUp, 2.1f, true, false},
    {"PassThrough", {WorldWords::PassThroughTag}, Actor::None, 0, Off(30.0f, 0), kUp, 30.0f, false, true},
};

class CrushContactTest : public CrushHazardTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(CrushContactTest, AContactCrushesOnlyWhenFastFromAboveAndMovingIntoTheBody) {
    const ContactCase& c = GetParam();
    auto target = Target(c.tags);
    auto ground = Make("Ground");
    if (c.actor != Actor::None && c.actor != Actor::Uninitialised) {
        auto actor = target->gameObject()->AddComponent<ActorRoot>();
        // The actor must be set up before its ground module is changed, so a step comes first.
        Step();
        ASSERT_TRUE(actor->Initialized());
        auto contact = actor->GetModule<GroundContactModule>();
        // The ground state is forced by hand, and no step follows before the crush test, so
        // nothing can recompute it.
        contact->groundedOverride = c.actor != Actor::Airborne;
        contact->GroundObject = c.actor == Actor::OnProp ? prop->gameObject() : ground;
        contact->ContactCount = c.groundContacts;
    } else {
        Step();
    }
    if (c.actor == Actor::Uninitialised) {
        // An actor switched off before it was enabled is never set up.
        target->set_isKinematic(true);
        ASSERT_FALSE(target->gameObject()->AddComponent<ActorRoot>()->Initialized());
        // Made dynamic again, so that the hazard meets an ordinary body whose only peculiarity is
        // the actor that was not set up.
        target->set_isKinematic(false);
    }

    // Set last, with no step before the call, so the hazard sees exactly the speed in the table.
    prop->set_velocity(c.velocity);
    const auto contact = Contact(target, c.normal, c.relativeSpeed);
    EXPECT_NO_THROW(hazard->TestCrush(contact));
    EXPECT_EQ(Crushed(), c.crushed);
    if (c.crushed) {
        EXPECT_TRUE(recorder->sender.As<Ref<CrushHazard>>() == hazard) << "the component sends";
    }
    EXPECT_EQ(Ignored(target), c.ignored);
    // An actor's own handler may complain that it has no health; nothing may throw.
    for (const auto& line : Errors()) EXPECT_NE(line.type, engine::LogType::Exception) << line.message;
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Contacts, CrushContactTest, ::testing::ValuesIn(kContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A squash case; after is the velocity the target must have once the hazard has run.
struct SquashCase {
    const char* name;
    Vector3 velocity;
    Vector3 normal;
    Vector3 after;
};

class CrushSquashTest : public CrushHazardTest, public ::testing::WithParamInterface<SquashCase> {};

TEST_P(CrushSquashTest, ASquashedBodyStopsBalancingMovesItsActiveCollidersToTheSquashLayerAndKeepsOnlyAnUpwardShare) {
    const SquashCase& c = GetParam();
    auto target = Target({WorldWords::SquashTag});
    // The sideways speed of 4 must vanish in both cases. Under a falling weight nothing remains,
    // while under a weight rising at 3 the body ends with an upward speed of 3.
    target->set_velocity({4.0f, 1.0f, 0.0f});
    auto balance = target->gameObject()->AddComponent<BalanceController>();
    auto limb = Make("Limb", target->gameObject());
    limb->AddComponent<engine::BoxCollider>();
    // A switched-off child with a collider, there to show that the layer change skips it.
    auto stowed = Make("Stowed", target->gameObject());
    stowed->AddComponent<engine::BoxCollider>();
    stowed->SetActive(false);
    // Lets the new components start before the crush, so that the balance controller is running
    // when it has to be stopped.
    Step();
    prop->set_velocity(c.velocity);
    hazard->TestCrush(Contact(target, c.normal, 5.0f));
    EXPECT_TRUE(Crushed());
    EXPECT_FALSE(balance->enabled());
    EXPECT_EQ(target->gameObject()->layer(), CrushHazard::kSquashedLayer);
    EXPECT_EQ(limb->layer(), CrushHazard::kSquashedLayer);
    EXPECT_EQ(stowed->layer(), 0) << "only active colliders";
    EXPECT_LT(Vector3::Distance(target->velocity(), c.after), 1e-4f);
    EXPECT_FALSE(Ignored(target));
}

INSTANTIATE_TEST_SUITE_P(
    Squash, CrushSquashTest,
    ::testing::Values(SquashCase{"FallingOnIt", Off(5.0f, 0), kUp, Vector3::zero()},
                      // A push 110 degrees from up, the prop rising within 120 degrees of it.
                      SquashCase{"RisingPastIt", {0.0f, 3.0f, 0.0f}, {-0.9397f, 0.3420f, 0.0f}, {0.0f, 3.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// One row for the trigger path. The weight's pivot stays at height 2, so a target height of 0 is
// below it and 2.6 is above it.
struct TriggerCase {
    const char* name;
    Vector3 velocity;
    float spin;
    float targetHeight;
    bool crushed;
};

class CrushTriggerTest : public CrushHazardTest, public ::testing::WithParamInterface<TriggerCase> {};

// Either motion is enough alone: the speed limit lies between 9.9 and 10.1, the spin limit between
// 1.9 and 2.1. The last row falls at 12 but fails, as its target is above the pivot.
TEST_P(CrushTriggerTest, ATriggerCrushesBelowThePivotWhenTheWeightIsFastOrSpinning) {
    const TriggerCase& c = GetParam();
    // Placed 3 units to the side, so the step below brings no real contact. The tag would prevent
    // a crush on the contact path, which makes it a good witness that triggers do not look at it.
    auto target = Target({WorldWords::PassThroughTag}, {3.0f, c.targetHeight, 0.0f});
    Step();
    prop->set_velocity(c.velocity);
    prop->set_angularVelocity({0.0f, 0.0f, c.spin});
    hazard->TestTriggerCrush(target->GetComponent<engine::Collider>());
    EXPECT_EQ(Crushed(), c.crushed);
    EXPECT_FALSE(Ignored(target)) << "the trigger path tests no tag and ignores nothing";
}

INSTANTIATE_TEST_SUITE_P(Trigger, CrushTriggerTest,
                         ::testing::Values(TriggerCase{"Slow", {0.0f, -9.9f, 0.0f}, 0.0f, 0.0f, false},
                                           TriggerCase{"Fast", {0.0f, -10.1f, 0.0f}, 0.0f, 0.0f, true},
                                           TriggerCase{"Spinning", Vector3::zero(), 2.1f, 0.0f, true},
                                           TriggerCase{"SlowSpin", Vector3::zero(), 1.9f, 0.0f, false},
                                           TriggerCase{"RestingOnTop", {0.0f, -12.0f, 0.0f}, 0.0f, 2.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays both halves in one scene: first the weight sits on a creature for three seconds, then it
// is lifted and dropped on another body.
TEST_F(CrushHazardTest, AWeightRestingOnACreatureSendsNothingAndAFallingOneCrushesWhatItHits) {
    Ground();
    prop->set_useGravity(true);
    // Starts right on top of the creature, so there is no fall that could count as an impact.
    prop->transform()->set_position({0.0f, 1.5f, 0.0f});
    auto creature = Target({WorldWords::CreatureTag}, {0.0f, 0.5f, 0.0f});
    creature->set_useGravity(true);
    StepSeconds(3.0);
    EXPECT_TRUE(recorder->codes.empty());

    // A heavy weight hitting a light crate in the air.
    auto crate = Crate("Crate", {5.0f, 3.0f, 0.0f});
    // The crate hangs still in the air, so the speed of the impact comes from the weight alone.
    crate->set_useGravity(false);
    auto crateRecorder = crate->gameObject()->AddComponent<CodeRecorder>();
    prop->set_mass(10.0f);
    prop->transform()->set_position({5.0f, 9.0f, 0.0f});
    StepSeconds(2.0);
    ASSERT_FALSE(crateRecorder->codes.empty());
    // Only the first code is checked, since further contacts may send more.
    EXPECT_EQ(crateRecorder->codes.front(), kCrush);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CrushHazardTest, AWeightLandingOnABodyOnTheGroundCrushesItThoughTheSolverStopsIt) {
    Ground();
    auto target = Target({}, {0.0f, 0.5f, 0.0f});
    target->set_useGravity(true);
    prop->set_useGravity(true);
    prop->set_mass(5.0f);
    // The weight falls from 4.0 to 1.5, where it meets the top of the target. A drop of 2.5 at a
    // gravity of 9.81 gives the square root of 49, about 7, well over the limit of 2 for a plain
    // body.
    prop->transform()->set_position({0.0f, 4.0f, 0.0f});
    StepSeconds(2.0);
    // Landing at about 7 u/s; the solver stops it dead at the contact (the handler here
    // answers 0, so the router lets the landing's second step through as well).
    ASSERT_FALSE(recorder->codes.empty());
    EXPECT_EQ(recorder->codes.front(), kCrush);
    // The count is taken after the landing, so the next second can show that mere resting adds
    // nothing.
    const size_t landed = recorder->codes.size();
    StepSeconds(1.0);
    EXPECT_EQ(recorder->codes.size(), landed) << "resting on the body sends nothing";
}

// Platform and hazard both switch off collisions for the same pair, and the platform later
// switches its own back on. The order of calls matters: the platform ignores first, the crush
// comes while that holds, and only then does the platform let go.
TEST_F(CrushHazardTest, ACrushedPlayerStaysIgnoredAfterAPlatformOnTheWeightLetsItGo) {
    auto platform = prop->gameObject()->AddComponent<PassThroughPlatform>();
    auto player = Target({});
    auto tagged = player->gameObject()->AddComponent<TaggedObject>();
    tagged->SetTag(WorldWords::PlayerTag);
    Step();
    platform->IgnoreWith(*tagged, true);
    // A speed of 6 is over the limit of 5 for a player.
    prop->set_velocity(Off(6.0f, 0));
    hazard->TestCrush(Contact(player, kUp, 6.0f));
    EXPECT_TRUE(Crushed());
    platform->IgnoreWith(*tagged, false);
    EXPECT_TRUE(Ignored(player));
    // The second check catches a platform that would restore the collision later, during its
    // regular updates.
    StepSeconds(1.0);
    EXPECT_TRUE(Ignored(player));
}

// Without a rigidbody the hazard has no velocity to judge by, so it must report this and disable
// itself.
TEST_F(CrushHazardTest, AWeightWithoutItsOwnBodyLogsOnceAndStaysOff) {
    auto bodiless = Make("Log");
    bodiless->AddComponent<engine::BoxCollider>();
    auto lonely = bodiless->AddComponent<CrushHazard>();
    auto target = Target({});
    // Three steps, so that an error repeated every frame would show up as more than one.
    Step(3);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find(WorldWords::CrushWithoutBody), std::string::npos);
    EXPECT_FALSE(lonely->enabled());
    // A contact at 30 would be fast enough for a plain body; calling both paths directly shows
    // that they do nothing and log nothing even when the component is off.
    lonely->TestCrush(Contact(target, kUp, 30.0f));
    lonely->TestTriggerCrush(target->GetComponent<engine::Collider>());
    EXPECT_TRUE(recorder->codes.empty());
    EXPECT_EQ(Errors().size(), 1u);
}

// Adds a release sound, a joint and known impulses to the weight. The final step lets the new
// components start before a test sends the release message.
class CrushReleaseTest : public CrushHazardTest {
protected:
    void SetUp() override {
        CrushHazardTest::SetUp();
        auto sound = prop->gameObject()->AddComponent<SoundDefinition>();
        sound->Names = WorldWords::CrushReleaseSound;
        auto clip = std::make_shared<ClipEntry>();
        // One channel of 48000 samples at 48000 per second makes a clip of one second, so it is
        // still playing when the test looks.
        clip->Clip = engine::AudioClip::Create("creak", 48000, 1, 48000, false);
        sound->Settings->Clips = {clip};
        // Free in every axis, so the release's impulses show while it lasts.
        joint = prop->gameObject()->AddComponent<engine::ConfigurableJoint>();
        hazard->ReleaseImpulse = {3.0f, 0.0f, 0.0f};
        hazard->ReleaseTorque = 0.5f;
        Step();
    }
    // Searches the whole scene, because the release voice is not a child of the weight, and keeps
    // only voices that are sounding at this moment.
    std::vector<Ref<VoiceBase>> Playing() {
        std::vector<Ref<VoiceBase>> playing;
        for (const auto& voice : engine::Object::FindObjectsOfType<VoiceBase>())
            if (voice->IsPlaying()) playing.push_back(voice);
        return playing;
    }
    Ref<engine::ConfigurableJoint> joint;
};

// The message must first turn the weight dynamic, as a kinematic body does not respond to
// impulses.
TEST_F(CrushReleaseTest, ReleasingAKinematicWeightSoundsAtItsPlaceAndDropsItsJointASecondLater) {
    prop->set_isKinematic(true);
    prop->gameObject()->SendMessage(WorldWords::CrushReleaseMessage);
    EXPECT_FALSE(prop->isKinematic());
    const auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_FALSE(playing[0]->transform()->parent()) << "left at the scene root";
    Step();
    // Velocity times mass gives back the impulse of 3, and spin times inertia the torque impulse
    // of 0.5, so the check holds for any mass.
    EXPECT_NEAR(prop->velocity().x * prop->mass(), 3.0f, 0.05f);
    EXPECT_NEAR(prop->angularVelocity().z * prop->inertiaTensor().z, 0.5f, 0.05f);
    // With the single step before it, this stays just under a second, so the joint must still
    // exist; the next 0.2 seconds pass the mark and the reference turns empty.
    StepSeconds(0.9);
    EXPECT_TRUE(joint);
    StepSeconds(0.2);
    EXPECT_FALSE(joint);
}

// Only a kinematic weight can be released. The wait of 1.5 seconds is longer than the delay after
// which a release would drop the joint.
TEST_F(CrushReleaseTest, ReleasingADynamicWeightDoesNothing) {
    prop->gameObject()->SendMessage(WorldWords::CrushReleaseMessage);
    EXPECT_TRUE(Playing().empty());
    StepSeconds(1.5);
    EXPECT_TRUE(joint);
    EXPECT_LT(prop->velocity().magnitude(), 1e-4f);
}

} // namespace
} // namespace skarvel
