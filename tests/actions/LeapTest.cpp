/*
 * Tests the leap, the ballistic jump and the sensor that issues commands on meeting walls and
 * gaps. The jump tests place boxes at known corners, run the jump command and compare the
 * resulting velocity or aim with hand-worked numbers, counting the launch events as they go. The
 * obstacle tests build on the same actor and replace real moves with named note actions, so one
 * scan can be read as a count of far, near and gap commands. Moved or newly placed objects get a
 * step before they are probed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/movement/BallisticJumpAction.h"
#include "actions/movement/BallisticJumpRequest.h"
#include "actions/movement/LeapAction.h"
#include "actions/movement/ObstacleSensor.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/camera/SensorSettings.h"
#include "framework/tags/TagListSource.h"
#include "tests/actions/ActionFixture.h"
#include "tests/audio/LogCapture.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;

/// A sense whose reports make the perceived object the actor's target.
std::shared_ptr<SensorSettings> LeapTargetSense() {
    auto sense = std::make_shared<SensorSettings>();
    sense->TargetCandidate = true;
    return sense;
}

class JumpTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Crab");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        actor->transform()->set_eulerAngles({0, 90, 0});
    }
    void Ground(bool grounded) { actor->GetModule<GroundContactModule>()->groundedOverride = grounded; }
    /// A ballistic jump on a grounded actor, reaching speeds from 1 to 30.
    Ref<BallisticJumpAction> GroundedBallisticJump() {
        auto jump = AddAction<BallisticJumpAction>(actor->gameObject(), "Jump");
        jump->SpeedRange = std::make_shared<FloatRange>(1.0f, 30.0f);
        // Just inside the edge, so the landing probe does not graze the corner.
        jump->EdgeInset = 0.001f;
        Step();
        Ground(true);
        return jump;
    }
    /// A static box whose top-left corner is at (left, top).
    Ref<engine::GameObject> Box3(const std::string& name, float left, float top, float width, float height) {
        auto object = Make(name);
        // The box is positioned by its centre, so the corner is moved by half the size. A platform
        // with its corner at (4, 2), 3 wide and 1 high, is centred at (5.5, 1.5).
        object->transform()->set_position({left + width / 2, top - height / 2, 0});
        object->AddComponent<engine::BoxCollider>()->set_size({width, height, 4});
        return object;
    }
    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
};

TEST_F(JumpTest, TheLeapPicksItsSideAndForce) {
    auto leap = AddAction<LeapAction>(actor->gameObject(), "Leap");
    // The scene of this test has no ground, so the leap would otherwise depend on a grounded state
    // nobody sets.
    leap->RequireGround = false;
    leap->Force = 10.0f;
    leap->LeapVector = {1, 1, 0};
    Step();
    int launches = 0;
    actor->Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kLaunched))
        ->AddHandler(engine::EventHandler<engine::EventArgs>::FromLambda(
            actor, [&](const Box&, const std::shared_ptr<engine::EventArgs>&) { ++launches; }));
    struct Case {
        const char* label;
        bool matchSpeed;
        int mode;
        float speedBefore;
        std::vector<Box> args;
        float factorA;
        Vector3 after;
    };
    // The base leap is the vector (1, 1) times the force 10. A target's side overrides the facing.
    // Matching speed scales only the x part by the speed before the leap, with full strength from
    // 16 on: 10 * 8 / 16 = 5, while 20 is capped at 10. Mode 2 keeps the old speed, 3 + 10 = 13,
    // and mode 1 discards it. The A factor scales both axes.
    const Case cases[] = {
        {"facing right without target", false, 1, 0, {}, 1, {10, 10, 0}},
        {"target on the left", false, 1, 0, {Box(Vector3(-3, 0, 0))}, 1, {-10, 10, 0}},
        {"match speed at rest", true, 1, 0, {}, 1, {0, 10, 0}},
        {"match speed at half the scale", true, 1, 8, {}, 1, {5, 10, 0}},
        {"match speed beyond the scale", true, 1, 20, {}, 1, {10, 10, 0}},
        {"mode 2 adds", false, 2, 3, {}, 1, {13, 10, 0}},
        {"mode 1 replaces", false, 1, 3, {}, 1, {10, 10, 0}},
        {"half the A factor", false, 1, 0, {}, 0.5f, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        leap->MatchSpeed = c.matchSpeed;
        leap->ForceMode = c.mode;
        actor->GetModule<TimedModifiers>()->set_ProductA(c.factorA);
        body->set_velocity({c.speedBefore, 0, 0});
        // The counter runs on across the cases, so each one compares with its own starting value
        // to prove exactly one launch.
        const int before = launches;
        ASSERT_TRUE(actor->RunCommand(CommandWords::Jump, c.args));
        Step();  // forces act with the physics step
        const Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.after.x, 1e-4f);
        EXPECT_NEAR(v.y, c.after.y, 1e-4f);
        EXPECT_EQ(launches, before + 1);
    }
}

TEST_F(JumpTest, TheBallisticJumpAimsAboveTheNearEdgeOrRefuses) {
    auto jump = GroundedBallisticJump();
    auto platform = Box3("Platform", 4, 2, 3, 1);
    Step();
    auto request = std::make_shared<BallisticJumpRequest>(platform);
    request->set_Handler(SharedHandle(jump));
    // Besides answering, the check fills in the request's Direction, which the following lines
    // examine without any jump taking place.
    ASSERT_TRUE(jump->CanExecute(request));
    // The near top corner is 4 across and 2 up, a direct line of about 26.6 degrees. The aim is 18
    // degrees steeper, about 44.6 degrees.
    const float angle = std::atan2(2.0f, 4.0f) + 18.0f * engine::Mathf::Deg2Rad;
    EXPECT_NEAR(request->Direction.x, std::cos(angle), 1e-3f);
    EXPECT_NEAR(request->Direction.y, std::sin(angle), 1e-3f);
    EXPECT_EQ(request->Direction.z, 0.0f);
    EXPECT_NEAR(request->Direction.magnitude(), 1.0f, 1e-5f);

    struct Case {
        const char* label;
        float left, top;
        float maxSpeed;
    };
    // The first two cases each exceed a reach of 10 along one axis. The third has the same corner
    // as the platform accepted above, so only the lowered top speed can be the reason for its
    // refusal.
    const Case refusals[] = {
        {"beyond 10 across", 10.5f, 0, 30},
        {"10.5 up", 1, 10.5f, 30},
        {"too slow for the range", 4, 2, 2},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.label);
        jump->SpeedRange = std::make_shared<FloatRange>(1.0f, c.maxSpeed);
        auto far = Box3("Far", c.left, c.top, 3, 1);
        Step();
        // Refusals are logged at Info level, so the capture must include it. It opens after the
        // step, which leaves the refusal as the one expected entry.
        LogCapture log(LogLevel::Info);
        EXPECT_FALSE(actor->RunCommand(CommandWords::Jump, std::vector<Box>{Box(far)}));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Level, LogLevel::Info);
        // Removed immediately, so the box is gone before the next case places its own.
        engine::Object::DestroyImmediate(far);
    }
}

TEST_F(JumpTest, TheBallisticJumpAnnouncesItsLaunchOnceTheVelocityIsSet) {
    GroundedBallisticJump();
    auto platform = Box3("Platform", 4, 2, 3, 1);
    Step();
    int launches = 0;
    Vector3 atLaunch;
    actor->Events->GetEvent<engine::EventArgs>(ActorEvents::Name(ActorEvents::kLaunched))
        ->AddHandler(engine::EventHandler<engine::EventArgs>::FromLambda(
            actor, [&](const Box&, const std::shared_ptr<engine::EventArgs>&) {
                ++launches;
                // Read inside the handler, because the test is about the velocity listeners see at
                // that moment and not the one after the command returns.
                atLaunch = body->velocity();
            }));
    ASSERT_TRUE(actor->RunCommand(CommandWords::Jump, std::vector<Box>{Box(platform)}));
    // No step has run since the command, so the launch must be announced during the command
    // itself.
    EXPECT_EQ(launches, 1);
    EXPECT_GT(atLaunch.x, 0.0f);
    EXPECT_GT(atLaunch.y, 0.0f);
    // The launch has to be steeper than the straight line to the corner, about 26.6 degrees, or
    // the arc would run into the platform's edge.
    EXPECT_GT(Vector3::Angle(Vector3::right(), atLaunch), std::atan2(2.0f, 4.0f) * engine::Mathf::Rad2Deg);
}

// Sets an actor with an obstacle sensor on a long floor. The three note actions carry the names
// used as the sensor's commands, so a command that is issued ends up in the matching Heard list.
class ObstacleTest : public JumpTest {
protected:
    void SetUp() override {
        JumpTest::SetUp();
        far = AddAction<NoteAction>(actor->gameObject(), "Far");
        far->set_Name("far");
        near = AddAction<NoteAction>(actor->gameObject(), "Near");
        near->set_Name("near");
        gap = AddAction<NoteAction>(actor->gameObject(), "Gap");
        gap->set_Name("gap");
        sensor = actor->gameObject()->AddComponent<ObstacleSensor>();
        // The second probe meets the floor, which is tagged too but is no wall.
        sensor->Probes = {ObstacleRay{{0, 0.5f}, {1, 0}, 10}, ObstacleRay{{0, 0.5f}, {1, -1}, 3}};
        sensor->Tags = "Wall";
        // Splits the first probe's length of 10 at 5 units: hits closer than that issue the near
        // command, hits further away the far one.
        sensor->NearFraction = 0.5f;
        sensor->FarCommand = "far";
        sensor->NearCommand = "near";
        // The gap probe starts 1 unit ahead of the actor and looks 2 units down. With the actor at
        // a height of 0.5 it meets the floor, so no gap is reported there.
        sensor->GapOrigin = {1, 0};
        sensor->GapDirection = {0, -1};
        sensor->GapLength = 2;
        sensor->GapCommand = "gap";
        target = Make("Target");
        actor->transform()->set_position({0, 0.5f, 0});
        Step();
        actor->GetModule<TargetAwareness>()->Notice(target, LeapTargetSense(), false);
        // The floor runs from x = -20 to x = 40 with its top at 0. The gap test relies on that
        // right end.
        Box3("Floor", -20, 0, 60, 1)->AddComponent<TagListSource>()->Tags = {"Wall"};
        Step();
    }
    // A wall whose left face is at x and which stands on the floor, from height 0 to 3.
    Ref<engine::GameObject> Wall(float x, int layer, const std::vector<std::string>& tags) {
        auto wall = Box3("Wall", x, 3, 1, 3);
        wall->AddComponent<TagListSource>()->Tags = tags;
        wall->set_layer(layer);
        return wall;
    }
    /// (far, near, gap) commands issued by one scan.
    std::tuple<size_t, size_t, size_t> Scan() {
        // Cleared first, so the counts belong to this scan alone. They are read straight after it,
        // without a step.
        far->Heard.clear();
        near->Heard.clear();
        gap->Heard.clear();
        sensor->Scan();
        return {far->Heard.size(), near->Heard.size(), gap->Heard.size()};
    }
    Ref<NoteAction> far, near, gap;
    Ref<ObstacleSensor> sensor;
    Ref<engine::GameObject> target;
};

TEST_F(ObstacleTest, ProbesIssueTheirCommandsOnlyForRealObstaclesOnTheWay) {
    struct Case {
        const char* label;
        float targetX;
        float wallX;
        int layer;
        std::vector<std::string> tags;
        std::tuple<size_t, size_t, size_t> issued;
    };
    const std::vector<std::string> wall = {"Wall"};
    const std::vector<std::string> obstacleTags = {"Wall", CommandWords::LeapSound};
    // The target's place decides whether a wall is in the way: a wall at 7 is an obstacle for a
    // target at 20 but not for one at 4 or behind the actor. Tags are checked next, and on layer
    // 16 the Wall tag is not enough without the LeapSound one.
    const Case cases[] = {
        {"a far wall", 20, 7, 0, wall, {1, 0, 0}},
        {"a near wall", 20, 2, 0, wall, {0, 1, 0}},
        {"the target behind", -20, 2, 0, wall, {0, 0, 0}},
        {"a wall beyond the target", 4, 7, 0, wall, {0, 0, 0}},
        {"an untagged wall", 20, 2, 0, {"Rock"}, {0, 0, 0}},
        {"layer 16 without the tag", 20, 2, 16, wall, {0, 0, 0}},
        {"layer 16 with the tag", 20, 2, 16, obstacleTags, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        target->transform()->set_position({c.targetX, 0.5f, 0});
        auto placed = Wall(c.wallX, c.layer, c.tags);
        Step();
        EXPECT_EQ(Scan(), c.issued);
        engine::Object::DestroyImmediate(placed);
    }
}

TEST_F(ObstacleTest, TheGapCommandRunsEveryFrameOverAGapUnlessTheTargetIsFarBelow) {
    target->transform()->set_position({20, 0.5f, 0});
    EXPECT_EQ(std::get<2>(Scan()), 0u);
    // The floor ends at 40, so a probe 1 unit ahead of 39.5 looks down at 40.5 and finds nothing.
    actor->transform()->set_position({39.5f, 0.5f, 0});
    target->transform()->set_position({45, 0.5f, 0});
    Step();
    EXPECT_EQ(std::get<2>(Scan()), 1u);
    // A second scan from the same spot issues the command again, so it is not limited to the
    // moment the gap is first met.
    EXPECT_EQ(std::get<2>(Scan()), 1u);
    // The target is now 1.5 below the actor, and the gap no longer calls for a command.
    target->transform()->set_position({45, -1.0f, 0});
    EXPECT_EQ(std::get<2>(Scan()), 0u);
}

} // namespace
} // namespace skarvel::testing
