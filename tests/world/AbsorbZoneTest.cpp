/*
 * Checks how a crate with an AbsorbZone treats bodies in its trigger and how it tracks its own
 * fall. For the roles, bodies wait far away and their contacts are delivered by hand through the
 * PhysicsEvents on the zone, with State set directly. For the fall, the crate really moves, and
 * the heights at which State changes are compared with the probe's distances. The last test covers
 * a component without a zone and one destroyed while its relay lives on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics/CollisionIgnore.h"
#include "core/physics/PhysicsEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/tags/TagListSource.h"
#include "tests/support/EngineTest.h"
#include "tests/world/HazardFixture.h"
#include "world/WorldWords.h"
#include "world/absorb/AbsorbZone.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;

using testing::CodeLog;

class AbsorbZoneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Makes a frame as long as a physics step, so game time and physics advance together in
        // Step().
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
    }
    /// A crate with its pivot at height y, its zone 1 above the pivot and 2 tall.
    Ref<AbsorbZone> Crate(float y) {
        auto crate = Make("Crate");
        crate->transform()->set_position({0.0f, y, 0.0f});
        // Zone can be set only after the component is added, and an AbsorbZone that starts without
        // one disables itself, so the crate stays inactive until it is wired.
        crate->SetActive(false);
        crate->AddComponent<engine::BoxCollider>()->set_size({2.0f, 2.0f, 2.0f});
        crate->AddComponent<Rigidbody>()->set_useGravity(false);
        auto zone = Make("Zone", crate);
        zone->transform()->set_localPosition({0.0f, 1.0f, 0.0f});
        auto trigger = zone->AddComponent<engine::BoxCollider>();
        trigger->set_size({1.5f, 2.0f, 1.5f});
        trigger->set_isTrigger(true);
        auto absorb = crate->AddComponent<AbsorbZone>();
        absorb->Zone = trigger;
        crate->SetActive(true);
        Step();
        return absorb;
    }
    /// A free body far from the crate, tagged when tag is given, with one child object.
    Ref<Rigidbody> Body(const char* tag) {
        auto object = Make(tag ? tag : "Prop");
        // At x = 20 the body does not overlap the crate at x = 0, so contacts reach the zone
        // through Stay() alone.
        object->transform()->set_position({20.0f, 0.0f, 0.0f});
        if (tag) object->AddComponent<TagListSource>()->Tags = {tag};
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<CodeLog>();
        Make("Decoration", object);
        auto body = object->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        return body;
    }
    static void Stay(const Ref<AbsorbZone>& absorb, const Ref<Rigidbody>& body) {
        // The fixture adds no PhysicsEvents itself: it must already be on the zone's object once
        // Crate() has stepped.
        absorb->Zone->GetComponent<PhysicsEvents>()->OnTriggerStay(body->GetComponent<engine::Collider>());
    }
};

TEST_F(AbsorbZoneTest, EachRoleIsHitPassedOrAbsorbedInItsOwnStates) {
    const auto absorb = Crate(10.0f);
    ASSERT_TRUE(absorb->Shell);
    EXPECT_FALSE(absorb->Shell->isTrigger());
    struct Case {
        const char* tag;
        int32_t state;
        bool hit;
        bool passesShell;
        bool absorbed;
    };
    using W = AbsorbZone;
    // Rows differ by state as well as tag: a player is hit and let through the shell while
    // landing, but neither while falling or landed, and an untagged body is absorbed in a fall yet
    // ignored at rest.
    for (const Case& c : {Case{WorldWords::CreatureTag, W::kFalling, true, false, false},
                          Case{WorldWords::CreatureTag, W::kLanded, true, false, false},
                          Case{WorldWords::LandingHitTag, W::kFalling, false, false, false},
                          Case{WorldWords::LandingHitTag, W::kLanding, true, false, false},
                          Case{WorldWords::PlayerTag, W::kFalling, false, false, false},
                          Case{WorldWords::PlayerTag, W::kLanding, true, true, false},
                          Case{WorldWords::PlayerTag, W::kLanded, false, false, false},
                          Case{WorldWords::PassThroughTag, W::kLanding, false, true, false},
                          Case{WorldWords::LinkTag, W::kLanding, false, false, false},
                          Case{nullptr, W::kResting, false, false, false},
                          Case{nullptr, W::kFalling, false, false, true}}) {
        const std::string what = std::string(c.tag ? c.tag : "prop") + " in state " + std::to_string(c.state);
        const auto body = Body(c.tag);
        // Set right before the contact with no Step between, so fall tracking cannot overwrite it.
        absorb->State = c.state;
        Stay(absorb, body);
        EXPECT_EQ(!body->GetComponent<CodeLog>()->Codes.empty(), c.hit) << what;
        if (c.hit) {
            EXPECT_EQ(body->GetComponent<CodeLog>()->Codes[0], AbsorbZone::kCaptureCode) << what;
        }
        EXPECT_EQ(CollisionIgnore::IsIgnored(body, absorb->Shell), c.passesShell) << what;
        EXPECT_EQ(body->isKinematic(), c.absorbed) << what;
        EXPECT_EQ(body->transform()->parent() == absorb->transform(), c.absorbed) << what;
        if (c.absorbed) {
            EXPECT_EQ(body->transform()->position().x, 20.0f) << "keeps its world pose";
            // Undoing the kinematic flag makes a second absorption visible: it would turn the flag
            // on again.
            body->set_isKinematic(false);
            Stay(absorb, body);
            EXPECT_FALSE(body->isKinematic()) << "absorbed once";
            EXPECT_EQ(body->transform()->childCount(), 1) << "children go next frame";
            Step(2);
            EXPECT_EQ(body->transform()->childCount(), 0);
        }
        engine::Object::Destroy(body->gameObject());
        Step();
    }

    const auto player = Body(WorldWords::PlayerTag);
    absorb->State = AbsorbZone::kLanding;
    Stay(absorb, player);
    // Stops 0.1 s short of the pass time; the 0.2 s added later ends 0.1 s beyond it.
    StepSeconds(AbsorbZone::kPlayerPassTime - 0.1);
    EXPECT_TRUE(CollisionIgnore::IsIgnored(player, absorb->Shell));
    StepSeconds(0.2);
    EXPECT_FALSE(CollisionIgnore::IsIgnored(player, absorb->Shell)) << "the shell holds the player again";
}

TEST_F(AbsorbZoneTest, TheFallIsTrackedByItsSpeedAndAProbeForStaticGround) {
    const auto slow = Crate(30.0f);
    slow->GetComponent<Rigidbody>()->set_velocity({0.0f, -4.0f, 0.0f});
    Step(10);
    EXPECT_EQ(slow->State, AbsorbZone::kResting) << "slower than 5";
    engine::Object::Destroy(slow->gameObject());

    const auto absorb = Crate(10.0f);
    // Around the pivot the box spans -1 to 1 and the zone 0 to 2, together 3.
    EXPECT_FLOAT_EQ(absorb->Height, 3.0f);
    // Ground top at 5; above it a body's trigger that the probe must not take for ground.
    auto ground = Make("Ground");
    ground->transform()->set_position({0.0f, 4.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->set_size({10.0f, 1.0f, 4.0f});
    auto floating = Make("Floating");
    // Its top is at 8. Taken for ground, it would be within 3 of a pivot below 11, so landing
    // would begin near the start height of 10, not at 8.
    floating->transform()->set_position({0.0f, 7.5f, 0.0f});
    auto floatingCollider = floating->AddComponent<engine::BoxCollider>();
    floatingCollider->set_size({4.0f, 1.0f, 4.0f});
    floatingCollider->set_isTrigger(true);
    floating->AddComponent<Rigidbody>()->set_isKinematic(true);

    const auto body = absorb->GetComponent<Rigidbody>();
    body->set_velocity({0.0f, -10.0f, 0.0f});
    std::vector<float> changedAt;
    int32_t state = absorb->State;
    for (int frame = 0; frame < 40 && state != AbsorbZone::kLanded; ++frame) {
        // Renewed each frame so the speed stays at 10, above the threshold of 5, whatever the last
        // step did to it.
        body->set_velocity({0.0f, -10.0f, 0.0f});
        Step();
        if (absorb->State != state) changedAt.push_back(absorb->transform()->position().y);
        state = absorb->State;
    }
    ASSERT_EQ(changedAt.size(), 3u);
    EXPECT_GT(changedAt[0], 9.5f) << "falling at once";
    // Ground top 5 plus 3 gives 8, and 5 plus 0.6 x 3 gives 6.8; the tolerance allows for the
    // distance covered in a frame.
    EXPECT_NEAR(changedAt[1], 8.0f, 0.21f) << "ground within the height of 3";
    EXPECT_NEAR(changedAt[2], 6.8f, 0.21f) << "ground closer than 0.6 x 3";
}

TEST_F(AbsorbZoneTest, AMissingZoneDisablesAndADestroyedZoneIsNeverCalled) {
    auto bare = Make("Bare")->AddComponent<AbsorbZone>();
    Step();
    EXPECT_FALSE(bare->enabled());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("Bare"), std::string::npos);

    const auto absorb = Crate(10.0f);
    // Fetched first, because Destroy takes the component but leaves the crate, its zone and the
    // relay.
    const auto relay = absorb->Zone->GetComponent<PhysicsEvents>();
    const auto creature = Body(WorldWords::CreatureTag);
    // A creature is hit in this state, so an empty code list shows that the handler is gone.
    absorb->State = AbsorbZone::kFalling;
    engine::Object::Destroy(absorb);
    Step();
    relay->OnTriggerStay(creature->GetComponent<engine::Collider>());
    EXPECT_TRUE(creature->GetComponent<CodeLog>()->Codes.empty());
}

} // namespace
} // namespace skarvel
