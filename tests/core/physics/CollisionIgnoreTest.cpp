/*
 * Checks the life of an ignored pair, from the call that switches it off to the moment contacts
 * return. Timed pauses and holds are kept in the restorer's two maps, ignored and held, and a pair
 * collides again once neither covers it. Expired pauses are removed in the restorer's updates, so
 * the tests move time on by stepping the engine and then compare the map with the physics state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/objects/ObjectRoots.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Ref;
using engine::Time;

class CollisionIgnoreTest : public engine::testing::PhysicsTest {
protected:
    /// A floating dynamic box overlapping a static one.
    void SetUp() override {
        PhysicsTest::SetUp();
        auto floor = Make("Floor");
        still = floor->AddComponent<BoxCollider>();
        body = Crate("Body", {0.0f, 0.9f, 0.0f});
        // Without gravity the body moves only by being pushed out of the overlap, so a contact can
        // be brought about by putting it back.
        body->set_useGravity(false);
        moving = body->GetComponent<BoxCollider>();
        recorder = body->gameObject()->AddComponent<engine::testing::ContactRecorder>();
    }
    // The small tolerance absorbs rounding in the summed frame times; otherwise a time just below
    // the target would cost one frame too many.
    void StepTo(float time) {
        while (Time::time() < time - 1e-4f) Step();
    }
    // Counts timed pauses only; holds live in the restorer's other map.
    size_t Entries() { return static_cast<size_t>(CollisionIgnore::GetRestorer()->ignored.Count()); }

    Ref<BoxCollider> still;
    Ref<BoxCollider> moving;
    Ref<engine::Rigidbody> body;
    Ref<engine::testing::ContactRecorder> recorder;
};

TEST_F(CollisionIgnoreTest, ATimedIgnoreLastsUntilTheFirstUpdateAfterItsExpiry) {
    StepTo(10.0f);
    // During the first ten seconds the boxes touched and were driven apart. The log, position and
    // velocity are reset so that a later contact can come only from the pair being switched on
    // again.
    recorder->log.clear();
    body->transform()->set_position({0.0f, 0.9f, 0.0f});
    body->set_velocity(engine::Vector3::zero());
    CollisionIgnore::IgnoreFor(still, moving, 2.0f);
    EXPECT_TRUE(CollisionIgnore::IsIgnored(moving, still)) << "the key is unordered";
    // Ignored at 10 for 2 seconds, the pair expires at 12. The comparison is strict, so the update
    // at 12 leaves it off and the next one restores it.
    StepTo(12.0f);
    EXPECT_TRUE(Physics::GetIgnoreCollision(still, moving)) << "not after the update at 12 itself";
    EXPECT_EQ(recorder->Count("CollisionEnter"), 0);
    Step();
    EXPECT_FALSE(Physics::GetIgnoreCollision(still, moving));
    EXPECT_FALSE(CollisionIgnore::IsIgnored(still, moving));
    // The pair came back in an update, so physics needs another step before it can report the
    // contact.
    Step();
    EXPECT_EQ(recorder->Count("CollisionEnter"), 1) << "then a real contact";
}

TEST_F(CollisionIgnoreTest, TheLastCallDecidesAndInfinityNeverExpires) {
    CollisionIgnore::IgnoreFor(still, moving, 5.0f);
    // The swapped order hits the same entry, and the new expiry replaces the old one even though
    // it is earlier: gone by 1.1 rather than at 5.
    CollisionIgnore::IgnoreFor(moving, still, 1.0f);
    EXPECT_EQ(Entries(), 1u);
    StepTo(1.1f);
    EXPECT_EQ(Entries(), 0u);
    CollisionIgnore::IgnoreFor(still, moving, std::numeric_limits<float>::infinity());
    Step(200);
    EXPECT_TRUE(CollisionIgnore::IsIgnored(still, moving));
    CollisionIgnore::Restore(moving, still);
    EXPECT_EQ(Entries(), 0u);
    EXPECT_FALSE(Physics::GetIgnoreCollision(still, moving));
}

TEST_F(CollisionIgnoreTest, APairStaysOffWhileAnyPauseOrHolderRemains) {
    // The addresses of these variables identify the holders. Their equal values play no part, but
    // they have to be two separate objects.
    const int platform = 0, crusher = 0;
    // A pause ending under a hold, a hold released under a pause, and two holders.
    CollisionIgnore::IgnoreFor(still, moving, 1.0f);
    CollisionIgnore::Hold(&platform, moving, still);
    // The pause ends at 1.0, so at 1.2 the hold alone keeps the pair off.
    StepTo(1.2f);
    EXPECT_TRUE(Physics::GetIgnoreCollision(still, moving));
    EXPECT_TRUE(CollisionIgnore::IsIgnored(still, moving));
    // Restore ends a pause and leaves holds standing; a holder has to let go by itself.
    CollisionIgnore::Restore(still, moving);
    EXPECT_TRUE(Physics::GetIgnoreCollision(still, moving));

    CollisionIgnore::Hold(&crusher, still, moving);
    CollisionIgnore::Release(&platform, still, moving);
    // Releasing twice must not use up the crusher's hold, as a bare count of holders would.
    CollisionIgnore::Release(&platform, still, moving);
    EXPECT_TRUE(Physics::GetIgnoreCollision(still, moving));
    CollisionIgnore::IgnoreFor(still, moving, std::numeric_limits<float>::infinity());
    CollisionIgnore::Release(&crusher, still, moving);
    EXPECT_TRUE(Physics::GetIgnoreCollision(still, moving)) << "the permanent pause survives the last holder";
    // With both holders gone the permanent pause is the last thing keeping the pair off, so this
    // time Restore switches it on.
    CollisionIgnore::Restore(still, moving);
    EXPECT_FALSE(Physics::GetIgnoreCollision(still, moving));
    EXPECT_FALSE(CollisionIgnore::IsIgnored(still, moving));

    // A destroyed collider's holds are dropped.
    auto other = Make("Other")->AddComponent<BoxCollider>();
    CollisionIgnore::Hold(&platform, still, other);
    engine::Object::Destroy(other->gameObject());
    // Destroy takes effect at the end of the frame; the second step gives the restorer an update
    // in which the collider is gone.
    Step(2);
    EXPECT_EQ(CollisionIgnore::GetRestorer()->held.Count(), 0);
}

TEST_F(CollisionIgnoreTest, DestroyedAndInactiveCollidersAreDroppedWithoutAnEngineCall) {
    auto other = Make("Other")->AddComponent<BoxCollider>();
    CollisionIgnore::IgnoreFor(still, moving, 1.0f);
    CollisionIgnore::IgnoreFor(still, other, 1.0f);
    engine::Object::Destroy(other->gameObject());
    Step(2);
    // The pause would have run for a full second, so the entry went because its collider did, not
    // because it expired.
    EXPECT_EQ(Entries(), 1u) << "the destroyed collider's pair goes at once";
    // The pair is still paused when the body goes inactive. At expiry its entry has to be dropped
    // without switching the colliders.
    body->gameObject()->SetActive(false);
    StepTo(1.2f);
    EXPECT_EQ(Entries(), 0u);
    // The engine reports switching inactive colliders as an error: there was no such call.
    EXPECT_TRUE(Errors().empty());
    CollisionIgnore::IgnoreFor(still, moving, 1.0f);
    EXPECT_EQ(Entries(), 0u) << "inactive colliders are never switched";
}

TEST_F(CollisionIgnoreTest, QueriesOfMissingCollidersAndBodiesWithoutColliders) {
    EXPECT_TRUE(CollisionIgnore::IsIgnored(Ref<engine::Collider>(), moving));
    auto empty = Make("Empty")->AddComponent<engine::Rigidbody>();
    // A body without colliders has no pair that could collide, so the answer is true, as it is for
    // a missing collider.
    EXPECT_TRUE(CollisionIgnore::IsIgnored(empty, body));
    EXPECT_FALSE(CollisionIgnore::IsIgnored(body, Ref<engine::Collider>(still)));
    CollisionIgnore::Restore(still, moving);
    EXPECT_EQ(Entries(), 0u) << "restoring a pair that was never ignored records nothing";
    // Queries and RestoreAll throw for an empty object, while IgnoreObjectsFor below accepts one
    // and records nothing.
    EXPECT_THROW(CollisionIgnore::IsIgnored(Ref<engine::GameObject>(), body->gameObject()), engine::NullReferenceError);
    EXPECT_THROW(CollisionIgnore::RestoreAll(body->gameObject(), Ref<engine::GameObject>()), engine::NullReferenceError);
    CollisionIgnore::IgnoreObjectsFor(Ref<engine::GameObject>(), body->gameObject(), 1.0f);
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(CollisionIgnoreTest, ObjectsWithABodyAndACollideIgnoreEveryColliderOfTheBody) {
    // The sphere sits on a child of the body's object, so naming that object covers two colliders:
    // 2 times the 1 on the floor gives 2 entries.
    auto extra = Make("Extra", body->gameObject())->AddComponent<engine::SphereCollider>();
    CollisionIgnore::IgnoreObjectsFor(body->gameObject(), still->gameObject(), 3.0f);
    EXPECT_EQ(Entries(), 2u);
    EXPECT_TRUE(CollisionIgnore::IsIgnored(extra, still));
    EXPECT_TRUE(CollisionIgnore::IsIgnored(body->gameObject(), still->gameObject()));
    std::vector<Ref<engine::Collider>> seen;
    auto with = CollisionIgnore::GetIgnoredWith(still);
    for (const auto& collider : *with) seen.push_back(collider);
    EXPECT_EQ(seen.size(), 2u);
    // The sides are swapped compared with the ignoring call, which must make no difference.
    CollisionIgnore::RestoreAll(still->gameObject(), body->gameObject());
    EXPECT_EQ(Entries(), 0u);
    seen.clear();
    // The same sequence object is walked a second time and now finds nothing, so a caller who
    // needs a fixed list has to copy it.
    for (const auto& collider : *with) seen.push_back(collider);
    EXPECT_TRUE(seen.empty()) << "the sequence reads the map when walked";
}

TEST_F(CollisionIgnoreTest, TheRestorerKeepsItsWorldPoseUnderItsParent) {
    auto root = ObjectRoots::PersistentRoot();
    // Moved before the restorer is first asked for. If it merely took over its parent's pose, it
    // would end up at x = 5, turned by 90 degrees.
    root->transform()->set_position({5, 0, 0});
    root->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    auto restorer = CollisionIgnore::GetRestorer()->transform();
    EXPECT_EQ(restorer->parent(), root->transform());
    EXPECT_EQ(restorer->position(), engine::Vector3::zero());
    EXPECT_EQ(restorer->rotation(), engine::Quaternion::identity());
}

TEST_F(CollisionIgnoreTest, PairsOfPersistentObjectsStillExpireAfterASceneChange) {
    engine::Object::DontDestroyOnLoad(still->gameObject());
    engine::Object::DontDestroyOnLoad(body->gameObject());
    // The pair is recorded while the old scene is active, so both its entry and the restorer have
    // to outlive that scene.
    CollisionIgnore::IgnoreFor(still, moving, 1.0f);
    auto& old = runtime().ActiveScene();
    // The new scene becomes active before the old one is unloaded, so the engine is not left
    // without an active scene.
    runtime().SetActiveScene(runtime().CreateScene("Next"));
    runtime().UnloadScene(old);
    StepTo(1.2f);
    EXPECT_FALSE(Physics::GetIgnoreCollision(still, moving));
    EXPECT_EQ(Entries(), 0u);
}

} // namespace
} // namespace skarvel
