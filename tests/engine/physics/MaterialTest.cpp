/*
 * Checks how two surfaces' materials combine and what that does to bodies in motion: a bouncing
 * ball, and a box on slopes either side of the friction limit. The last test covers the copy a
 * collider makes when its own material is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace engine::testing {
namespace {

class MaterialTest : public PhysicsTest {};

TEST_F(MaterialTest, CombineModesFollowTheirPrecedence) {
    using M = PhysicMaterialCombine;
    struct Case {
        M a, b;
        float expected;
    };
    // The stronger mode of the pair wins, in the rising order Average, Minimum, Multiply, Maximum.
    // Multiply with Minimum therefore gives 0.2 * 0.8 = 0.16 and not 0.2.
    const Case cases[] = {{M::Average, M::Average, 0.5f},  {M::Average, M::Minimum, 0.2f},
                          {M::Multiply, M::Minimum, 0.16f}, {M::Maximum, M::Multiply, 0.8f},
                          {M::Average, M::Maximum, 0.8f}};
    for (const Case& c : cases) EXPECT_NEAR(PhysicMaterial::Combine(0.2f, c.a, 0.8f, c.b), c.expected, 1e-6f);
}

TEST_F(MaterialTest, FullyBouncySphereReturnsNearlyToItsHeight) {
    auto ground = Ground();
    auto ball = Ball("Ball", {0.0f, 3.5f, 0.0f}, 0.5f);
    auto bouncy = PhysicMaterial::Create("Bouncy");
    bouncy->set_bounciness(1.0f);
    // Maximum outranks the other modes, so the pair's bounciness is 1 whatever the ground brings.
    bouncy->set_bounceCombine(PhysicMaterialCombine::Maximum);
    ball->GetComponent<SphereCollider>()->set_sharedMaterial(bouncy);
    float lowest = 10.0f;
    float apexAfterBounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Step();
        // Height of the ball's underside, which starts at 3.5 - 0.5 = 3 m.
        const float y = ball->position().y - 0.5f;
        // The first upward velocity marks the bounce; lowest is tracked up to it and the apex from
        // it on.
        if (!bounced && ball->velocity().y > 0.0f) bounced = true;
        if (!bounced) lowest = std::min(lowest, y);
        if (bounced) apexAfterBounce = std::max(apexAfterBounce, y);
    }
    ASSERT_TRUE(bounced);
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GE(apexAfterBounce, 0.9f * 3.0f);

    // Without the material the same drop does not bounce.
    auto dull = Ball("Dull", {5.0f, 3.5f, 0.0f}, 0.5f);
    // Lets the ball fall and land first, as its height during the drop would otherwise count as
    // the highest.
    Step(50);
    float highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Step();
        highest = std::max(highest, dull->position().y - 0.5f);
    }
    EXPECT_LT(highest, 0.05f);
}

TEST_F(MaterialTest, BoxOnASlopeSlidesOnlyWhenTheSlopeBeatsFriction) {
    const float friction = 0.5f;  // tan 26.6 degrees
    for (float degrees : {20.0f, 35.0f}) {
        auto slope = Make("Slope");
        slope->transform()->set_rotation(Quaternion::Euler(0.0f, 0.0f, degrees));
        auto plane = slope->AddComponent<BoxCollider>();
        plane->set_size({40.0f, 1.0f, 10.0f});
        auto grip = PhysicMaterial::Create("Grip");
        grip->set_dynamicFriction(friction);
        grip->set_staticFriction(friction);
        plane->set_sharedMaterial(grip);
        const Vector3 up = slope->transform()->up();
        // Half the slope's thickness plus half the box is 1.0, so the box starts touching the
        // surface.
        auto box = Crate("Box", up * 1.0f);
        box->transform()->set_rotation(slope->transform()->rotation());
        box->GetComponent<BoxCollider>()->set_sharedMaterial(grip);
        // Settles the contact before the start point is taken.
        Step(5);
        const Vector3 start = box->position();
        Step(50);
        const float moved = Vector3::Distance(box->position(), start);
        // tan 20 is about 0.36, below 0.5, so the box holds; tan 35 is about 0.70, so it slides.
        if (std::tan(degrees * Mathf::Deg2Rad) > friction)
            EXPECT_GT(moved, 0.5f) << degrees;
        else
            EXPECT_LT(moved, 0.02f) << degrees;
        // Both rounds build at the origin, so the old slope and box must be gone at once.
        Object::DestroyImmediate(slope);
        Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(MaterialTest, InstanceMaterialIsACopyOfTheShared) {
    auto box = Make("Box")->AddComponent<BoxCollider>();
    auto shared = PhysicMaterial::Create("Ice");
    shared->set_dynamicFriction(0.05f);
    box->set_sharedMaterial(shared);
    // The first read makes the copy and installs it on the collider. Later reads return that same
    // copy, and sharedMaterial returns it as well.
    auto own = box->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->dynamicFriction(), 0.05f);
    EXPECT_EQ(own->name(), "Ice (Instance)");
    EXPECT_EQ(box->material(), own);
    EXPECT_EQ(box->sharedMaterial(), own);
}

} // namespace
} // namespace engine::testing
