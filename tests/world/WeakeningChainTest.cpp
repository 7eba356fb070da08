/*
 * Builds a small chain of jointed bodies under a kinematic anchor, lets WeakeningChain start
 * during the first steps, and checks the masses, drags, joints and velocities it leaves behind.
 * Settings such as the held object or the cut anchor are made between Chain() and the first step,
 * so that the chain's start already finds them. Breaks arrive as direct calls, messages or hit
 * codes, and a step follows before the result is checked. The fixture keeps its own references in
 * links, so a link can still be followed after chain->Bodies has let go of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/World.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/tags/TagListSource.h"
#include "tests/engine/physics/PhysicsTest.h"
#include "world/WorldWords.h"
#include "world/chain/ChainLink.h"
#include "world/chain/WeakeningChain.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

// Turns degrees into the radians that std::sin takes: 36 degrees become about 0.628.
constexpr float kDegrees = 3.14159265f / 180.0f;

// Holds the one chain of a test. Chain() has to run before Weight(), which hands its object to
// that chain.
class WeakeningChainTest : public engine::testing::PhysicsTest {
protected:
    /// A chain of count links hanging from a kinematic anchor, Link1 the free end at the bottom.
    /// Link i is 1 + i/2 units tall (its mass once weakened), three units above the one below.
    /// Without gravity, kicks or extra force, and with free joints, every velocity is what a
    /// break gave the body.
    Ref<WeakeningChain> Chain(int count, bool topJoint = true) {
        // The links are made from the top down, because each joint connects to the body above and
        // that body must exist by then; upper carries it from one pass to the next.
        root = Make("Chain");
        chain = root->AddComponent<WeakeningChain>();
        chain->NearKickMax = 0.0f;
        chain->ExtraForce = Vector3::zero();
        auto anchor = Make("Anchor", root);
        // One spacing above the top link: with four links the anchor is at y 15, Link4 at 12 and
        // Link1 at 3.
        anchor->transform()->set_position({0.0f, 3.0f * static_cast<float>(count + 1), 0.0f});
        anchor->AddComponent<Rigidbody>()->set_isKinematic(true);
        // One slot more than there are links, so that links[i] is Link i; slot 0 stays null.
        links.assign(count + 1, {});
        Ref<Rigidbody> upper = anchor->GetComponent<Rigidbody>();
        for (int i = count; i >= 1; --i) {
            auto link = Make("Link" + std::to_string(i), root);
            link->transform()->set_position({0.0f, 3.0f * static_cast<float>(i), 0.0f});
            link->transform()->set_localScale({1.0f, 1.0f + 0.5f * static_cast<float>(i), 1.0f});
            // The size is scaled with the link, so Link6 is 0.5 * 4 = 2 units tall and Link5 1.75.
            // With centres three units apart, neighbours do not touch and no contact disturbs the
            // velocities.
            link->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
            link->AddComponent<TagListSource>()->Tags = {WorldWords::LinkTag};
            link->AddComponent<ChainLink>();
            auto body = link->AddComponent<Rigidbody>();
            body->set_useGravity(false);
            body->set_drag(0.0f);
            // Without topJoint the highest link hangs from nothing, which lets a test check that
            // it still counts as the fixed end.
            if (i < count || topJoint) {
                auto joint = link->AddComponent<engine::ConfigurableJoint>();
                joint->set_connectedBody(upper);
                // A drive with no zero in it, so that a limp joint, which loses spring and damper
                // but keeps the force limit of 100, differs from a joint at the cut, whose drive
                // is all zero.
                joint->set_angularYZDrive({40.0f, 4.0f, 100.0f});
            }
            links[i] = body;
            upper = body;
        }
        return chain;
    }
    /// A weight hanging under the free end, heavier than the links.
    Ref<Rigidbody> Weight() {
        auto weight = Make("Weight");
        weight->AddComponent<engine::BoxCollider>();
        auto body = weight->AddComponent<Rigidbody>();
        body->set_mass(3.0f);
        body->set_useGravity(false);
        // Unlike the drags the chain sets itself (0, 0.2 and 1), so a test can tell that the
        // weight's own drag was kept or restored.
        body->set_drag(0.7f);
        chain->HeldObject = weight;
        return body;
    }
    /// Past the cooldown that the start's break time of 0 sets.
    void Settle() { StepSeconds(0.5); }

    Ref<GameObject> root;
    Ref<WeakeningChain> chain;
    /// Link i at index i; index 0 unused.
    std::vector<Ref<Rigidbody>> links;
};

// A reference to a destroyed or cleared body converts to false and adds 0. On chain->Bodies this
// counts the links still in the chain: a freed link drops out there at once, though its object
// lives on for seconds.
size_t CountLive(const std::vector<Ref<Rigidbody>>& bodies) {
    size_t count = 0;
    for (const auto& body : bodies) count += static_cast<bool>(body);
    return count;
}

// The count includes the template object a test made itself, so one spawned copy gives 2.
int CountNamed(const std::string& name) {
    int count = 0;
    for (const auto& object : engine::Object::FindObjectsOfType<GameObject>()) count += object->name() == name;
    return count;
}

TEST_F(WeakeningChainTest, WithoutAHeldObjectStartWeakensEveryLinkAndSolvesItWith25Iterations) {
    Chain(4);
    auto crate = Crate("Crate", {20.0f, 0.0f, 0.0f});
    crate->set_useGravity(false);
    Step(2);
    // Asserted rather than expected, since the loop below indexes Bodies.
    ASSERT_EQ(chain->Bodies.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(chain->Bodies[i - 1], links[i]) << "sorted by name, the free end first";
        // Half the link's height: 0.75 for Link1, 1.5 for Link4.
        EXPECT_FLOAT_EQ(links[i]->mass(), 0.5f * (1.0f + 0.5f * static_cast<float>(i)));
        EXPECT_FLOAT_EQ(links[i]->drag(), 0.2f);
        EXPECT_FLOAT_EQ(links[i]->angularDrag(), 0.0f);
        EXPECT_EQ(engine::bullet::World::Find()->SolvedIterations(*links[i]), 25);
    }
    EXPECT_EQ(engine::bullet::World::Find()->SolvedIterations(*crate), 6) << "the rest of the scene keeps its own";
}

TEST_F(WeakeningChainTest, AHeldObjectHangsOnAHingeAtTheAttachPointAndTheLinksSolveWith100Iterations) {
    Chain(3);
    auto weight = Weight();
    auto attach = Make("Attach", links[1]->gameObject());
    // Half a unit below the centre of Link1, which is at y 3.
    attach->transform()->set_position({0.0f, 2.5f, 0.0f});
    chain->HeldAttachPoint = attach->transform();
    Step(2);
    const auto hinge = links[1]->GetComponent<engine::HingeJoint>();
    ASSERT_TRUE(hinge);
    EXPECT_EQ(hinge->connectedBody(), weight);
    EXPECT_EQ(hinge->axis(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(hinge->enablePreprocessing());
    // The anchor is in the link's local space, where the height scale of 1.5 counts: world y 2.5
    // is (2.5 - 3) / 1.5, about -0.333. Converting back to world space checks both offset and
    // scale.
    EXPECT_NEAR(links[1]->transform()->TransformPoint(hinge->anchor()).y, 2.5f, 1e-4f);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(engine::bullet::World::Find()->SolvedIterations(*links[i]), 100);
    // Weakening would have made it 0.5 * 1.5 = 0.75.
    EXPECT_FLOAT_EQ(links[1]->mass(), 1.0f) << "a chain that holds something is not weakened";
}

TEST_F(WeakeningChainTest, ALinkWhoseUpperNeighbourIsInactiveEndsTheChainAtTheCutAnchor) {
    Chain(6);
    auto cutAnchor = Make("CutAnchor");
    cutAnchor->AddComponent<Rigidbody>()->set_isKinematic(true);
    chain->CutAnchor = cutAnchor;
    // A side knock would move Link4 during the steps, and the cut anchor is compared below with
    // where the link is then.
    chain->WeakenSideImpulse = 0.0f;
    // Done before the first step, so the chain's start already finds the gap. Link6 is active but
    // sits above the gap, and it goes together with Link5.
    links[5]->gameObject()->SetActive(false);
    const auto joint = links[4]->GetComponent<engine::ConfigurableJoint>();
    // Off the link's centre, so the anchor's position shows that the joint's anchor was used: 0.4
    // times the height scale of 3 is 1.2, which puts it at y 13.2.
    joint->set_anchor({0.0f, 0.4f, 0.0f});
    Step(2);
    ASSERT_EQ(chain->Bodies.size(), 4u);
    EXPECT_FALSE(links[5]);
    EXPECT_FALSE(links[6]);
    EXPECT_TRUE(links[4]);
    // The reference was taken before the start, so this also shows that the existing joint is
    // reconnected and not replaced.
    EXPECT_EQ(joint->connectedBody(), cutAnchor->GetComponent<Rigidbody>());
    const Vector3 at = links[4]->transform()->TransformPoint({0.0f, 0.4f, 0.0f});
    EXPECT_LT(Vector3::Distance(cutAnchor->transform()->position(), at), 1e-3f);
    const engine::JointDrive drive = joint->angularYZDrive();
    EXPECT_EQ(drive.positionSpring, 0.0f);
    EXPECT_EQ(drive.positionDamper, 0.0f);
    EXPECT_EQ(drive.maximumForce, 0.0f);
}

TEST_F(WeakeningChainTest, BreaksNeedALiveLinkAndAreSpacedByTheCooldown) {
    Chain(5);
    auto stranger = Make("Stranger");
    Settle();
    chain->Break(stranger);
    Step();
    EXPECT_EQ(chain->LastBreakTime, 0.0f) << "a break elsewhere is not a break";
    EXPECT_EQ(chain->Bodies.size(), 5u);

    chain->Break(links[3]->gameObject());
    // Read before the step, because the break is stamped with the time of the call and not with
    // that of the following frame.
    const float first = engine::Time::time();
    Step();
    EXPECT_EQ(chain->LastBreakTime, first);
    EXPECT_FALSE(links[3]);
    // Link4 and Link5 remain; the broken Link3 and the freed Link1 and Link2 no longer count.
    EXPECT_EQ(CountLive(chain->Bodies), 2u) << "the two links below are freed";

    StepSeconds(0.26);
    chain->Break(links[5]->gameObject());
    Step();
    EXPECT_TRUE(links[5]) << "within the cooldown";
    // The refused call must not restart the cooldown. The next try comes only a step and 0.1 s
    // after it, less than the wait that was just refused, and still succeeds.
    StepSeconds(0.1);
    chain->Break(links[5]->gameObject());
    Step();
    EXPECT_FALSE(links[5]);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WeakeningChainTest, ALinklessBreakFreesEveryLinkBelowTheFixedEndOneDroppingTheRestGoingLimp) {
    // A fixed seed makes the random knocks and sways the same in each run.
    engine::Random::InitState(7);
    Chain(5, false);
    // The joint goes at the end of the frame: without a drive it cannot slow the spin meanwhile.
    links[4]->GetComponent<engine::ConfigurableJoint>()->set_angularYZDrive({});
    Settle();
    // What the start's side knocks left, so that the break's own impulses show.
    std::vector<Vector3> before(6);
    for (int i = 1; i <= 5; ++i) before[i] = links[i]->velocity();
    root->SendMessage(WorldWords::ChainBreakMessage);
    Step();
    EXPECT_FALSE(links[5]) << "the fixed end breaks, though it hangs from no joint";
    EXPECT_EQ(CountLive(chain->Bodies), 0u);

    // Link4 hung from the broken link: it drops and spins.
    const float keep = 1.0f - 0.2f * engine::Time::fixedDeltaTime();
    EXPECT_FALSE(links[4]->GetComponent<engine::ConfigurableJoint>());
    // Link4 was weakened to mass 1.5, so the downward impulse of 10 gives it about 6.67 units per
    // second.
    EXPECT_NEAR(links[4]->velocity().y * links[4]->mass(), -10.0f * keep, 0.05f);
    // No keep here, since weakening sets the angular drag to 0. The absolute value leaves the
    // direction of the spin open.
    EXPECT_NEAR(std::abs(links[4]->angularVelocity().z * links[4]->inertiaTensor().z), 0.6f, 0.01f);
    // The others go limp and sway to the right by 0.3 sin(36 k degrees) times a draw in [0, 2].
    bool swayed = false;
    for (int k = 0; k < 3; ++k) {
        const auto& link = links[k + 1];
        const engine::JointDrive drive = link->GetComponent<engine::ConfigurableJoint>()->angularYZDrive();
        EXPECT_EQ(drive.positionSpring, 0.0f);
        EXPECT_EQ(drive.positionDamper, 0.0f);
        EXPECT_EQ(drive.maximumForce, 100.0f);
        // Solves after = (before + impulse / mass) * keep for the impulse.
        const float impulse = (link->velocity().x - before[k + 1].x * keep) * link->mass() / keep;
        EXPECT_GE(impulse, -1e-5f) << k;
        // The largest draw doubles 0.3, so the limits are 0 for k = 0, about 0.353 for k = 1 and
        // about 0.571 for k = 2.
        EXPECT_LE(impulse, 0.6f * std::sin(36.0f * kDegrees * static_cast<float>(k)) + 1e-5f) << k;
        // A single draw may be close to zero, so only one of the links has to show a clear sway.
        swayed = swayed || impulse > 1e-3f;
        EXPECT_NEAR(link->velocity().y, before[k + 1].y * keep, 1e-4f);
    }
    EXPECT_TRUE(swayed);
    EXPECT_NEAR(links[1]->velocity().x, before[1].x * keep, 1e-5f) << "the first freed link gets sin 0";

    // The two waits bracket the ten seconds that freed links live: all four are there shortly
    // before and gone shortly after.
    StepSeconds(9.9);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(links[i]) << i;
    StepSeconds(0.2);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(links[i]) << i;
}

TEST_F(WeakeningChainTest, TheLinkAboveABreakIsPushedAwayAndWeakenedUpToTheAnchor) {
    Chain(4);
    Weight();
    Settle();
    EXPECT_FLOAT_EQ(links[3]->mass(), 1.0f) << "not weakened while holding";
    chain->Break(links[2]->gameObject());
    Step();
    // Link3 goes from 1 to 1.25 and Link4 to 1.5: the release ends the holding, so the links left
    // on the anchor are weakened now.
    EXPECT_FLOAT_EQ(links[3]->mass(), 0.5f * 2.5f);
    EXPECT_FLOAT_EQ(links[4]->mass(), 0.5f * 3.0f);
    EXPECT_FLOAT_EQ(links[4]->drag(), 0.2f);
    // Straight up by BreakPushImpulse (the side knocks of the weakening are sideways).
    EXPECT_NEAR(links[3]->velocity().y * links[3]->mass(), 2.0f, 0.02f);
    EXPECT_EQ(CountLive(chain->Bodies), 2u);
}

// The two ways in which the released object can stop falling: it comes to rest, or it is
// destroyed.
struct HeldCase {
    const char* name;
    bool destroyWeight;
};

// Adds the case parameter to the chain fixture, so the same test body runs for both endings.
class WeakeningChainHeldTest : public WeakeningChainTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(WeakeningChainHeldTest, TheHingeGoesOnceTheReleasedObjectStopsFallingAndTheFreedLinksTenSecondsLater) {
    Chain(3);
    auto weight = Weight();
    Settle();
    chain->Break(links[2]->gameObject());
    Step();
    EXPECT_FALSE(chain->HeldObject) << "released once";
    EXPECT_FLOAT_EQ(weight->mass(), 5.0f);
    EXPECT_FLOAT_EQ(weight->drag(), 0.7f) << "ReleaseDrag -1 keeps the drag";
    EXPECT_FLOAT_EQ(weight->angularDrag(), 0.3f);

    // Falling fast, hinged to the freed free end.
    for (int i = 0; i < 50; ++i) {
        weight->set_velocity({0.0f, -5.0f, 0.0f});
        links[1]->set_velocity({0.0f, -5.0f, 0.0f});
        Step();
    }
    // The hinge sits on Link1, so destroying the weight does not take it along; only the chain's
    // own check removes it.
    const auto hinge = links[1]->GetComponent<engine::HingeJoint>();
    EXPECT_TRUE(hinge);
    if (GetParam().destroyWeight) {
        engine::Object::Destroy(weight->gameObject());
    } else {
        weight->set_velocity(Vector3::zero());
        links[1]->set_velocity(Vector3::zero());
    }
    // The hinge outlasts the stop by more than 0.1 s but is gone within 0.3 s.
    StepSeconds(0.1);
    EXPECT_TRUE(hinge);
    StepSeconds(0.2);
    EXPECT_FALSE(hinge);
    EXPECT_TRUE(links[1]);
    // The ten seconds run from the removal of the hinge, not from the break: Link1 is still there
    // 10.1 s after the stop and gone at 10.3 s.
    StepSeconds(9.8);
    EXPECT_TRUE(links[1]);
    StepSeconds(0.2);
    EXPECT_FALSE(links[1]);
    EXPECT_TRUE(Errors().empty());
}

// The last argument names the cases. GoogleTest requires these names to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Held, WeakeningChainHeldTest,
                         ::testing::Values(HeldCase{"Stopped", false}, HeldCase{"Destroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeakeningChainTest, OnlyTheStrikeCodeBreaksALinkWithTheHitEffect) {
    Chain(3);
    auto sparks = Make("Sparks");
    auto hitSparks = Make("HitSparks");
    chain->BreakEffect = sparks;
    chain->HitBreakEffect = hitSparks;
    Settle();
    const auto link = links[2]->GetComponent<ChainLink>();
    // An unhandled code returns 0 and leaves the link whole, which the step below confirms, as a
    // break would show by then.
    EXPECT_EQ(link->HandleMessage(engine::Box(), 0x400514), 0);
    EXPECT_EQ(link->HandleMessage(engine::Box(), 0x2001FA4), 0);
    Step();
    EXPECT_TRUE(links[2]);
    EXPECT_EQ(link->HandleMessage(engine::Box(), 0x4004B0), 0x400);
    Step();
    EXPECT_FALSE(links[2]);
    // Each count is the template plus one copy: a strike spawns the general effect as well as the
    // hit effect.
    EXPECT_EQ(CountNamed("Sparks"), 2);
    EXPECT_EQ(CountNamed("HitSparks"), 2);

    // By message, without the hit effect.
    StepSeconds(0.5);
    links[3]->gameObject()->SendMessage(WorldWords::LinkBreakMessage);
    Step();
    EXPECT_FALSE(links[3]);
    EXPECT_EQ(CountNamed("Sparks"), 3);
    EXPECT_EQ(CountNamed("HitSparks"), 2);
}

TEST_F(WeakeningChainTest, FarTheChainRestsDampedAndSilentNearItCreaksSwingsAndIsPulled) {
    auto camera = Make("Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->set_position({100.0f, 0.0f, 0.0f});
    Chain(3);
    chain->Radius = 10.0f;
    // Chain() turned the kick and the extra force off; both are needed here.
    chain->NearKickMax = 15.0f;
    chain->ExtraForce = {0.0f, -1.0f, 0.0f};
    auto weight = Weight();
    auto creak = Make("Creak", root)->AddComponent<engine::AudioSource>();
    Step(2);
    EXPECT_FALSE(creak->enabled());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(links[i]->drag(), 1.0f);
        EXPECT_FLOAT_EQ(links[i]->angularDrag(), 1.0f);
    }
    EXPECT_FLOAT_EQ(weight->drag(), 1.0f);
    // Exactly zero although ExtraForce is set: the pull does not act while the camera is far away.
    EXPECT_EQ(links[3]->velocity(), Vector3::zero());

    // Within the radius of 10 of the anchor at y 12 and of the links at 3, 6 and 9.
    camera->transform()->set_position({0.0f, 5.0f, 0.0f});
    StepSeconds(1.5);
    EXPECT_TRUE(creak->enabled());
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(links[i]->drag(), 0.0f);
    // The weight gets its own drag back, while the links go to 0.
    EXPECT_FLOAT_EQ(weight->drag(), 0.7f);
    EXPECT_LT(links[3]->velocity().y, -0.1f) << "ExtraForce pulls every link";
    // The kick is an impulse of at most 15, so with mass 3 the sideways speed stays within 5.
    EXPECT_LE(std::abs(weight->velocity().x) * weight->mass(), 15.0f);
    EXPECT_GT(std::abs(weight->velocity().x), 0.0f) << "the kick goes to the held object";
}

} // namespace
} // namespace skarvel
