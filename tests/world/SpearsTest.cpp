/*
 * Checks spears from launch to rest, and a separate component that fixes a body to the floor it
 * touches. An ejector fires one spear per spawn point. In flight a spear sends an interaction code
 * to what it hits, and on sticking it loses its flight component while the object stays on as a
 * child of the surface. Spears of a volley share one hit set, so a body gets the code once. Apart
 * from the ejector and joint tests, spears are launched by hand at placed walls and bodies, and
 * codes, velocities and parents are read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "framework/messages/InteractionCode.h"
#include "tests/world/HazardFixture.h"
#include "world/WorldWords.h"
#include "world/spears/Ejector.h"
#include "world/spears/StickingBody.h"
#include "world/spears/StickyJoint.h"

namespace skarvel {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;
using Codes = std::vector<int32_t>;

// The code a hit sends, as the plain integer that the receivers log.
constexpr int32_t kKill = static_cast<int32_t>(InteractionCode::Fall);

class SpearsTest : public testing::HazardTest {
protected:
    /// A spear flying from position, armed at once unless armingDistance says otherwise.
    Ref<StickingBody> Spear(const Vector3& position, const Vector3& velocity, int32_t side = 0,
                            std::shared_ptr<StickingBody::BodySet> hits = {}, float armingDistance = -1.0f) {
        auto object = Make("Spear");
        object->transform()->set_position(position);
        auto spear = object->AddComponent<StickingBody>();
        // With a negative distance, a spear that has not moved yet has already flown far enough.
        spear->ArmingDistance = armingDistance;
        // Without a set from the caller the spear gets one of its own and shares its hits with no
        // other.
        spear->Launch(hits ? hits : std::make_shared<StickingBody::BodySet>(), side, velocity);
        return spear;
    }
    /// A static box with the tags.
    Ref<engine::BoxCollider> Wall(const std::string& name, const std::vector<std::string>& tags, const Vector3& centre,
                                  const Vector3& size) {
        auto object = Make(name);
        object->transform()->set_position(centre);
        if (!tags.empty()) object->AddComponent<TagListSource>()->Tags = tags;
        auto box = object->AddComponent<engine::BoxCollider>();
        box->set_size(size);
        return box;
    }
};

TEST_F(SpearsTest, AVolleyFiresInOrderOfXWithTheOuterSidesMarked) {
    auto prefab = Make("SpearPrefab");
    prefab->AddComponent<StickingBody>();
    struct Case {
        std::vector<float> xs;
        std::vector<int32_t> sides;
    };
    // Sides are listed by rising x, not in the order of the points: sorted to -2, 0, 1, 3, 5, the
    // first spear is marked -1 and the last 1. A lone spear is both first and last and gets -1.
    const std::vector<Case> cases = {{{3.0f, -2.0f, 0.0f, 5.0f, 1.0f}, {-1, 0, 0, 0, 1}}, {{4.0f}, {-1}}};
    float y = 0.0f;
    for (const auto& c : cases) {
        y += 50.0f;
        auto ejector = Make("Ejector")->AddComponent<Ejector>();
        ejector->Prefab = prefab;
        std::vector<Ref<engine::Transform>> points;
        for (float x : c.xs) {
            auto point = Make("Point")->transform();
            point->set_position({x, y, 0.0f});
            // Each point is turned by a different angle, 50 degrees for x = 5, so a spear fired
            // from the wrong point would show in its direction.
            point->set_rotation(Quaternion::Euler(0.0f, 0.0f, x * 10.0f));
            points.push_back(point);
        }
        ejector->SpawnPoints = points;
        // An empty slot among the points must neither fire a spear nor upset the choice of the
        // outer two.
        ejector->SpawnPoints.insert(ejector->SpawnPoints.begin() + 1, Ref<engine::Transform>());

        Step();
        // The one found is the prefab, which is itself an object in the scene.
        EXPECT_EQ(engine::Object::FindObjectsOfType<StickingBody>().size(), 1u) << "nothing before the delay";
        StepSeconds(0.1);
        Step();
        std::vector<Ref<StickingBody>> spears;
        for (const auto& spear : engine::Object::FindObjectsOfType<StickingBody>())
            if (spear->gameObject() != prefab) spears.push_back(spear);
        ASSERT_EQ(spears.size(), c.xs.size());
        // The order of the search result is not relied on; sorting by start position lines the
        // spears up with the expected sides.
        std::sort(spears.begin(), spears.end(),
                  [](const auto& a, const auto& b) { return a->StartPosition.x < b->StartPosition.x; });
        std::vector<float> sorted = c.xs;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 0; i < spears.size(); ++i) {
            const auto& spear = spears[i];
            EXPECT_EQ(spear->Side, c.sides[i]) << i;
            EXPECT_FLOAT_EQ(spear->StartPosition.x, sorted[i]);
            // The speed may lie anywhere within 10 of 100, so only its range can be checked.
            EXPECT_GE(spear->Speed, 90.0f);
            EXPECT_LE(spear->Speed, 110.0f);
            const Vector3 along = Quaternion::Euler(0.0f, 0.0f, sorted[i] * 10.0f) * Vector3::up();
            EXPECT_LT(Vector3::Distance(spear->Velocity.normalized(), along), 1e-4f) << "along the point's up";
            EXPECT_LT(Vector3::Distance(spear->transform()->up(), along), 1e-4f) << "turned along its flight";
            EXPECT_TRUE(spear->HitSet == spears[0]->HitSet) << "one hit set per volley";
        }
        for (const auto& point : points) EXPECT_FALSE(point) << "spawn points go";
        StepSeconds(5.0);
        EXPECT_FALSE(ejector);
        // The spears have to go before the next case, which expects to find the prefab alone
        // before its own volley.
        for (const auto& spear : spears) engine::Object::Destroy(spear->gameObject());
        Step();
    }
}

TEST_F(SpearsTest, ASpearSticksIntoTheNearerSurfacePastTheHitKeepingItsWorldPose) {
    struct Case {
        const char* tag;
        float min, max;
    };
    // The range is how far past the point of impact the spear comes to rest. The last two tags let
    // it sink deeper than a plain stick surface.
    const std::vector<Case> cases = {{WorldWords::StickSurfaceTag, 0.8f, 1.5f},
                                     {WorldWords::HoldFastTag, 1.2f, 2.0f},
                                     {WorldWords::DeepStickTag, 1.2f, 2.0f}};
    float x = 0.0f;
    for (const auto& c : cases) {
        x += 20.0f;
        // Scaled, so keeping the world pose shows in the spear's local scale.
        auto nearer = Wall("Near", {c.tag}, {x, 0.5f, 0.0f}, {1.0f, 0.1f, 1.0f});
        nearer->transform()->set_localScale({2.0f, 2.0f, 2.0f});
        // The underside of this wall is at 1.1, further along the same path, so the parent shows
        // which of the two was chosen.
        Wall("Far", {WorldWords::StickSurfaceTag}, {x, 1.2f, 0.0f}, {2.0f, 0.2f, 2.0f});
        auto spear = Spear({x, 0.0f, 0.0f}, {0.0f, 100.0f, 0.0f});
        auto object = spear->gameObject();
        Step();
        // Only the component is gone; the object lives on, which is why it was fetched before the
        // step.
        EXPECT_FALSE(spear) << c.tag << ": the flight ends";
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->transform()->parent() == nearer->transform()) << c.tag;
        // The near wall is 0.1 high, scaled by 2 and centred at 0.5, so the spear meets its
        // underside at 0.5 - 0.1 = 0.4.
        const float past = object->transform()->position().y - 0.4f;
        EXPECT_GE(past, c.min) << c.tag;
        EXPECT_LE(past, c.max) << c.tag;
        EXPECT_NEAR(object->transform()->position().x, x, 1e-4f);
        // Under a parent scaled by 2, a world scale of 1 needs a local scale of 0.5.
        EXPECT_NEAR(object->transform()->localScale().y, 0.5f, 1e-4f) << "the world pose is kept";
        const float roll = Vector3::Angle(object->transform()->up(), Vector3::up());
        // The limit is 3 degrees, with a little room for rounding.
        EXPECT_LE(roll, 3.01f) << "wobble within StickWobble";
        const Vector3 stuck = object->transform()->position();
        Step(3);
        EXPECT_EQ(object->transform()->position(), stuck);
    }

    // Within its first 2 units a spear neither sticks nor hits.
    auto wall = Wall("Close", {WorldWords::StickSurfaceTag}, {0.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    auto creature = Tagged("Creature", {WorldWords::CreatureTag}, {0.0f, 0.5f, 0.0f});
    // The creature at 0.5 and the wall from 0.9 to 1.1 both lie within the arming distance of 2.
    auto spear = Spear({0.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, 0, {}, 2.0f);
    Step(2);
    EXPECT_TRUE(spear);
    EXPECT_TRUE(CodesOf(creature).empty());
    EXPECT_GT(spear->transform()->position().y, 1.5f) << "passed the close wall";
    EXPECT_FALSE(spear->transform()->parent());
}

TEST_F(SpearsTest, ShaftHitsSendTheCodeOncePerVolleyAndPushByKind) {
    struct Case {
        const char* what;
        std::vector<std::string> tags;
        bool hinged;
        float push;
    };
    // The push is the part of the spear's velocity that the body takes over. The light-push tag
    // decides over the hinge, as that body has both. The last three kinds get the code but no
    // push.
    const std::vector<Case> cases = {
        {"loose", {}, false, 0.8f},
        {"hinged", {}, true, 0.2f},
        {"light push", {WorldWords::LightPushTag}, true, 0.1f},
        {"creature", {WorldWords::CreatureTag}, false, 0.0f},
        {"pass-through", {WorldWords::PassThroughTag}, false, 0.0f},
        {"link", {WorldWords::LinkTag}, false, 0.0f},
    };
    const Vector3 velocity(0.0f, 10.0f, 0.0f);
    float x = 0.0f;
    for (const auto& c : cases) {
        x += 10.0f;
        auto body = Tagged(c.what, c.tags, {x, 0.0f, 0.0f});
        // Hinged to a creature below it, which the spear does not push: the two share the push.
        if (c.hinged) {
            auto anchor = Tagged("Anchor", {WorldWords::CreatureTag}, {x, -0.6f, 0.0f});
            body->gameObject()->AddComponent<engine::HingeJoint>()->set_connectedBody(anchor);
        }
        // Shared by both spears, so the second finds the body already listed and adds neither a
        // code nor a push.
        auto hits = std::make_shared<StickingBody::BodySet>();
        auto first = Spear({x, 1.0f, 0.0f}, velocity, 0, hits);
        auto second = Spear({x, 1.2f, 0.0f}, velocity, 0, hits);
        Step();
        EXPECT_EQ(CodesOf(body), Codes{kKill}) << c.what << ": once for the volley";
        // A further step lets the joint spread the push before the velocity is read.
        Step();
        // A loose body ends at 10 * 0.8 = 8. A hinged one takes 10 * 0.2 = 2 and drags its anchor
        // along, which leaves 1 for each.
        const float share = c.hinged ? 0.5f : 1.0f;
        EXPECT_LT(Vector3::Distance(body->velocity(), velocity * (c.push * share)), 0.05f) << c.what;
        engine::Object::Destroy(first->gameObject());
        engine::Object::Destroy(second->gameObject());
    }
}

TEST_F(SpearsTest, ThePlayerBehindAStickSurfaceIsSparedAndOneTestPointInViewIsHit) {
    struct Case {
        const char* what;
        float wallX, wallWidth;
        bool hit;
    };
    // The second wall spans x from -1.2 to 0.2, so it covers the middle and the left but leaves
    // the right open. One open point is enough for a hit. The first wall spans -2 to 2 and hides
    // all three.
    const std::vector<Case> cases = {{"all three points blocked", 0.0f, 4.0f, false},
                                     {"the right point in view", -0.5f, 1.4f, true},
                                     {"no wall", 100.0f, 1.0f, true}};
    float z = 0.0f;
    for (const auto& c : cases) {
        z += 10.0f;
        Wall("Cover", {WorldWords::StickSurfaceTag}, {c.wallX, 5.0f, z}, {c.wallWidth, 0.2f, 1.0f});
        auto player = Crate("Player", {0.0f, 10.0f, z});
        player->set_useGravity(false);
        player->gameObject()->AddComponent<TagListSource>()->Tags = {WorldWords::PlayerTag};
        player->gameObject()->AddComponent<testing::CodeLog>();
        auto spear = Spear({0.0f, 0.0f, z}, {0.0f, 50.0f, 0.0f});
        Step();
        // The hit is handed over directly, so the outcome rests on the view test and not on
        // whether the flight got this far.
        spear->HandleHit(player->gameObject(), player->GetComponent<engine::Collider>(), player, {0.0f, 9.5f, z});
        EXPECT_EQ(CodesOf(player), c.hit ? Codes{kKill} : Codes{}) << c.what;
        // A hit player leaves at 10 upwards from a spear flying at 50; a spared one stays at rest.
        EXPECT_EQ(player->velocity(), c.hit ? Vector3(0.0f, 10.0f, 0.0f) : Vector3::zero()) << c.what;
        engine::Object::Destroy(spear->gameObject());
    }

    // A player without a body of its own still gets the code.
    auto shell = Make("Shell");
    shell->AddComponent<TagListSource>()->Tags = {WorldWords::PlayerTag};
    shell->AddComponent<testing::CodeLog>();
    auto collider = shell->AddComponent<engine::BoxCollider>();
    auto spear = Spear({0.0f, -5.0f, 0.0f}, {0.0f, 50.0f, 0.0f});
    Step();
    // The empty reference says that the collider has no body: the code goes to the object, and
    // there is nothing to push.
    spear->HandleHit(shell, collider, {}, Vector3::zero());
    EXPECT_EQ(shell->GetComponent<testing::CodeLog>()->Codes, Codes{kKill});
}

TEST_F(SpearsTest, OuterSpearsSpareBodiesOnTheirOuterSideUntilTheTipCrossesThem) {
    struct Case {
        int32_t side;
        float beside;
    };
    for (const Case c : {Case{-1, -1.0f}, Case{1, 1.0f}}) {
        // The two cases lie at z = -10 and z = 10, too far apart to touch each other's bodies.
        const float z = 10.0f * static_cast<float>(c.side);
        auto outer = Tagged("Outer", {WorldWords::CreatureTag}, {c.beside, -0.5f, z});
        auto inner = Tagged("Inner", {WorldWords::CreatureTag}, {-c.beside, -0.5f, z});
        auto spear = Spear({0.0f, 0.0f, z}, {0.0f, 10.0f, 0.0f}, c.side);
        // Wide enough for the shaft to reach both bodies, which are 1 unit to either side.
        spear->ShaftReach = 1.0f;
        Step();
        EXPECT_EQ(CodesOf(inner), Codes{kKill}) << c.side;
        EXPECT_TRUE(CodesOf(outer).empty()) << c.side << ": spared beside";
        // Being noted here does not count as a hit, so the same body can still get the code later.
        EXPECT_TRUE(spear->SideSet->Contains(outer->gameObject()));

        // Later its tip's ray crosses it.
        const float tip = spear->transform()->position().y;
        // The spear has moved during the step, so the body is placed from its current height, 0.35
        // ahead and straight in its path.
        outer->transform()->set_position({0.0f, tip + 0.35f, z});
        Step();
        EXPECT_EQ(CodesOf(outer), Codes{kKill}) << c.side;
        engine::Object::Destroy(spear->gameObject());
    }
}

TEST_F(SpearsTest, AStickyJointFixesOnlyOnStaticTaggedFloorsWhileNotRising) {
    struct Case {
        const char* what;
        std::vector<std::string> tags;
        bool floorTrigger, floorMoves, rising, kinematic;
        bool sticks;
    };
    // The first case meets every condition and each later one breaks a single condition, so a
    // failure points to one rule.
    const std::vector<Case> cases = {
        {"static tagged floor", {WorldWords::StickSurfaceTag}, false, false, false, false, true},
        {"untagged floor", {}, false, false, false, false, false},
        {"no-stick floor", {WorldWords::StickSurfaceTag, WorldWords::NoStickTag}, false, false, false, false, false},
        {"trigger floor", {WorldWords::StickSurfaceTag}, true, false, false, false, false},
        {"moving floor", {WorldWords::StickSurfaceTag}, false, true, false, false, false},
        {"rising", {WorldWords::StickSurfaceTag}, false, false, true, false, false},
        {"kinematic", {WorldWords::StickSurfaceTag}, false, false, false, true, false},
    };
    float x = 0.0f;
    for (const auto& c : cases) {
        x += 10.0f;
        auto floor = Wall("Floor", c.tags, {x, -5.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
        floor->set_isTrigger(c.floorTrigger);
        // A floor with a body counts as moving even when it is kinematic and at rest.
        if (c.floorMoves) floor->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
        auto body = Tagged(c.what, {}, {x, 0.0f, 0.0f});
        body->set_velocity({0.0f, c.rising ? 1.0f : -1.0f, 0.0f});
        body->set_isKinematic(c.kinematic);
        auto sticky = body->gameObject()->AddComponent<StickyJoint>();
        // Called by hand, as the floor lies 5 units below the body and the two never touch.
        sticky->OnTriggerEnter(floor);
        const auto joint = body->GetComponent<engine::FixedJoint>();
        EXPECT_EQ(static_cast<bool>(joint), c.sticks) << c.what;
        EXPECT_EQ(sticky->enabled(), !c.sticks) << c.what;
        if (!c.sticks) continue;
        // With no connected body the joint holds to the world, which is enough because the floor
        // has to be static.
        EXPECT_FALSE(joint->connectedBody());
        EXPECT_FALSE(joint->enablePreprocessing());
        // Sticking has disabled the component, but a direct call still runs the callback, so this
        // shows that a second touch adds no second joint.
        sticky->OnTriggerEnter(floor);
        EXPECT_EQ(body->GetComponents<engine::FixedJoint>().size(), 1u) << "sticks once";
        // Unstick takes the joint away and Rearm makes the component ready for another floor. The
        // step lets the removal take effect before the joints are counted.
        sticky->Unstick();
        sticky->Rearm();
        Step();
        EXPECT_TRUE(body->GetComponents<engine::Joint>().empty());
        EXPECT_TRUE(sticky->enabled());
    }
}

} // namespace
} // namespace skarvel
