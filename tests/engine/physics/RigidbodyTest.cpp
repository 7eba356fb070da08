/*
 * Checks rigid body behaviour, where possible against values worked out by hand from mass,
 * inertia, drag and the fixed step. The tests share one pattern: build bodies with the fixture's
 * helpers, queue forces or change settings, call Step, then read pose and velocities back. Several
 * switch off gravity or angular drag first, since either would shift the number under test. Later
 * tests cover teleporting, kinematic pushing, sleep, collider ownership and repeatable simulation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/engine/physics/PhysicsTest.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsFreelyAsHalfGTSquared) {
    // Semi-implicit steps overshoot by one step's share; a fine step keeps that under 1%.
    Time::set_fixedDeltaTime(0.005f);
    OneStepPerFrame();
    auto body = Ball("Ball", {0.0f, 100.0f, 0.0f});
    body->set_angularDrag(0.0f);
    // 200 steps of 0.005 s make one second. Summing the steps gives 9.81 * 0.005^2 * (200 * 201 /
    // 2) = 4.93 m, inside the 0.049 m tolerance around 4.905.
    Step(200);
    const float drop = 100.0f - body->transform()->position().y;
    EXPECT_NEAR(drop, 4.905f, 4.905f * 0.01f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.01f);
    EXPECT_EQ(body->position().y, body->transform()->position().y);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheEngineDefinesThem) {
    struct Case {
        ForceMode mode;
        float amount;
        float expected;  // m/s after one step on 2 kg
    };
    const float dt = Time::fixedDeltaTime();
    // On 2 kg, Impulse divides by mass (10 / 2 = 5) and VelocityChange ignores it. Acceleration
    // and Force are the same pair scaled by the step length.
    const Case cases[] = {{ForceMode::Impulse, 10.0f, 5.0f},
                          {ForceMode::VelocityChange, 10.0f, 10.0f},
                          {ForceMode::Acceleration, 10.0f, 10.0f * dt},
                          {ForceMode::Force, 10.0f, 10.0f * dt / 2.0f}};
    for (const Case& c : cases) {
        auto body = Ball("Ball", {0.0f, 10.0f, 0.0f}, 0.5f, 2.0f);
        body->set_useGravity(false);
        body->AddForce({c.amount, 0.0f, 0.0f}, c.mode);
        EXPECT_EQ(body->velocity().x, 0.0f) << "forces wait for the physics step";
        Step();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // Each case spawns its ball at the same point, so the old one must go at once or the two
        // would overlap and collide.
        Object::DestroyImmediate(body->gameObject());
    }
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsByTheInverseInertia) {
    auto body = Ball("Ball", {0.0f, 10.0f, 0.0f}, 1.0f, 2.0f);
    body->set_useGravity(false);
    body->set_angularDrag(0.0f);
    // I = 2/5 m r^2 = 0.8 for a solid sphere.
    EXPECT_NEAR(body->inertiaTensor().y, 0.8f, 1e-5f);
    // An angular impulse of 0.4 over an inertia of 0.8 gives 0.5 rad/s.
    body->AddTorque({0.0f, 0.4f, 0.0f}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body->angularVelocity().y, 0.5f, 1e-5f);
    // VelocityChange skips the inertia, so this asks for 100 rad/s more, and the step cuts the
    // result to the body's limit.
    body->AddTorque({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(body->angularVelocity().magnitude(), body->maxAngularVelocity(), 1e-4f);
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPointAlsoTurnsTheBody) {
    auto body = Crate("Crate", {0.0f, 10.0f, 0.0f});
    body->set_useGravity(false);
    body->set_angularDrag(0.0f);
    body->AddForceAtPosition({0.0f, 0.0f, 1.0f}, body->position() + Vector3(1.0f, 0.0f, 0.0f), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-5f);
    // Torque r x F = (1,0,0) x (0,0,1) = (0,-1,0), over I = m (1 + 1) / 12.
    EXPECT_NEAR(body->angularVelocity().y, -6.0f, 1e-4f);
    // The point is taken after the step, so both sides of the comparison use the same pose. A
    // point's velocity is the linear part plus spin crossed with its offset from the centre of
    // mass, not from the body's origin.
    const Vector3 point = body->position() + Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 expected = body->velocity() + Vector3::Cross(body->angularVelocity(), point - body->worldCenterOfMass());
    EXPECT_TRUE(body->GetPointVelocity(point) == expected);
}

TEST_F(RigidbodyTest, DragKeepsOneMinusDragTimesStepOfTheVelocity) {
    auto body = Ball("Ball", {0.0f, 10.0f, 0.0f});
    body->set_useGravity(false);
    body->set_drag(5.0f);
    body->set_velocity({10.0f, 0.0f, 0.0f});
    Step();
    // Drag scales the velocity once per step: with a 0.02 s step, 10 becomes 10 * (1 - 0.1) = 9.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 5.0f * Time::fixedDeltaTime()), 1e-4f);
}

TEST_F(RigidbodyTest, SettingsChangedOnABodyInTheWorldApplyFromTheNextStep) {
    auto body = Ball("Ball", {0.0f, 10.0f, 0.0f});
    body->set_useGravity(false);
    // This step comes before the setters so that they act on a body already being simulated, not
    // on one still to be set up.
    Step();
    body->set_drag(5.0f);
    body->set_velocity({10.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 5.0f * Time::fixedDeltaTime()), 1e-4f);

    body->set_drag(0.0f);
    body->set_angularDrag(0.0f);
    body->set_maxAngularVelocity(2.0f);
    body->AddTorque({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    // The expected value is still the one damped in the previous step; any drag left over would
    // lower it again.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 5.0f * Time::fixedDeltaTime()), 1e-4f) << "no drag any more";
    EXPECT_NEAR(body->angularVelocity().magnitude(), 2.0f, 1e-4f);
    // The body already spins at 2 rad/s about y, so 10 more gives 12. Under the old limit it would
    // have stayed at 2.
    body->set_maxAngularVelocity(50.0f);
    body->AddTorque({0.0f, 10.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(body->angularVelocity().magnitude(), 12.0f, 1e-4f) << "no angular drag, a higher limit";
}

TEST_F(RigidbodyTest, FrozenAxesStayPut) {
    auto body = Ball("Ball", {0.0f, 10.0f, 0.0f});
    // Gravity stays on, so the frozen y axis has to hold against it as well as against the pushes
    // below.
    body->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    body->AddTorque({1.0f, 1.0f, 1.0f}, ForceMode::VelocityChange);
    Step(10);
    EXPECT_FLOAT_EQ(body->position().y, 10.0f);
    EXPECT_GT(body->position().x, 0.1f);
    EXPECT_TRUE(body->rotation() == Quaternion::identity());
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsAtOnceAndMovePositionWaitsForTheStep) {
    auto body = Ball("Ball", {0.0f, 10.0f, 0.0f});
    body->set_useGravity(false);
    Step();
    body->transform()->set_position({5.0f, 5.0f, 5.0f});
    // No Step lies between the write and these checks: both the body's position and the ray query
    // must see the new place immediately.
    EXPECT_TRUE(body->position() == Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_TRUE(Physics::Raycast({5.0f, 20.0f, 5.0f}, Vector3::down()));

    body->MovePosition({-5.0f, 5.0f, 5.0f});
    // MovePosition only sets a target, so the body still reports the old place until the step
    // carries it over.
    EXPECT_TRUE(body->position() == Vector3(5.0f, 5.0f, 5.0f));
    Step();
    EXPECT_TRUE(body->transform()->position() == Vector3(-5.0f, 5.0f, 5.0f));

    body->set_position({0.0f, 5.0f, -5.0f});
    EXPECT_TRUE(body->transform()->position() == Vector3(0.0f, 5.0f, -5.0f));
    EXPECT_TRUE(Physics::Raycast({0.0f, 20.0f, -5.0f}, Vector3::down())) << "the body's setter teleports too";
}

TEST_F(RigidbodyTest, KinematicBodyMovedByMovePositionPushesDynamicBodies) {
    Ground();
    auto pusher = Crate("Pusher", {-2.0f, 0.5f, 0.0f});
    pusher->set_isKinematic(true);
    auto box = Crate("Box", {0.0f, 0.5f, 0.0f});
    Step(5);
    // 50 moves of 0.04 m take the pusher from x = -2 to 0. Its front face ends at 0.5, which puts
    // the centre of the one metre box near 1.0; the 0.9 bound leaves some slack.
    for (int i = 0; i < 50; ++i) {
        pusher->MovePosition(pusher->position() + Vector3(0.04f, 0.0f, 0.0f));
        Step();
    }
    EXPECT_NEAR(pusher->position().x, 0.0f, 1e-3f);
    EXPECT_GT(box->position().x, 0.9f) << "the kinematic body sweeps the box ahead of it";
    EXPECT_FLOAT_EQ(pusher->position().y, 0.5f) << "kinematic bodies ignore gravity and contacts";
}

TEST_F(RigidbodyTest, SleepsAtRestAndWakesWhenPushed) {
    Ground();
    auto box = Crate("Box", {0.0f, 0.5f, 0.0f});
    Step(200);
    EXPECT_TRUE(box->IsSleeping());
    // The push must wake the box when it is queued, before any step runs, or a sleeping body could
    // miss the force.
    box->AddForce({0.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_FALSE(box->IsSleeping());
    Step();
    // At 5 m/s a 0.02 s step lifts the box by almost 0.1 m, from 0.5 to about 0.6.
    EXPECT_GT(box->position().y, 0.55f);
    // The box is still rising here, so Sleep has to clear its velocity as well as mark it asleep.
    box->Sleep();
    EXPECT_TRUE(box->IsSleeping());
    EXPECT_TRUE(box->velocity() == Vector3::zero());
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
}

TEST_F(RigidbodyTest, GathersChildCollidersButNotThoseOfChildBodies) {
    auto root = Make("Root");
    auto body = root->AddComponent<Rigidbody>();
    root->AddComponent<BoxCollider>();
    auto child = Make("Child", root);
    child->transform()->set_localPosition({2.0f, 0.0f, 0.0f});
    auto childBox = child->AddComponent<BoxCollider>();
    auto nested = Make("Nested", root);
    nested->transform()->set_localPosition({-2.0f, 0.0f, 0.0f});
    // A collider belongs to the nearest body at or above it, so this body takes the sphere away
    // from the root's body. The centre of mass below confirms it: boxes at x = 0 and 2 average to
    // 1, and a sphere at -2 would pull that lower.
    auto nestedBody = nested->AddComponent<Rigidbody>();
    auto nestedBox = nested->AddComponent<SphereCollider>();
    EXPECT_TRUE(childBox->attachedRigidbody() == body);
    EXPECT_TRUE(nestedBox->attachedRigidbody() == nestedBody);
    // Two equal boxes: the centre of mass lies half way.
    EXPECT_NEAR(body->centerOfMass().x, 1.0f, 1e-5f);
    // With the nested body gone, its collider passes to the next body up the hierarchy. Once that
    // one is destroyed too, no owner is left and the colliders report null.
    Object::DestroyImmediate(nestedBody);
    EXPECT_TRUE(nestedBox->attachedRigidbody() == body);
    Object::DestroyImmediate(body);
    EXPECT_TRUE(childBox->attachedRigidbody() == nullptr);
}

TEST_F(RigidbodyTest, TheSameSceneSteppedTwiceGivesBitIdenticalPoses) {
    auto run = [this] {
        std::vector<Vector3> positions;
        std::vector<Quaternion> rotations;
        {
            auto ground = Ground();
            std::vector<Ref<Rigidbody>> bodies;
            for (int i = 0; i < 20; ++i) {
                // The 1.1 m spacing keeps the 0.9 m shapes apart at the start, while the sideways
                // offsets make the pile collide unevenly. Body 5, for example, starts at (0.6,
                // 6.5, 0.2).
                const Vector3 at(0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2));
                bodies.push_back(i % 2 ? Ball("Ball", at, 0.45f) : Crate("Crate", at, {0.9f, 0.9f, 0.9f}));
            }
            Step(1000);
            for (auto& body : bodies) {
                // Poses are copied out before the body is destroyed, so the results outlive the
                // scene.
                positions.push_back(body->position());
                rotations.push_back(body->rotation());
                Object::DestroyImmediate(body->gameObject());
            }
            Object::DestroyImmediate(ground->gameObject());
        }
        return std::make_pair(positions, rotations);
    };
    const auto first = run();
    // The runtime is ended and set up again so that the second run starts from fresh state, not
    // from what the first left behind.
    EndRuntime();
    SetUp();
    const auto second = run();
    ASSERT_EQ(first.first.size(), second.first.size());
    for (size_t i = 0; i < first.first.size(); ++i) {
        // Bytes are compared because float equality is looser: 0.0 equals -0.0, yet their bits
        // differ.
        EXPECT_EQ(std::memcmp(&first.first[i], &second.first[i], sizeof(Vector3)), 0) << i;
        EXPECT_EQ(std::memcmp(&first.second[i], &second.second[i], sizeof(Quaternion)), 0) << i;
    }
}

} // namespace
} // namespace engine::testing
