/*
 * Drives a physics object's collision handling by hand and checks which impact codes the other
 * object receives, when the collision hook is called, and how hits count down to a break. A test
 * sets the object's velocity, then passes in a contact built with a matching relative velocity, so
 * the result does not depend on the simulation. The target records the codes, and its answer helps
 * decide whether a hit counts. Only the break test runs a frame, to let the destroy take effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/objects/ObjectNames.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/Registration.h"
#include "framework/particles/ParticleEmitter.h"
#include "framework/physics/SurfaceTypes.h"
#include "framework/tags/Tags.h"
#include "tests/framework/physics/PhysicsObjectFixture.h"

namespace skarvel::testing {
namespace {

/// Hears the broadcast before a destroy.
class BreakListener : public engine::MonoBehaviour {
public:
    int heard = 0;
    void Notified() { ++heard; }
};

} // namespace
} // namespace skarvel::testing

// Ties the destroy message's name to Notified, which is how a broadcast by name reaches the
// listener. Without this entry heard would stay at 0.
ENGINE_REGISTRATION {
    using skarvel::testing::BreakListener;
    engine::Registration::Class<BreakListener>("tests.BreakListener")
        .Base<engine::MonoBehaviour>()
        .Method(skarvel::ObjectNames::kDestroyMessage, &BreakListener::Notified);
}

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

// The tests compare these codes as received, so they must differ for a table entry to be
// recognised by its code.
constexpr int32_t kC0 = 0x200064;
constexpr int32_t kC1 = 0x4004B0;
constexpr int32_t kC2 = 0x2001FA4;

class PhysicsObjectImpactTest : public PhysicsObjectFixture {
protected:
    /// The codes a fresh target receives from one contact at the speed (object and contact alike).
    std::vector<int32_t> Hit(const Ref<PhysicsObject>& prop, float speed, const char* tag = nullptr) {
        // A new target for each call keeps the codes of one hit apart from those of the hit
        // before.
        auto target = Target("Target", tag);
        // The object's own speed has to be set along with the contact's, because a slow object
        // sends nothing however fast the contact is.
        prop->Velocity = Vector3(speed, 0.0f, 0.0f);
        prop->OnCollisionEnter(Contact(target, Vector3(-speed, 0.0f, 0.0f), Vector3::right()));
        return target->codes;
    }
};

TEST_F(PhysicsObjectImpactTest, TheEntryIsTheFirstAboveTheSpeedElseTheLast) {
    auto prop = Prop("Crate");
    prop->Impacts = {{2.0f, kC0}, {5.0f, kC1}, {9.0f, kC2}};
    struct Case {
        float speed;
        std::vector<int32_t> sent;
    };
    // Speed 1 sends nothing although 2 is above it. Speed 3 takes the entry at 5, speed 6 the
    // entry at 9, and speed 12 is above them all and falls back to the last. So kC0 is not sent by
    // any of these cases.
    for (const Case& c : std::vector<Case>{{1.0f, {}}, {3.0f, {kC1}}, {6.0f, {kC2}}, {12.0f, {kC2}}})
        EXPECT_EQ(Hit(prop, c.speed), c.sent) << "speed " << c.speed;

    // With a single entry, a speed of exactly 2 has no entry above it and takes the last one,
    // which is the same entry. This pins the lower limit as inclusive.
    prop->Impacts = {{2.0f, kC0}};
    EXPECT_EQ(Hit(prop, 2.0f), std::vector<int32_t>{kC0});
    EXPECT_EQ(Hit(prop, 30.0f), std::vector<int32_t>{kC0});
}

TEST_F(PhysicsObjectImpactTest, ASlowBodyOrAContactAwayFromThePlayerSendsNothing) {
    auto prop = Prop("Crate");
    prop->Impacts = {{0.5f, kC0}};
    auto target = Target("Wall");
    prop->Velocity = Vector3(0.9f, 0.0f, 0.0f);
    // The contact itself is fast, at 20. Its normal is at right angles to the velocity, but that
    // does not stop a code to an untagged target, as the hook test shows, so the object's speed of
    // 0.9 is what decides here.
    prop->OnCollisionEnter(Contact(target, Vector3(-20.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(target->codes.empty()) << "the body itself was slow";

    // Relative velocity along -x; the normal turned 60 or 70 degrees from it.
    for (float degrees : {60.0f, 70.0f}) {
        // The angle matters for a target tagged as the player. At 60 degrees the normal is about
        // (-0.5, 0.87, 0) and the code is sent; at 70 it is not. The 65 in the check below only
        // tells the two cases apart and is not the limit itself.
        auto player = Target("Player", Tags::Player);
        const float radians = degrees * engine::Mathf::Deg2Rad;
        prop->Velocity = Vector3(4.0f, 0.0f, 0.0f);
        prop->OnCollisionEnter(
            Contact(player, Vector3(-4.0f, 0.0f, 0.0f), Vector3(-std::cos(radians), std::sin(radians), 0.0f)));
        EXPECT_EQ(player->codes.size(), degrees < 65.0f ? 1u : 0u) << degrees << " degrees";
    }
}

TEST_F(PhysicsObjectImpactTest, TheHookHearsEveryCollisionButNoTrigger) {
    auto prop = Prop("Crate");
    std::vector<Ref<PhysicsObject>> heard;
    auto handler = PhysicsObject::CollidedEvent::HandlerType::FromFunction(
        [&heard](const Ref<PhysicsObject>& object, const engine::Collision&) { heard.push_back(object); });
    // The handler keeps a reference to the local vector, so it has to be removed before the test
    // returns. The checks in between are EXPECTs, which carry on after a failure, so the removal
    // is reached.
    SurfaceTypes::Collided() += handler;
    auto target = Target("Wall");
    // This first collision has no impact entries and no speed: the hook hears it but no code is
    // sent. The second one does both, which gives two calls and one code.
    prop->OnCollisionEnter(Contact(target, Vector3::zero()));
    prop->Impacts = {{1.0f, kC0}};
    prop->Velocity = Vector3(3.0f, 0.0f, 0.0f);
    prop->OnCollisionEnter(Contact(target, Vector3(-3.0f, 0.0f, 0.0f)));
    auto zone = Target("Zone");
    // The velocity of 3 and the entry at 1 are still in place from the collision above, so the
    // trigger has an impact to send.
    prop->OnTriggerEnter(zone->GetComponent<engine::Collider>());
    EXPECT_EQ(heard, (std::vector<Ref<PhysicsObject>>{prop, prop}));
    EXPECT_EQ(target->codes.size(), 1u);
    EXPECT_EQ(zone->codes.size(), 1u) << "a trigger sends the impact but does not reach the hook";
    SurfaceTypes::Collided() -= handler;
}

TEST_F(PhysicsObjectImpactTest, BreaksOnTheThirdQualifyingHitIntoThePrefab) {
    auto debris = Make("Debris");
    // Placed far from the prop, so that a copy found at the prop's position must have been moved
    // there.
    debris->transform()->set_position({0.0f, 50.0f, 0.0f});
    auto shard = Make("Shard");
    shard->transform()->SetParent(debris->transform());
    shard->AddComponent<engine::ParticleSystem>();
    auto emitter = shard->AddComponent<ParticleEmitter>();
    emitter->Velocity = {1.5f, 2.0f, 0.0f};
    emitter->AngularVelocity = 10.0f;
    auto prop = Prop("Vase", {3.0f, 1.0f, 0.0f});
    prop->Impacts = {{1.0f, kC0}};
    prop->BreakPrefab = debris;
    prop->HitsToBreak = 3;
    auto listener = prop->gameObject()->AddComponent<BreakListener>();
    auto hit = [&](int32_t answer, const char* tag = nullptr) {
        auto target = Target("Target", tag);
        target->answer = answer;
        prop->Velocity = Vector3(4.0f, 0.0f, 0.0f);
        prop->OnCollisionEnter(Contact(target, Vector3(-4.0f, 0.0f, 0.0f)));
    };
    // The count runs 3, 3, 2, 1, broken. The answer 1 does not count, while 0x400 and 0x20000 do.
    hit(1);
    EXPECT_EQ(prop->HitsToBreak, 3) << "an unanswered hit on a low surface does not count";
    hit(0x400);
    // MetalGround has the surface id 451, so the next hit just reaches the minimum and counts even
    // with the answer 0. The hit after it has no tag and counts through its answer.
    prop->MinBreakSurface = 451;
    hit(0, Tags::MetalGround);
    EXPECT_EQ(prop->HitsToBreak, 1);
    EXPECT_FALSE(prop->Broken);
    hit(0x20000);
    EXPECT_TRUE(prop->Broken);
    EXPECT_EQ(listener->heard, 1) << "the broadcast before the destroy";
    // Broken and the broadcast are already visible inside the collision call, but the object goes
    // away only in the next step. The listener sits on that object and so is read before it.
    Step();
    EXPECT_FALSE(prop) << "destroyed";
    int copies = 0;
    for (const auto& object : engine::Object::FindObjectsOfType<engine::Transform>()) {
        // Skips the prefab itself and every name that does not begin with Debris, which also
        // leaves out the Shard children.
        if (object->gameObject() == debris || object->name().rfind("Debris", 0) != 0) continue;
        ++copies;
        EXPECT_EQ(object->position(), Vector3(3.0f, 1.0f, 0.0f));
        auto copied = object->GetComponentInChildren<ParticleEmitter>();
        // An ASSERT, because the lines below use the emitter. The velocity x of 4 turns 1.5 into 6
        // and the angular velocity 10 into 40, while y stays at 2.
        ASSERT_TRUE(copied);
        EXPECT_EQ(copied->Velocity, Vector3(6.0f, 2.0f, 0.0f)) << "x scaled by the object's velocity x";
        EXPECT_EQ(copied->AngularVelocity, 40.0f);
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(emitter->Velocity.x, 1.5f) << "the prefab keeps its own";
}

TEST_F(PhysicsObjectImpactTest, NoCountdownWithoutAPrefabOrFromZero) {
    auto prop = Prop("Crate");
    prop->Impacts = {{1.0f, kC0}};
    prop->HitsToBreak = 2;
    auto target = Target("Wall");
    // This answer counts as a hit in the break test, so the missing prefab is what keeps the count
    // at 2.
    target->answer = 0x400;
    prop->Velocity = Vector3(4.0f, 0.0f, 0.0f);
    prop->OnCollisionEnter(Contact(target, Vector3(-4.0f, 0.0f, 0.0f)));
    EXPECT_EQ(prop->HitsToBreak, 2) << "no prefab";

    prop->BreakPrefab = Make("Debris");
    // Zero means the object does not break: three hits that would otherwise count neither break it
    // nor take the count below zero. The velocity of 4 is still set from above.
    prop->HitsToBreak = 0;
    for (int i = 0; i < 3; ++i) {
        auto fresh = Target("Wall");
        fresh->answer = 0x400;
        prop->OnCollisionEnter(Contact(fresh, Vector3(-4.0f, 0.0f, 0.0f)));
    }
    EXPECT_FALSE(prop->Broken);
    EXPECT_EQ(prop->HitsToBreak, 0);
}

} // namespace
} // namespace skarvel::testing
