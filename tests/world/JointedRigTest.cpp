/*
 * Checks a rig that sends codes to bodies entering its trigger and holds some of them with joints.
 * Most tests skip the physics callbacks: Enter builds a tagged body, gives it a velocity and
 * passes its collider to HandleEnter, so the outcome can be read at once. CodesOf tells which
 * codes a body received, and JointOf looks the body up in the rig's Caught map. What the rig does
 * later, such as settling, releasing or following a moving parent, needs steps in between, and
 * random choices are pinned by seeding the shared generator first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/root/ActorRoot.h"
#include "audio/sounds/ClipEntry.h"
#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/VoiceBase.h"
#include "engine/audio/AudioClip.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "framework/messages/InteractionCode.h"
#include "tests/world/HazardFixture.h"
#include "world/WorldWords.h"
#include "world/rig/JointedRig.h"

namespace skarvel {
namespace {

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;
using engine::Quaternion;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;
using Codes = std::vector<int32_t>;

// The enum calls these codes Fall and Bump; the tests name them after what the rig uses them for.
constexpr int32_t kKill = static_cast<int32_t>(InteractionCode::Fall);
constexpr int32_t kGrab = static_cast<int32_t>(InteractionCode::Bump);

/// A velocity of the speed whose angle to straight down is degrees.
Vector3 AtAngle(float degrees, float speed) {
    // 0 degrees gives (0, -speed, 0) and 90 gives (speed, 0, 0). At 100 degrees and speed 12 the
    // result is about (11.8, 2.1, 0), so a body past 90 degrees is already rising.
    const float radians = degrees * 3.14159265f / 180.0f;
    return Vector3(std::sin(radians), -std::cos(radians), 0.0f) * speed;
}

class JointedRigTest : public testing::HazardTest {
protected:
    /// A rig at the origin whose trigger lies below it.
    Ref<JointedRig> MakeRig(const Ref<engine::GameObject>& parent = {}) {
        auto object = Make("Rig", parent);
        auto box = object->AddComponent<engine::BoxCollider>();
        box->set_isTrigger(true);
        // With a size of 2 the box reaches from y = -2.5 up to -0.5 and from x = -1 to 1, so the
        // rig's origin lies half a unit above its top.
        box->set_center({0.0f, -1.5f, 0.0f});
        box->set_size({2.0f, 2.0f, 2.0f});
        return object->AddComponent<JointedRig>();
    }
    Ref<Rigidbody> Enter(const Ref<JointedRig>& rig, const std::string& name, const std::vector<std::string>& tags,
                         const Vector3& position, const Vector3& velocity) {
        auto body = Tagged(name, tags, position);
        // The velocity has to be in place before HandleEnter, which judges the body by it.
        body->set_velocity(velocity);
        rig->HandleEnter(body->GetComponent<engine::Collider>());
        return body;
    }
    /// The rig's two catch sounds, as long silent clips.
    static void DefineSounds(const Ref<JointedRig>& rig) {
        for (const char* name : {WorldWords::RigPassThroughSound, WorldWords::RigCatchSound}) {
            auto definition = rig->gameObject()->AddComponent<SoundDefinition>();
            definition->Names = name;
            definition->Settings->Group = "";
            auto entry = std::make_shared<ClipEntry>();
            // 48000 samples at 48000 Hz last one second, so a sound that was started is still
            // playing when the test asks.
            entry->Clip = engine::AudioClip::Create(name, 48000, 1, 48000, false);
            definition->Settings->Clips = {entry};
        }
    }
    /// Where the rig's playing voice stands.
    static Vector3 VoicePosition(const Ref<JointedRig>& rig) {
        // Voices are found among the rig's children. One that exists but is not playing is passed
        // over.
        for (int32_t i = 0; i < rig->transform()->childCount(); ++i)
            if (auto voice = rig->transform()->GetChild(i)->GetComponent<VoiceBase>(); voice && voice->IsPlaying())
                return voice->transform()->position();
        // A point far from any body, so that with no playing voice the distance check fails
        // instead of passing by chance.
        return Vector3(1e9f, 1e9f, 1e9f);
    }
    static Ref<ConfigurableJoint> JointOf(const Ref<JointedRig>& rig, const Ref<Rigidbody>& body) {
        Ref<ConfigurableJoint> joint;
        // For a body that is not held the joint stays empty, so callers can test the result like a
        // flag.
        rig->Caught.TryGetValue(body->gameObject(), joint);
        return joint;
    }
    /// A set-up player actor, grounded or not.
    Ref<Rigidbody> Player(const std::string& name, bool grounded, float x) {
        // Beside the trigger, so only the calls of the test reach the rig.
        auto body = Tagged(name, {WorldWords::PlayerTag}, {x, -0.5f, 0.0f});
        auto actor = body->gameObject()->AddComponent<ActorRoot>();
        Step();
        // The ground module can be reached only once the step has set the actor up, so the flag is
        // forced afterwards.
        actor->GetModule<GroundContactModule>()->grounded = grounded;
        return body;
    }
};

TEST_F(JointedRigTest, OthersGetTheCodeByAngleFallSpeedAndHeight) {
    struct Case {
        const char* what;
        float angle, speed, y;
        bool lightGrab, alwaysKill;
        Codes expected;
    };
    // The rows stand on both sides of each limit: speed 8 kills and 7.5 does not, height 0 kills
    // and 0.5 does not. 100 degrees is too wide to kill but still earns a grab, and 150 is too
    // wide for both. AlwaysKill overrides angle and speed alike.
    const std::vector<Case> cases = {
        {"straight fall at 8 below the origin", 0, 8, -0.5f, false, false, {kKill}},
        {"straight fall at the origin", 0, 9, 0.0f, false, false, {kKill}},
        {"straight fall above the origin", 0, 12, 0.5f, false, false, {}},
        {"too slow", 0, 7.5f, -0.5f, false, false, {}},
        {"wide angle", 100, 12, -0.5f, false, false, {}},
        {"wide angle with the light grab", 100, 12, -0.5f, true, false, {kGrab}},
        {"beyond the grab angle", 150, 12, -0.5f, true, false, {}},
        {"always kill, beyond the grab angle and slow", 150, 1, -0.5f, false, true, {kKill}},
    };
    auto rig = MakeRig();
    int i = 0;
    for (const auto& c : cases) {
        // One rig serves all rows, so both flags are set anew before each entry. Each row gets a
        // new body, whose list of codes starts empty.
        rig->SendLightGrab = c.lightGrab;
        rig->AlwaysKill = c.alwaysKill;
        auto body = Enter(rig, "Creature" + std::to_string(i++), {WorldWords::CreatureTag}, {0.0f, c.y, 0.0f},
                          AtAngle(c.angle, c.speed));
        EXPECT_EQ(CodesOf(body), c.expected) << c.what;
        EXPECT_EQ(rig->Caught.Count(), 0) << c.what << ": a creature is not a catch tag";
    }
}

TEST_F(JointedRigTest, ThePlayerIsKilledUnlessGroundedAndSlow) {
    struct Case {
        const char* what;
        bool grounded;
        float speed;
        bool alwaysKill;
        Codes expected;
    };
    // For a grounded player the limit lies between 15 and 17. AlwaysKill does not lift that rule,
    // but it does kill an airborne player moving at just 1.
    const std::vector<Case> cases = {
        {"grounded at 15", true, 15, false, {kGrab}},
        {"grounded at 17", true, 17, false, {kKill}},
        {"airborne at 15", false, 15, false, {kKill}},
        {"always kill keeps the ground rule", true, 15, true, {kGrab}},
        {"always kill, airborne and slow", false, 1, true, {kKill}},
    };
    auto rig = MakeRig();
    // With the light grab on, a spared player receives kGrab, which tells being spared apart from
    // not being noticed.
    rig->SendLightGrab = true;
    int i = 0;
    for (const auto& c : cases) {
        rig->AlwaysKill = c.alwaysKill;
        // The players stand at x = 5, 7, 9, 11 and 13, while the trigger ends at x = 1.
        auto body = Player("Player" + std::to_string(i), c.grounded, 5.0f + 2.0f * static_cast<float>(i));
        ++i;
        // Set after the step inside Player, so that no simulation changes the speed before the rig
        // reads it.
        body->set_velocity(AtAngle(0, c.speed));
        rig->HandleEnter(body->GetComponent<engine::Collider>());
        EXPECT_EQ(CodesOf(body), c.expected) << c.what;
    }

    // A kinematic actor switches itself off before it is set up: it has no ground module to ask.
    auto early = Tagged("Early", {WorldWords::PlayerTag}, {0.0f, -0.5f, 0.0f});
    early->set_isKinematic(true);
    auto actor = early->gameObject()->AddComponent<ActorRoot>();
    // Guards the premise: if the actor were set up, the check below would no longer cover an actor
    // without a ground module.
    ASSERT_FALSE(actor->Initialized());
    rig->AlwaysKill = true;
    rig->HandleEnter(early->GetComponent<engine::Collider>());
    // A player whose ground state cannot be asked counts as airborne, so even a body at rest is
    // killed here.
    EXPECT_EQ(CodesOf(early), Codes{kKill});
}

TEST_F(JointedRigTest, CatchTagBodiesAreStoppedAndHeldAlongTheRigsRight) {
    auto rig = MakeRig();
    rig->transform()->set_rotation(Quaternion::Euler(0.0f, 0.0f, 20.0f));
    // Tilting the rig by 20 degrees turns its down to about (0.34, -0.94, 0), so mixing up rig and
    // world axes would show.
    const Vector3 down = rig->transform()->TransformDirection(Vector3::down());
    DefineSounds(rig);

    // The body is rising at 3, which would earn no kill, yet it is caught: for this tag the catch
    // does not depend on a fall.
    auto passing = Enter(rig, "Ghost", {WorldWords::PassThroughTag}, down * 0.5f, Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(CodesOf(passing).empty()) << "a pass-through body gets no code";
    EXPECT_TRUE(SoundDefinition::IsPlaying(rig, WorldWords::RigPassThroughSound));
    EXPECT_FALSE(SoundDefinition::IsPlaying(rig, WorldWords::RigCatchSound));
    EXPECT_LT(Vector3::Distance(VoicePosition(rig), passing->position()), 1e-4f) << "the sound is at the body";
    EXPECT_TRUE(JointOf(rig, passing));
    EXPECT_EQ(passing->velocity(), Vector3::zero());

    // Has to come before the crate. The crate starts the catch sound, after which the check for
    // silence could not hold.
    auto plain = Enter(rig, "Creature", {WorldWords::CreatureTag}, down * 0.5f, down * 10.0f);
    EXPECT_EQ(CodesOf(plain), Codes{kKill});
    EXPECT_FALSE(JointOf(rig, plain)) << "killed but not caught";
    EXPECT_FALSE(SoundDefinition::IsPlaying(rig, WorldWords::RigCatchSound));

    auto crate = Tagged("Crate", {WorldWords::HeavyCatchTag}, down * 0.5f);
    // Turns the crate 55 degrees away from the rig (20 and -35), so an axis stored without
    // converting it to the crate's space would point the wrong way.
    crate->transform()->set_rotation(Quaternion::Euler(0.0f, 0.0f, -35.0f));
    crate->set_velocity(down * 10.0f);
    rig->HandleEnter(crate->GetComponent<engine::Collider>());
    EXPECT_EQ(CodesOf(crate), Codes{kKill});
    EXPECT_TRUE(SoundDefinition::IsPlaying(rig, WorldWords::RigCatchSound));
    EXPECT_EQ(crate->velocity(), Vector3::zero());
    const auto joint = JointOf(rig, crate);
    ASSERT_TRUE(joint);
    EXPECT_TRUE(joint->gameObject() == crate->gameObject());
    // The joint sits on the crate and names no other body, which ties it to the world. Under a
    // moving parent the arrangement is reversed, as a later test shows.
    EXPECT_FALSE(joint->connectedBody());
    EXPECT_TRUE(joint->configuredInWorldSpace());
    EXPECT_FALSE(joint->enablePreprocessing());
    for (auto motion : {joint->xMotion(), joint->yMotion(), joint->zMotion(), joint->angularXMotion(),
                        joint->angularYMotion()})
        EXPECT_EQ(motion, ConfigurableJointMotion::Locked);
    EXPECT_EQ(joint->angularZMotion(), ConfigurableJointMotion::Limited);
    EXPECT_FLOAT_EQ(joint->angularZLimit().limit, 5.0f);
    // The axis is stored in the crate's own space, here about (0.57, 0.82, 0), and has to be
    // turned back to world space before comparing.
    const Vector3 axis = crate->transform()->TransformDirection(joint->axis());
    EXPECT_LT(Vector3::Distance(axis, rig->transform()->right()), 1e-4f) << "the joint's x is the rig's right";

    // Entering again must not send a second kill or replace the joint while the body is held.
    rig->HandleEnter(crate->GetComponent<engine::Collider>());
    EXPECT_EQ(CodesOf(crate).size(), 1u) << "a held body is skipped";
}

TEST_F(JointedRigTest, AFallingCrateIsKilledAndHeldInThePit) {
    auto rig = MakeRig();
    auto crate = Tagged("Crate", {WorldWords::PropCatchTag}, {0.0f, 1.0f, 0.0f});
    crate->set_useGravity(true);
    crate->set_velocity({0.0f, -12.0f, 0.0f});
    // Here the physics engine reports the contact, not the test. The crate starts at y = 1 and
    // falls at 12 towards the trigger's top at -0.5.
    Step(10);
    EXPECT_EQ(CodesOf(crate), Codes{kKill});
    const auto joint = JointOf(rig, crate);
    ASSERT_TRUE(joint);
    const Vector3 held = crate->position();
    // Gravity stays on during these steps, so only the joint can keep the crate within 0.05 of
    // where it was caught.
    Step(30);
    EXPECT_LT(Vector3::Distance(crate->position(), held), 0.05f) << "held against gravity";
}

TEST_F(JointedRigTest, CaughtBodiesSettleAfterOneToThreeSecondsUnlessHoldFast) {
    // A fixed seed makes the random wait, between one and three seconds, the same on each run.
    engine::Random::InitState(7);
    auto rig = MakeRig();
    auto fast = Enter(rig, "Anchor", {WorldWords::PassThroughTag, WorldWords::HoldFastTag}, {0, -0.5f, 0}, {});
    auto loose = Enter(rig, "Crate", {WorldWords::PassThroughTag}, {0.0f, -0.5f, 0.5f}, {});
    const auto fastJoint = JointOf(rig, fast);
    // The first joint is kept to compare by identity: settling changes this very joint, and the
    // renewal puts another one in its place.
    const auto first = JointOf(rig, loose);
    const float start = engine::Time::time();
    // -1 means not seen yet. Each time is written once, and if a phase does not happen the checks
    // after the loop fail on the negative value.
    float limited = -1.0f;
    float renewed = -1.0f;
    // Five seconds cover the longest wait of 3 plus the one second until renewal, with some to
    // spare.
    while (engine::Time::time() - start < 5.0f) {
        Step();
        const auto joint = JointOf(rig, loose);
        const float now = engine::Time::time() - start;
        if (limited < 0.0f && joint == first && first->yMotion() == ConfigurableJointMotion::Limited) {
            limited = now;
            EXPECT_FLOAT_EQ(first->linearLimitSpring().spring, 10.0f);
            EXPECT_FLOAT_EQ(first->linearLimitSpring().damper, 10.0f);
        }
        if (renewed < 0.0f && joint != first) {
            renewed = now;
            // An empty joint also differs from the first one, so this keeps a released body from
            // passing as renewed.
            ASSERT_TRUE(joint);
            EXPECT_EQ(joint->yMotion(), ConfigurableJointMotion::Locked) << "a fresh hold joint";
        }
    }
    EXPECT_GE(limited, 1.0f);
    // The extra 0.05 allows for the change being noticed only on a step after it was due.
    EXPECT_LE(limited, 3.05f);
    EXPECT_NEAR(renewed - limited, 1.0f, 0.05f);
    EXPECT_TRUE(JointOf(rig, fast) == fastJoint);
    EXPECT_EQ(fastJoint->yMotion(), ConfigurableJointMotion::Locked) << "hold-fast bodies never settle";

    // Tilted over, the rig lets the body slide along the joint's y for good.
    auto tilted = MakeRig();
    tilted->transform()->set_position({10.0f, 0.0f, 0.0f});
    tilted->transform()->set_rotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto sliding = Enter(tilted, "Slider", {WorldWords::PassThroughTag}, {9.5f, 0.0f, 0.0f}, {});
    const auto joint = JointOf(tilted, sliding);
    // 4.5 s is longer than the longest wait plus the settling second, 3 + 1 = 4, so a renewal
    // would have happened by now.
    StepSeconds(4.5);
    EXPECT_TRUE(JointOf(tilted, sliding) == joint);
    EXPECT_EQ(joint->yMotion(), ConfigurableJointMotion::Free);
}

TEST_F(JointedRigTest, LeavingAboveTheOriginReleasesWithASpinByLeanOneStepLater) {
    struct Case {
        const char* what;
        float lean;
        float sign;
    };
    const std::vector<Case> cases = {{"upright", 0.0f, 1.0f}, {"leaning right", -30.0f, -1.0f}};
    auto rig = MakeRig();
    for (const auto& c : cases) {
        auto body = Enter(rig, c.what, {WorldWords::PassThroughTag}, {0.0f, -0.5f, 0.0f}, {});
        // The lean and the height are set after the catch, because they are read when the body
        // leaves.
        body->transform()->set_rotation(Quaternion::Euler(0.0f, 0.0f, c.lean));
        body->transform()->set_position({0.0f, 0.5f, 0.0f});
        rig->HandleExit(body->GetComponent<engine::Collider>());
        // The release has two parts: the entry in Caught goes at once, while the joint and the
        // spin wait for a later step, so the angular velocity is still 0 here.
        EXPECT_FALSE(rig->Caught.ContainsKey(body->gameObject())) << c.what;
        EXPECT_EQ(body->angularVelocity().z, 0.0f) << c.what;
        Step(2);
        EXPECT_EQ(body->GetComponent<ConfigurableJoint>(), Ref<ConfigurableJoint>()) << c.what;
        // Multiplying by the sign lets one check serve both directions: a spin of -2 with sign -1
        // gives 2, which passes.
        EXPECT_GT(body->angularVelocity().z * c.sign, 0.5f) << c.what;
    }

    // Leaving below the origin keeps it held.
    auto held = Enter(rig, "Held", {WorldWords::PassThroughTag}, {0.0f, -0.5f, 0.0f}, {});
    rig->HandleExit(held->GetComponent<engine::Collider>());
    EXPECT_TRUE(JointOf(rig, held));
}

TEST_F(JointedRigTest, ADeflectBodyFastSidewaysBouncesOneTimeInFour) {
    // Seeds whose first draws bounce (below 0.25, reversing) and do not.
    auto seedWhere = [](bool bounce) {
        // Copies the order of the rig's own draws, first the chance and then the kind of bounce.
        // If the rig drew in another order or once more in between, these seeds would no longer
        // fit.
        for (int32_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            const bool below = engine::Random::value() < 0.25f;
            if (below == bounce && (!bounce || engine::Random::Range(0, 3) == 0)) return seed;
        }
    };
    struct Case {
        const char* what;
        int32_t seed;
        float sideSpeed;
        bool bounces;
    };
    const Vector3 fall(0.0f, -2.0f, 0.0f);
    // The slow row uses a seed that would bounce, so its side speed of 9 is the only thing that
    // prevents it.
    const std::vector<Case> cases = {{"fast, drawn to bounce", seedWhere(true), 12.0f, true},
                                     {"fast, drawn not to", seedWhere(false), 12.0f, false},
                                     {"slow", seedWhere(true), 9.0f, false}};
    auto rig = MakeRig();
    int i = 0;
    for (const auto& c : cases) {
        // Seeded again right before the entry, since the search for seeds and the earlier rows
        // have moved the generator on.
        engine::Random::InitState(c.seed);
        const Vector3 velocity = fall + Vector3(c.sideSpeed, 0.0f, 0.0f);
        auto body = Enter(rig, "Ball" + std::to_string(i++), {WorldWords::DeflectTag}, {0, -0.5f, 0}, velocity);
        // For the fast row (12, -2, 0) becomes (-3, 0.5, 0): reversed and cut to a quarter.
        const Vector3 expected = c.bounces ? velocity * -0.25f : velocity;
        EXPECT_LT(Vector3::Distance(body->velocity(), expected), 1e-4f) << c.what;
    }

    // Over many entries about a quarter bounce.
    engine::Random::InitState(3);
    int bounced = 0;
    for (int n = 0; n < 200; ++n) {
        auto body = Enter(rig, "Many", {WorldWords::DeflectTag}, {0, -0.5f, 0}, {12.0f, 0.0f, 0.0f});
        // An entry without a bounce keeps speed 12 and a reversing bounce leaves 3, so 11
        // separates them clearly.
        if (body->velocity().magnitude() < 11.0f) ++bounced;
        // Removed at once rather than at the end of the frame, since the loop takes no steps and
        // 200 bodies would pile up in one spot.
        engine::Object::DestroyImmediate(body->gameObject());
    }
    // 50 bounces are expected of 200. The bounds lie 20 to either side, more than three standard
    // deviations of about 6.
    EXPECT_GT(bounced, 30);
    EXPECT_LT(bounced, 70);
}

TEST_F(JointedRigTest, UnderAMovingBodyTheHolderHoldsAndOutlivesNoBody) {
    auto cart = Make("Cart");
    auto cartBody = cart->AddComponent<Rigidbody>();
    cartBody->set_isKinematic(true);
    auto rig = MakeRig(cart);
    Step();
    ASSERT_TRUE(rig->Holder);
    EXPECT_TRUE(rig->Holder->isKinematic());
    EXPECT_TRUE(rig->Holder->transform()->parent() == rig->transform());

    auto crate = Enter(rig, "Crate", {WorldWords::PassThroughTag}, {0.0f, -0.5f, 0.0f}, {});
    crate->set_useGravity(true);
    const auto joint = JointOf(rig, crate);
    ASSERT_TRUE(joint);
    // The joint now belongs to the kinematic holder, with the crate as its connected body, so that
    // the crate moves along when the parent moves.
    EXPECT_TRUE(joint->gameObject() == rig->Holder->gameObject());
    EXPECT_TRUE(joint->connectedBody() == crate);
    for (int frame = 0; frame < 30; ++frame) {
        // 30 moves of 0.05 carry the cart 1.5 units. A crate held to the world would stay behind
        // and fail the 0.1 tolerance below.
        cartBody->MovePosition(cartBody->position() + Vector3(0.05f, 0.0f, 0.0f));
        Step();
    }
    Step(10);
    EXPECT_NEAR(crate->position().x, cart->transform()->position().x, 0.1f) << "the crate rode along";
    EXPECT_NEAR(crate->position().y, -0.5f, 0.1f);

    // The crate goes while it climbs out: neither the purge nor the release touches it again.
    crate->transform()->set_position({0.0f, 0.5f, 0.0f});
    auto other = Enter(rig, "Other", {WorldWords::PassThroughTag}, {0.0f, -0.5f, 0.0f}, {});
    rig->HandleExit(crate->GetComponent<engine::Collider>());
    engine::Object::Destroy(other->gameObject());
    // Destroy takes effect later, so the crate vanishes while its release is still pending and
    // Other vanishes while it is held.
    engine::Object::Destroy(crate->gameObject());
    Step(2);
    // An exit whose collider is already gone must pass without an error too.
    rig->HandleExit({});
    Step();
    EXPECT_EQ(rig->Caught.Count(), 0);
    // These joints live on the holder and do not disappear with the bodies they held, so the rig
    // has to remove them itself.
    EXPECT_TRUE(rig->Holder->GetComponents<ConfigurableJoint>().empty()) << "no joint is left on the holder";
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
