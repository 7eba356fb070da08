/*
 * Checks small scene components one at a time, from movers and force zones to spawners and layer
 * switchers. Tests build their objects by hand, set public fields, then drive the component by
 * stepping frames, calling trigger callbacks directly or sending messages by name. The results are
 * read back as positions, velocities, layers or live references. Bodies from the fixture have no
 * gravity, so their motion comes from the component or the test.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/particles/ParticleEmitter.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/support/EngineTest.h"
#include "world/props/ForceZone.h"
#include "world/props/JointBreakWatcher.h"
#include "world/props/LinearMover.h"
#include "world/props/PositionFollower.h"
#include "world/props/RotationSetter.h"
#include "world/props/SpeedLayerSwitcher.h"
#include "world/props/TouchSpawner.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

class SmallPropsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With frame and physics step equally long, neither clock runs ahead of the other, and the
        // expected numbers hold for both.
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
    }
    Ref<Rigidbody> Body(const std::string& name, const Vector3& position, const char* tag = nullptr) {
        auto object = Make(name);
        object->transform()->set_position(position);
        object->AddComponent<engine::BoxCollider>();
        if (tag) object->AddComponent<TagListSource>()->Tags = {tag};
        auto body = object->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        return body;
    }
};

TEST_F(SmallPropsTest, ALinearMoverRisesStopsAndFallsBack) {
    auto mover = Make("Lift")->AddComponent<LinearMover>();
    mover->Direction = Vector3::up();
    mover->Speed = 10.0f;
    mover->Deceleration = 10.0f;
    StepSeconds(1.0);
    // After 1 second: 10 * 1 - 10 * 1 / 2 = 5 units up, with the speed down from 10 to 0. The
    // tolerance allows for motion added up in steps.
    EXPECT_NEAR(mover->transform()->position().y, 5.0f, 0.2f);
    EXPECT_NEAR(mover->Speed, 0.0f, 0.2f);
    StepSeconds(2.0);
    // After 3 seconds in all: 10 * 3 - 10 * 9 / 2 = -15 units, at a speed of 10 - 30 = -20. The
    // deceleration carries on through zero and turns the rise into a fall.
    EXPECT_LT(mover->transform()->position().y, -10.0f) << "the speed is not bounded";
    EXPECT_LT(mover->Speed, -19.0f);
}

TEST_F(SmallPropsTest, AJointWatcherDropsJointsWhoseBodyIsGone) {
    auto anchor = Body("Anchor", Vector3::zero());
    auto swing = Body("Swing", {1.0f, 0.0f, 0.0f});
    auto held = swing->gameObject()->AddComponent<engine::FixedJoint>();
    held->set_connectedBody(anchor);
    auto toWorld = swing->gameObject()->AddComponent<engine::FixedJoint>();
    auto watcher = swing->gameObject()->AddComponent<JointBreakWatcher>();
    Step(2);
    // A joint to the world has no connected body, so the watcher cannot tell it from one whose
    // body has gone.
    EXPECT_FALSE(toWorld) << "a joint held to the world goes on the first frame";
    EXPECT_TRUE(held);
    // The anchor is only deactivated, not destroyed; an inactive body counts as gone too.
    anchor->gameObject()->SetActive(false);
    Step(2);
    EXPECT_FALSE(held);
    EXPECT_TRUE(watcher->Joints.empty());

    auto bare = Make("Bare")->AddComponent<JointBreakWatcher>();
    Step();
    EXPECT_FALSE(bare->enabled()) << "nothing to watch";
}

TEST_F(SmallPropsTest, AForceZonePushesTaggedBodiesAwayFromItsCentre) {
    auto zone = Make("Wind")->AddComponent<ForceZone>();
    zone->Strength = 10.0f;
    auto left = Body("Left", {-1.0f, 0.0f, 0.0f}, Tags::Crate);
    // Exactly at the zone's centre, where the offset is 0 and has no sign of its own.
    auto right = Body("Right", {0.0f, 0.0f, 0.0f}, Tags::Crate);
    // The callback is called by hand for both bodies, and the step then lets physics turn the push
    // into velocity.
    auto push = [&] {
        for (const auto& body : {left, right}) zone->OnTriggerStay(body->GetComponent<engine::Collider>());
        Step();
    };
    push();
    EXPECT_EQ(left->velocity(), Vector3::zero()) << "an empty tag pushes nothing";
    zone->Tag = Tags::Crate;
    push();
    EXPECT_LT(left->velocity().x, 0.0f);
    EXPECT_GT(right->velocity().x, 0.0f) << "the sign of 0 counts as +1";
    EXPECT_FLOAT_EQ(left->velocity().y, 0.0f);
}

TEST_F(SmallPropsTest, ATouchSpawnerSpawnsOnceByDefaultElseUpToItsLimit) {
    // The prefab waits far from the spawn point, so the copy's position shows that it was moved
    // there.
    auto prefab = Make("Boulder");
    prefab->transform()->set_position({0.0f, 100.0f, 0.0f});
    auto point = Make("Point");
    point->transform()->set_position({3.0f, 4.0f, 0.0f});
    auto player = Body("Player", Vector3::zero(), Tags::Player)->GetComponent<engine::Collider>();
    auto stranger = Body("Stranger", Vector3::zero(), Tags::Crate)->GetComponent<engine::Collider>();
    auto spawner = [&] {
        auto made = Make("Spawner")->AddComponent<TouchSpawner>();
        made->Prefab = prefab;
        made->SpawnPoint = point;
        return made;
    };

    auto once = spawner();
    once->OnTriggerEnter(stranger);
    EXPECT_TRUE(once->Spawned.empty());
    once->OnTriggerEnter(player);
    // The list is read before the step, because the spawner is gone after it.
    ASSERT_EQ(once->Spawned.size(), 1u);
    EXPECT_EQ(once->Spawned[0]->transform()->position(), Vector3(3.0f, 4.0f, 0.0f));
    Step();
    EXPECT_FALSE(once) << "it removed itself";

    auto limited = spawner();
    limited->DestroySelf = false;
    limited->MaxSpawned = 2;
    auto touch = [&] {
        limited->OnTriggerEnter(player);
        Step();
        return limited->Spawned.size();
    };
    EXPECT_EQ(touch(), 1u);
    EXPECT_EQ(touch(), 2u);
    EXPECT_EQ(touch(), 2u) << "two live instances";
    // The list now holds one dead and one live entry. The next touch drops the dead one first,
    // which brings the count to 1, below the limit of 2, and leaves room for a spawn.
    engine::Object::Destroy(limited->Spawned[0]);
    Step();
    EXPECT_EQ(touch(), 2u) << "the destroyed one was dropped and a third spawned";
    // The survivor moved down to index 0, so index 1 is the new instance.
    EXPECT_NE(limited->Spawned[1], Ref<GameObject>());
}

TEST_F(SmallPropsTest, ASpeedLayerSwitcherNeverSwitchesIntoSomething) {
    constexpr int32_t kHome = 8, kFast = 9, kWall = 10;
    // Home passes through walls and fast does not, so a ball that turned fast inside a wall would
    // start colliding with it.
    engine::Physics::IgnoreLayerCollision(kHome, kWall);
    auto body = Body("Ball", Vector3::zero());
    body->gameObject()->set_layer(kHome);
    auto switcher = body->gameObject()->AddComponent<SpeedLayerSwitcher>();
    switcher->FastLayer = kFast;
    auto wall = Make("Wall");
    wall->set_layer(kWall);
    wall->transform()->set_position({0.0f, 50.0f, 0.0f});
    wall->AddComponent<engine::BoxCollider>();
    auto run = [&](float speed) {
        body->set_velocity({speed, 0.0f, 0.0f});
        Step();
        return body->gameObject()->layer();
    };
    // Two thresholds are at work, one between 12 and 14 for going fast and one between 9 and 11
    // for coming back. Between them the ball keeps its layer: 12 stays home here, 11 stays fast
    // below.
    EXPECT_EQ(run(12.0f), kHome);
    // The wall's layer meets the fast layer but not home: inside it, the body stays home.
    wall->transform()->set_position(body->transform()->position());
    // With the wall out of the way the same speed does switch, so only the overlap holds the ball
    // back.
    EXPECT_EQ(run(14.0f), kHome);
    wall->transform()->set_position({0.0f, 50.0f, 0.0f});
    EXPECT_EQ(run(14.0f), kFast);
    EXPECT_EQ(run(11.0f), kFast);
    EXPECT_EQ(run(9.0f), kHome);
}

TEST_F(SmallPropsTest, FollowerAndRotationResetByMessage) {
    auto target = Make("Target");
    target->transform()->set_position({1.0f, 2.0f, 3.0f});
    auto follower = Make("Follower");
    follower->AddComponent<PositionFollower>();
    follower->AddComponent<RotationSetter>();
    // A tilted start, so that ending at identity is a real change.
    follower->transform()->set_eulerAngles({0.0f, 0.0f, 40.0f});
    follower->SendMessage("SetTarget", engine::Box(target));
    follower->SendMessage("ResetRotation");
    Step();
    EXPECT_EQ(follower->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(follower->transform()->rotation(), engine::Quaternion::identity());
}

TEST_F(SmallPropsTest, RotationAmountsReachTheEmittersBelowCapped) {
    auto setter = Make("Spinner")->AddComponent<RotationSetter>();
    setter->SignedFactor = 2.0f;
    setter->UnsignedFactor = 0.5f;
    setter->MaxStep = 3.0f;
    auto child = Make("Sparks");
    // The setter looks for emitters below itself, so the child has to be attached before Apply is
    // sent.
    child->transform()->SetParent(setter->transform());
    child->AddComponent<engine::ParticleSystem>();
    auto emitter = child->AddComponent<ParticleEmitter>();
    emitter->Velocity = {1.0f, 7.0f, 0.0f};
    struct Case { float amount, velocityX, localX; };
    // The amount is capped to 3 either way, then added on: signed to Velocity.x, as a size to
    // LocalVelocity.x. -5 becomes -3, giving 1 - 3 * 2 = -5 and 3 * 0.5 = 1.5. Then 1 gives -5 + 2
    // = -3 and 1.5 + 0.5 = 2, and 0 changes nothing.
    for (const Case& c : {Case{-5.0f, -5.0f, 1.5f}, Case{1.0f, -3.0f, 2.0f}, Case{0.0f, -3.0f, 2.0f}}) {
        setter->gameObject()->SendMessage("Apply", engine::Box(c.amount));
        EXPECT_FLOAT_EQ(emitter->Velocity.x, c.velocityX) << "after " << c.amount;
        EXPECT_FLOAT_EQ(emitter->LocalVelocity.x, c.localX) << "after " << c.amount;
    }
    EXPECT_EQ(emitter->Velocity.y, 7.0f);
}

} // namespace
} // namespace skarvel
