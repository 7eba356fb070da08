/*
 * Builds small scenes of game objects, bodies and colliders, then checks the static helpers that
 * map colliders to bodies, write frozen rotation, average contacts, switch collision pairs and
 * cast rays. Each test makes its own objects through the fixture and compares a helper's answer
 * with the object graph, the transform or the engine's ignore setting. Edge inputs such as an
 * absent collision, a NaN angle or a direction that is not of unit length sit beside the ordinary
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/physics/PhysicsUtil.h"
#include "core/physics/RaycastUtil.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::BoxCollider;
using engine::Collision;
using engine::ContactPoint;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::SphereCollider;
using engine::Vector3;

class PhysicsUtilTest : public engine::testing::PhysicsTest {};

TEST_F(PhysicsUtilTest, BodyObjectAndCollidersOfABody) {
    auto root = Make("Root");
    auto body = root->AddComponent<Rigidbody>();
    auto own = root->AddComponent<BoxCollider>();
    auto child = Make("Child", root);
    auto childBox = child->AddComponent<BoxCollider>();
    // Nested has its own Rigidbody, so its sphere belongs to that body, and Hidden is inactive. Of
    // the four colliders under Root, only two therefore count for Root's body.
    auto nested = Make("Nested", root);
    nested->AddComponent<Rigidbody>();
    auto nestedBox = nested->AddComponent<SphereCollider>();
    auto hidden = Make("Hidden", root);
    hidden->AddComponent<BoxCollider>();
    hidden->SetActive(false);
    auto loose = Make("Loose")->AddComponent<BoxCollider>();

    // A collider belongs to the nearest object above it that has a Rigidbody: childBox climbs to
    // Root, nestedBox stops at Nested. Without such a body the collider's own object is the
    // answer.
    EXPECT_TRUE(PhysicsUtil::GetBodyObject(childBox) == root);
    EXPECT_TRUE(PhysicsUtil::GetBodyObject(nestedBox) == nested);
    EXPECT_TRUE(PhysicsUtil::GetBodyObject(loose) == loose->gameObject());
    const auto colliders = PhysicsUtil::GetColliders(body);
    ASSERT_EQ(colliders.size(), 2u);
    // The order matters too: the body's own collider comes before those of its children.
    EXPECT_TRUE(colliders[0] == own);
    EXPECT_TRUE(colliders[1] == childBox);
    EXPECT_THROW(PhysicsUtil::GetBodyObject({}), engine::NullReferenceError);
    // The collision overload follows the collision's collider, so it must give the same answers as
    // the collider overload above.
    EXPECT_TRUE(PhysicsUtil::GetBodyObject(engine::Collision(childBox, {}, {}, {})) == root);
    EXPECT_TRUE(PhysicsUtil::GetBodyObject(engine::Collision(loose, {}, {}, {})) == loose->gameObject());
}

TEST_F(PhysicsUtilTest, FrozenRotationWritesOnlyTheFrozenAxes) {
    auto body = Make("Body")->AddComponent<Rigidbody>();
    // The start angles differ from the written ones on each axis, so a write to an unfrozen axis
    // would show. With only Y frozen, (10, 20, 30) becomes (10, 60, 30).
    body->transform()->set_eulerAngles({10.0f, 20.0f, 30.0f});
    body->set_constraints(RigidbodyConstraints::FreezeRotationY);
    PhysicsUtil::SetFrozenRotation(body, {50.0f, 60.0f, 70.0f});
    const Vector3 onlyY = body->transform()->eulerAngles();
    EXPECT_NEAR(onlyY.x, 10.0f, 1e-3f);
    EXPECT_NEAR(onlyY.y, 60.0f, 1e-3f);
    EXPECT_NEAR(onlyY.z, 30.0f, 1e-3f);

    body->set_constraints(RigidbodyConstraints::FreezeRotation);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN component is enough to log an error and discard the given angles: y ends at 90,
    // neither the earlier 60 nor the 0 passed here.
    PhysicsUtil::SetFrozenRotation(body, {nan, 0.0f, 0.0f});
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(PhysicsUtil::IsAnyNaN({0.0f, 0.0f, nan}));
    EXPECT_FALSE(PhysicsUtil::IsAnyNaN({0.0f, 1.0f, 2.0f}));
    EXPECT_TRUE(PhysicsUtil::IsAnyNaN(nan, 0.0f, 0.0f));
    EXPECT_FALSE(PhysicsUtil::IsAnyNaN(0.0f, 1.0f, 2.0f));
}

TEST_F(PhysicsUtilTest, AverageContactOfAbsentEmptyAndOpposedContacts) {
    // With nothing to average, the normal falls back to up and the point to zero. A null collision
    // and one without contacts are treated alike for the normal.
    EXPECT_TRUE(PhysicsUtil::AverageContactNormal(nullptr) == Vector3::up());
    const Collision empty;
    EXPECT_TRUE(PhysicsUtil::AverageContactNormal(&empty) == Vector3::up());
    EXPECT_TRUE(PhysicsUtil::AverageContactPoint(&empty) == Vector3::zero());
    const Collision opposed({}, Vector3::zero(), Vector3::zero(),
                            {ContactPoint({1, 0, 0}, Vector3::up(), {}, {}, 0.0f),
                             ContactPoint({3, 0, 0}, Vector3::down(), {}, {}, 0.0f)});
    // Up and down cancel to zero, and the result stays zero: the fallback to up is for missing
    // contacts, not for a zero sum. The points average to (1 + 3) / 2 = 2 on x.
    EXPECT_TRUE(PhysicsUtil::AverageContactNormal(&opposed) == Vector3::zero());
    EXPECT_TRUE(PhysicsUtil::AverageContactPoint(&opposed) == Vector3(2, 0, 0));
}

TEST_F(PhysicsUtilTest, IgnoreBodyCollisionsSwitchesEveryColliderPair) {
    auto a = Crate("A", {0, 0, 0});
    // This collider sits on a child, so the loops also cover a collider that is not on the body's
    // own object.
    Make("AChild", a->gameObject())->AddComponent<SphereCollider>();
    auto b = Crate("B", {5, 0, 0});
    PhysicsUtil::IgnoreBodyCollisions(a, b, true);
    for (const auto& x : PhysicsUtil::GetColliders(a))
        for (const auto& y : PhysicsUtil::GetColliders(b)) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(x, y));
    // Passing false must undo the earlier call, so the pairs collide again.
    PhysicsUtil::IgnoreBodyCollisions(a, b, false);
    for (const auto& x : PhysicsUtil::GetColliders(a))
        EXPECT_FALSE(engine::Physics::GetIgnoreCollision(x, b->GetComponent<BoxCollider>()));
}

TEST_F(PhysicsUtilTest, RaycastHelpersNormaliseTheDirection) {
    auto wall = Make("Wall");
    wall->transform()->set_position({0, 0, 5});
    wall->AddComponent<BoxCollider>();
    engine::RaycastHit unit;
    engine::RaycastHit longer;
    ASSERT_TRUE(RaycastUtil::Raycast(Vector3::zero(), {0, 0, 1}, unit, 10.0f, -1));
    // The same ray with a direction ten times as long. The reported distance must not scale with
    // it: the wall is centred at z 5 and its near face lies at 4.5.
    ASSERT_TRUE(RaycastUtil::Raycast(Vector3::zero(), {0, 0, 10}, longer, 10.0f, -1));
    EXPECT_EQ(unit.distance(), longer.distance());
    EXPECT_NEAR(unit.distance(), 4.5f, 1e-5f);
    // The limit of 4 ends short of the face at 4.5. If the length of the direction counted, the
    // ray would reach 40 and hit.
    EXPECT_FALSE(RaycastUtil::Raycast(Vector3::zero(), {0, 0, 10}, 4.0f, -1));
    // The mask selects layer 3 alone, and the wall is not on it. The mask of -1 used elsewhere has
    // each bit set and so admits any layer.
    EXPECT_FALSE(RaycastUtil::RaycastRay(engine::Ray(Vector3::zero(), {0, 0, 1}), 10.0f, 1 << 3));
    EXPECT_EQ(RaycastUtil::RaycastAll(Vector3::zero(), {0, 0, 10}, 10.0f, -1).size(), 1u);
}

} // namespace
} // namespace skarvel
