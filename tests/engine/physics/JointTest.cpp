/*
 * Checks the physics joints by simulation: each test builds a floating or falling body, pushes it
 * with torque, force or a starting velocity, steps the world and compares the resulting pose with
 * a value worked out by hand. Bodies made through Jointed have no gravity and no angular drag, so
 * what moves or stops them is the joint and the push alone. Settings go onto the joint before the
 * first step. Forces and torques are added again ahead of each step, because one call acts for a
 * single step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace engine::testing {
namespace {

// Keeps the force of each break message, so a test can check both how often the message came and
// what it carried.
class BreakListener : public MonoBehaviour {
public:
    void OnJointBreak(float force) override { forces.push_back(force); }
    std::vector<float> forces;
};

class JointTest : public PhysicsTest {
protected:
    /// A floating 1 kg box with a joint to the world.
    template <class T>
    Ref<T> Jointed(const std::string& name, const Vector3& position = Vector3::zero()) {
        auto body = Crate(name, position);
        body->set_useGravity(false);
        body->set_angularDrag(0.0f);
        return body->gameObject()->template AddComponent<T>();
    }
};

TEST_F(JointTest, HingeLimitsHoldUnderAPush) {
    auto hinge = Jointed<HingeJoint>("Door");
    hinge->set_axis(Vector3::forward());
    hinge->set_useLimits(true);
    hinge->set_limits({-30.0f, 30.0f});
    auto body = hinge->GetComponent<Rigidbody>();
    // The second push starts from the stop the first one reached, so the door crosses the whole 60
    // degrees before it meets the other limit.
    for (float torque : {5.0f, -5.0f}) {
        for (int i = 0; i < 100; ++i) {
            body->AddTorque({0.0f, 0.0f, torque});
            Step();
        }
        EXPECT_NEAR(hinge->angle(), torque > 0 ? 30.0f : -30.0f, 1.0f);
        // Quaternion::Angle has no sign, so 30 is expected at both stops; the signed hinge angle
        // above tells the two sides apart.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), body->rotation()), 30.0f, 1.0f);
        EXPECT_NEAR(body->position().magnitude(), 0.0f, 1e-3f) << "the hinge keeps its anchor";
    }
}

TEST_F(JointTest, HingeMotorReachesItsTargetVelocity) {
    auto hinge = Jointed<HingeJoint>("Wheel");
    hinge->set_axis(Vector3::up());
    hinge->set_useMotor(true);
    hinge->set_motor({90.0f, 50.0f, false});
    Step(50);
    EXPECT_NEAR(hinge->velocity(), 90.0f, 0.5f);
    // The hinge reports degrees per second and the body radians per second: 90 degrees is about
    // 1.571 radians.
    EXPECT_NEAR(hinge->GetComponent<Rigidbody>()->angularVelocity().y, 90.0f * Mathf::Deg2Rad, 0.01f);
}

TEST_F(JointTest, HingeSpringSettlesAtItsTarget) {
    auto hinge = Jointed<HingeJoint>("Flap");
    // No axis is set, so the hinge turns about its default one, which the rotation check below
    // expects to be x.
    hinge->set_useSpring(true);
    hinge->set_spring({20.0f, 4.0f, 45.0f});
    Step(300);
    EXPECT_NEAR(hinge->angle(), 45.0f, 1.0f);
    EXPECT_LT(Quaternion::Angle(hinge->GetComponent<Rigidbody>()->rotation(), Quaternion::AngleAxis(45.0f, Vector3::right())),
              1.0f);
    EXPECT_NEAR(hinge->velocity(), 0.0f, 0.5f);
}

TEST_F(JointTest, ConfigurableDriveOscillatesWithTheSpringPeriod) {
    const float k = 100.0f;
    const float m = 1.0f;
    auto joint = Jointed<ConfigurableJoint>("Bob");
    // Locks five of the six degrees of freedom and leaves x to the drive. The setters are member
    // pointers, which need the raw pointer from Get().
    for (auto set : {&ConfigurableJoint::set_yMotion, &ConfigurableJoint::set_zMotion,
                     &ConfigurableJoint::set_angularXMotion, &ConfigurableJoint::set_angularYMotion,
                     &ConfigurableJoint::set_angularZMotion})
        (joint.Get()->*set)(ConfigurableJointMotion::Locked);
    JointDrive drive;
    drive.positionSpring = k;
    joint->set_xDrive(drive);
    auto body = joint->GetComponent<Rigidbody>();
    // The body starts at the rest point with 1 m/s. With k = 100 and m = 1 the angular frequency
    // is 10 rad/s, so it swings about 0.1 m to each side.
    body->set_velocity({1.0f, 0.0f, 0.0f});
    // Times of upward zero crossings of x, interpolated between steps.
    std::vector<float> crossings;
    float last = body->position().x;
    for (int i = 1; i <= 200; ++i) {
        Step();
        const float x = body->position().x;
        // x / (x - last) is the share of the step that lies after the crossing. With last = -0.03
        // and x = 0.01 it is 0.25, so the crossing happened at step i - 0.25. The start at exactly
        // x = 0 is not counted, since last must be below zero.
        if (last < 0.0f && x >= 0.0f) crossings.push_back((static_cast<float>(i) - x / (x - last)) * Time::fixedDeltaTime());
        last = x;
    }
    // Three crossings span two whole periods, and the division below needs at least two crossings.
    ASSERT_GE(crossings.size(), 3u);
    const float period = (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
    // 2 pi sqrt(1 / 100) is about 0.628 s, so the 5 percent tolerance allows about 0.03 s.
    const float expected = 2.0f * Mathf::PI * std::sqrt(m / k);
    EXPECT_NEAR(period, expected, expected * 0.05f);
    EXPECT_NEAR(body->position().y, 0.0f, 1e-3f) << "locked axes stay";
}

TEST_F(JointTest, ConfigurableTargetsAreTheConnectedBodySeenFromThisOne) {
    auto joint = Jointed<ConfigurableJoint>("Slider");
    for (auto set : {&ConfigurableJoint::set_yMotion, &ConfigurableJoint::set_zMotion,
                     &ConfigurableJoint::set_angularXMotion, &ConfigurableJoint::set_angularYMotion,
                     &ConfigurableJoint::set_angularZMotion})
        (joint.Get()->*set)(ConfigurableJointMotion::Locked);
    joint->set_xDrive({50.0f, 10.0f, 1000.0f});
    joint->set_targetPosition({0.5f, 0.0f, 0.0f});
    Step(200);
    // The target is where the connected side, here the world, should lie as seen from the body.
    // For the world to be at +0.5 the body has to move to -0.5.
    EXPECT_NEAR(joint->GetComponent<Rigidbody>()->position().x, -0.5f, 0.01f);

    auto turner = Jointed<ConfigurableJoint>("Turner", {5.0f, 0.0f, 0.0f});
    for (auto set : {&ConfigurableJoint::set_xMotion, &ConfigurableJoint::set_yMotion,
                     &ConfigurableJoint::set_zMotion, &ConfigurableJoint::set_angularYMotion,
                     &ConfigurableJoint::set_angularZMotion})
        (turner.Get()->*set)(ConfigurableJointMotion::Locked);
    turner->set_angularXDrive({20.0f, 2.0f, 1000.0f});
    turner->set_targetRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f));
    Step(300);
    // The same inversion holds for rotation: a target of +30 degrees about x turns the body by
    // -30.
    const Quaternion expected = Quaternion::Euler(-30.0f, 0.0f, 0.0f);
    EXPECT_LT(Quaternion::Angle(turner->GetComponent<Rigidbody>()->rotation(), expected), 1.0f);
}

// The side-view tumble: a yawed body whose joint frame is local turns only about world z,
// and the world-space flag leaves that frame alone.
TEST_F(JointTest, TumbleJointOfAYawedBodyTurnsOnlyAboutWorldZ) {
    for (const bool worldSpace : {false, true}) {
        auto joint = Jointed<ConfigurableJoint>(worldSpace ? "World" : "Local");
        auto body = joint->GetComponent<Rigidbody>();
        // A yaw of -90 degrees carries the local x axis onto world z, so the one angular axis left
        // unlocked is world z.
        const Quaternion start = Quaternion::Euler(0.0f, -90.0f, 0.0f);
        body->transform()->set_rotation(start);
        joint->set_configuredInWorldSpace(worldSpace);
        joint->set_angularYMotion(ConfigurableJointMotion::Locked);
        joint->set_angularZMotion(ConfigurableJointMotion::Locked);
        for (int i = 0; i < 60; ++i) {
            // The torque has parts about all three world axes; the locked ones must absorb x and
            // y.
            body->AddTorque({3.0f, 2.0f, 1.0f});
            Step(1);
        }
        // Multiplying by the inverse on the right gives the turn since the start in world axes;
        // the other order would give it in the body's own axes.
        const Quaternion turn = body->rotation() * Quaternion::Inverse(start);
        EXPECT_NEAR(turn.x, 0.0f, 0.01f) << worldSpace;
        EXPECT_NEAR(turn.y, 0.0f, 0.01f) << worldSpace;
        // The z part is the sine of half the angle, so 0.1 stands for about 11.5 degrees.
        EXPECT_GT(std::fabs(turn.z), 0.1f) << worldSpace;
        // Both rounds build their box at the origin, so the first is taken out of the world before
        // the second arrives.
        joint->gameObject()->SetActive(false);
    }
}

TEST_F(JointTest, JointBreaksOnceUnderTooMuchForceAndIsRemoved) {
    auto joint = Jointed<FixedJoint>("Anchored");
    joint->set_breakForce(100.0f);
    auto listener = joint->gameObject()->AddComponent<BreakListener>();
    auto body = joint->GetComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) {
        body->AddForce({50.0f, 0.0f, 0.0f});
        Step();
    }
    EXPECT_TRUE(listener->forces.empty()) << "50 N holds";
    EXPECT_NEAR(body->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(joint->currentForce().x, -50.0f, 1.0f) << "the joint holds the body back";
    for (int i = 0; i < 10; ++i) {
        body->AddForce({200.0f, 0.0f, 0.0f});
        Step();
    }
    // The force is applied for ten steps but reported once, because the joint is gone after it
    // breaks.
    ASSERT_EQ(listener->forces.size(), 1u);
    // The message carries the load that broke the joint, about 200 N, and not the 100 N threshold.
    EXPECT_NEAR(listener->forces[0], 200.0f, 5.0f);
    EXPECT_TRUE(body->GetComponent<FixedJoint>() == nullptr);
    EXPECT_GT(body->velocity().x, 1.0f) << "free to go";
}

TEST_F(JointTest, FixedJointCarriesTheConnectedBodyAlong) {
    auto base = Crate("Base", {0.0f, 5.0f, 0.0f});
    // The arm reaches from x = 1.0 to 2.0 and the base ends at 0.5, so they do not touch and the
    // weld alone can pass motion on.
    auto arm = Crate("Arm", {1.5f, 5.0f, 0.0f}, {1.0f, 0.2f, 0.2f}, 0.2f);
    auto weld = arm->gameObject()->AddComponent<FixedJoint>();
    weld->set_connectedBody(base);
    // Only the base is kicked, so the arm's speed along z has to come through the joint.
    base->AddForce({0.0f, 0.0f, 4.0f}, ForceMode::VelocityChange);
    Step(40);
    EXPECT_NEAR(Vector3::Distance(base->position(), arm->position()), 1.5f, 0.01f);
    EXPECT_LT(Quaternion::Angle(base->rotation(), arm->rotation()), 1.0f) << "the weld keeps the relative pose";
    EXPECT_GT(arm->velocity().z, 1.0f);
    EXPECT_LT(arm->position().y, 4.0f) << "both fall";
    EXPECT_TRUE(weld->connectedAnchor() == Vector3(1.5f, 0.0f, 0.0f)) << "configured from the anchor";
}

TEST_F(JointTest, CharacterAndSpringJointsStayWithinTheirRanges) {
    auto limb = Jointed<CharacterJoint>("Limb");
    auto body = limb->GetComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {
        body->AddTorque({0.0f, 3.0f, 0.0f});
        Step();
    }
    // The test sets no limit on the limb, so 40 degrees is the joint's default.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), body->rotation()), 40.0f, 1.5f) << "the swing limit";

    auto hanging = Crate("Hanging", {0.0f, -1.0f, 5.0f});
    auto spring = hanging->gameObject()->AddComponent<SpringJoint>();
    spring->set_spring(100.0f);
    // Without damping the body would keep bobbing about its resting height instead of settling
    // there.
    spring->set_damper(5.0f);
    Step(200);
    // Gravity against the spring: the body hangs m g / k below its anchor.
    EXPECT_NEAR(hanging->position().y, -1.0f - 9.81f / 100.0f, 0.01f);
}

} // namespace
} // namespace engine::testing
