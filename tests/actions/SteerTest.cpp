/*
 * Checks how a steer command turns a configured force and torque into motion of the actor's body.
 * Steer passes an aim vector as the command's argument, and the action's Space, Mode, BodySource
 * and GroundMode decide what becomes of it. The tests cover mirroring by the aim, missing targets,
 * and timed commands that push again in each physics step. Pushes show in the velocity after a
 * step, while mode 3 can be read straight after the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/movement/SteerAction.h"
#include "actions/targets/TargetRequest.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "tests/actions/ActionFixture.h"
#include "tests/audio/LogCapture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

class SteerTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Crab");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        steer = AddAction<SteerAction>(actor->gameObject(), "Steer");
        // The name is the word that Steer sends, so the two must stay the same.
        steer->set_Name("steer");
        Step();
    }
    std::shared_ptr<Request> Steer(const Vector3& aim) {
        return actor->RunCommand("steer", std::vector<Box>{Box(aim)});
    }
    float Dt() { return runtime().time().fixedDeltaTime; }

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    Ref<SteerAction> steer;
};

TEST_F(SteerTest, TheAimMirrorsForceAndTorque) {
    steer->Space = 3;
    steer->Mode = 2;  // velocity change: the result reads straight off the body
    steer->ForceBase = {10, 5, 0};
    steer->TorqueBase = {0, 0, 20};
    struct Case {
        const char* label;
        Vector3 aim;
        Vector3 velocity;
        Vector3 spin;
    };
    // The aim's sign mirrors the sideways force while the upward 5 stays as it is. The spin goes
    // the other way: the configured 20 is kept when aiming left and becomes -20 when aiming right.
    const Case cases[] = {
        {"aiming left", {-3, 0, 0}, {-10, 5, 0}, {0, 0, 20}},
        {"aiming right", {3, 0, 0}, {10, 5, 0}, {0, 0, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        body->set_velocity(Vector3::zero());
        body->set_angularVelocity(Vector3::zero());
        // Raises the body's spin limit well above the 20 expected, so the result is not clamped.
        body->set_maxAngularVelocity(100.0f);
        ASSERT_TRUE(Steer(c.aim));
        Step();  // forces act with the physics step
        const Vector3 v = body->velocity();
        const Vector3 w = body->angularVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(w.z, c.spin.z, 0.1f);  // less the angular drag of one step
    }
}

TEST_F(SteerTest, ModeThreeSetsVelocitiesInTheirSpace) {
    steer->Mode = 3;
    steer->Space = 1;
    steer->ForceBase = {1, 2, 3};
    // A velocity to be replaced: adding to it would give (10, 11, 12) and not (1, 2, 3).
    body->set_velocity({9, 9, 9});
    Steer(Vector3::right());
    EXPECT_EQ(body->velocity(), Vector3(1, 2, 3));

    steer->Space = 0;
    steer->ForceBase = Vector3::zero();
    steer->TorqueBase = {0, 0, 2};
    // Space 0 follows the body's rotation. A yaw of 90 degrees lays its own z axis along the
    // world's x axis, so a torque of 2 about z appears as a spin of 2 about x.
    actor->transform()->set_eulerAngles({0, 90, 0});
    Steer(Vector3::right());
    const Vector3 spin = body->angularVelocity();
    EXPECT_NEAR(spin.x, 2.0f, 1e-4f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-4f);
}

TEST_F(SteerTest, AimedSpacesNeedATargetAndAZeroAimAppliesNothing) {
    steer->Space = 2;
    steer->Mode = 2;
    steer->ForceBase = {0, 0, 4};
    EXPECT_FALSE(actor->RunCommand("steer"));
    // The explicit target sits at the body: a zero aim.
    auto target = Make("Target");
    ASSERT_TRUE(actor->RunCommand("steer", std::vector<Box>{Box(target)}));
    EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(SteerTest, AMissingExplicitTargetIsLoggedAndCancels) {
    // The body to push is now taken from the explicit target object. Steer hands over a bare
    // vector, so there is none, and the request comes back already failed.
    steer->BodySource = 1;
    steer->ForceBase = {1, 0, 0};
    LogCapture log(LogLevel::Error);
    auto request = Steer(Vector3::right());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->State(), Request::Failed);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SteerTest, ATimedPushStopsSoonAfterLeavingTheGround) {
    steer->Duration = 0.5f;
    steer->GroundMode = 1;
    steer->Mode = 2;
    steer->ForceBase = {1, 0, 0};
    auto ground = actor->GetModule<GroundContactModule>();
    ground->groundedOverride = true;
    auto request = Steer(Vector3::right());
    for (int i = 0; i < 3; ++i) Step();
    ground->groundedOverride = false;
    const float leftAt = body->velocity().x;
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->State(), Request::Succeeded);
    // A push or so within the grace, none after.
    EXPECT_LE(body->velocity().x - leftAt, 0.05f / Dt() + 1.0f);
    EXPECT_LT(body->velocity().x, 0.5f / Dt());
}

TEST_F(SteerTest, OverlappingTimedCommandsEachPushTheirOwnValuesOncePerStep) {
    steer->Duration = 1.0f;
    steer->Mode = 2;
    steer->ForceBase = {1, 0, 0};
    Steer(Vector3::right());
    // The first command is still running and must keep the force it started with. If it read the
    // field again, one step would add (0, 2, 0) and not (1, 1, 0).
    steer->ForceBase = {0, 1, 0};
    Steer(Vector3::right());
    Step();
    const Vector3 before = body->velocity();
    Step();
    const Vector3 change = body->velocity() - before;
    EXPECT_NEAR(change.x, 1.0f, 1e-4f);
    EXPECT_NEAR(change.y, 1.0f, 1e-4f);
}

} // namespace
} // namespace skarvel::testing
