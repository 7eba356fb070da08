/*
 * Checks three ways of setting bodies in motion, the launch of a held object, the dash and the
 * steered propel, plus a trigger that issues a command when the target is in front. Tests set up
 * facing, ground and velocity, run the action by command or by direct call, then step the physics
 * and compare the velocity change with a worked value. The actor's body has no gravity in the push
 * tests, so a change in speed comes from the push under test. Side effects such as ignored
 * collisions, material requests, sounds and published events are checked beside the motion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/movement/DashAction.h"
#include "actions/movement/LaunchAction.h"
#include "actions/movement/PropelAction.h"
#include "actions/movement/RandomTurnTrigger.h"
#include "actions/targets/TargetRequest.h"
#include "actors/awareness/TargetAwareness.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/ground/GroundContactModule.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/math/Mathf.h"
#include "framework/events/GameEvents.h"
#include "framework/camera/CameraRig.h"
#include "framework/camera/SensorSettings.h"
#include "framework/events/ObjectEventArgs.h"
#include "framework/events/PositionEventArgs.h"
#include "framework/tags/TagListSource.h"
#include "tests/actions/ActionFixture.h"
#include "tests/actions/AttachmentFixture.h"
#include "tests/audio/LogCapture.h"
#include "world/modifiers/TimedModifiers.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

/// A sense whose reports make the perceived object the actor's target.
std::shared_ptr<SensorSettings> TargetSense() {
    auto sense = std::make_shared<SensorSettings>();
    sense->TargetCandidate = true;
    return sense;
}

class LaunchTest : public AttachmentTest {
protected:
    void SetUp() override {
        AttachmentTest::SetUp();
        actor->gameObject()->AddComponent<engine::BoxCollider>();
        launcher = actor->gameObject()->AddComponent<LaunchAction>();
        // Without spin the launch is purely linear, which keeps the expected velocity simple.
        launcher->Spin = 0.0f;
        Step();
    }
    // Puts a weightless crate of mass 2 into slot 1, ready to be launched. The mass differs from 1
    // so that a launch speed not divided by mass would show up.
    Ref<engine::GameObject> Hold() {
        auto crate = MakeCrate("Crate");
        auto body = crate->GetComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        body->set_mass(2.0f);
        slots->Place(1, crate, slots->Attach(1, crate, false), Vector3::zero());
        return crate;
    }
    Ref<LaunchAction> launcher;
};

TEST_F(LaunchTest, ALeftFacingLauncherThrowsAlongMinusXAtSpeedOverMassAndAnnouncesTheObject) {
    // A yaw of 270 degrees turns the forward axis to minus x.
    actor->transform()->set_eulerAngles({0, 270, 0});
    auto crate = Hold();
    engine::Box announced;
    GameEvents::Bus().Subscribe<ObjectEventArgs>(
        GameEvents::kObjectHandled,
        engine::EventHandler<ObjectEventArgs>::FromLambda(actor,
            [&](const engine::Box&, const std::shared_ptr<ObjectEventArgs>& args) { announced = args->Target(); }),
        true);
    ASSERT_TRUE(actor->RunCommand(CommandWords::Launch));
    Step();
    const Vector3 v = crate->GetComponent<engine::Rigidbody>()->velocity();
    // The crate's mass of 2 halves the launcher's speed: 85 / 2 = 42.5, negative because the actor
    // faces left.
    EXPECT_NEAR(v.x, -42.5f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    EXPECT_EQ(announced.As<Ref<engine::GameObject>>(), crate);
    // Nothing left in the slot: refused.
    EXPECT_FALSE(launcher->CanExecute(std::make_shared<TargetRequest>()));
}

TEST_F(LaunchTest, TheObjectPassesThroughUntilClearAndADisabledLauncherRestoresThePair) {
    auto crate = Hold();
    const auto actorObject = actor->gameObject();
    actor->RunCommand(CommandWords::Launch);
    // Runs until the crate is 2 units away, compared as a squared distance of 4. The cap of 200
    // steps keeps the test from hanging if the crate never gets clear.
    for (int i = 0; i < 200 && (crate->transform()->position() - actor->transform()->position()).sqrMagnitude() < 4.0f;
         ++i) {
        EXPECT_TRUE(CollisionIgnore::IsIgnored(actorObject, crate));
        Step();
    }
    // One more step lets the launcher notice the distance and restore the collision.
    Step();
    EXPECT_FALSE(CollisionIgnore::IsIgnored(actorObject, crate));

    auto second = Hold();
    actor->RunCommand(CommandWords::Launch);
    EXPECT_TRUE(CollisionIgnore::IsIgnored(actorObject, second));
    // The second crate is still close, so the pair can only be restored by the disabling itself.
    // No step is taken, which means it has to happen at once.
    launcher->set_enabled(false);
    EXPECT_FALSE(CollisionIgnore::IsIgnored(actorObject, second));
}

// Gives the actor a body that neither falls nor turns and faces it along plus x, so that a push
// shows up as a plain change of velocity.
class PushTest : public AttachmentTest {
protected:
    void SetUp() override {
        AttachmentTest::SetUp();
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
        actor->transform()->set_eulerAngles({0, 90, 0});
    }
    void SetGrounded(bool grounded) { actor->GetModule<GroundContactModule>()->groundedOverride = grounded; }
    /// The velocity change one physics step of force f gives the unit-mass body.
    float Dv(float f) { return f * runtime().time().fixedDeltaTime; }
    Ref<engine::Rigidbody> body;
};

TEST_F(PushTest, TheDashPushesAlongItsFacingAndHoldsItsSpeedNearTheLimit) {
    auto dash = actor->gameObject()->AddComponent<DashAction>();
    dash->Force = 10.0f;
    Step();
    struct Case {
        const char* label;
        float yaw;
        float limit;
        bool absolute;
        float speed;   // x velocity before the step
        float share;   // of the force along +x
    };
    // The sign of the limit chooses the direction. Relative to the facing, -16 pushes backwards,
    // which is plus x for an actor that faces left; with the absolute setting, -16 means minus x
    // whatever the facing. The last two cases start in motion: 20 is above the limit of 16 and is
    // braked with the full force, while 13 is 3 below it and gets three quarters of the force.
    const Case cases[] = {
        {"forwards", 90, 16, false, 0, 1},
        {"backwards relative to a right facing", 90, -16, false, 0, -1},
        {"backwards relative to a left facing", 270, -16, false, 0, 1},
        {"absolute left while facing right", 90, -16, true, 0, -1},
        {"absolute left while facing left", 270, -16, true, 0, -1},
        {"over the limit brakes in full", 90, 16, false, 20, -1},
        {"near the limit fades", 90, 16, false, 13, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        actor->transform()->set_eulerAngles({0, c.yaw, 0});
        dash->SpeedLimit = c.limit;
        dash->AbsoluteDirection = c.absolute;
        // The first step runs with the new facing and speed but without a push. The second one
        // applies the push, so exactly one step of force is measured.
        body->set_velocity({c.speed, 0, 0});
        Step();
        dash->Push(dash->DashFacing());
        Step();
        // Comparing the change rather than the final speed lets moving and resting cases share one
        // formula. With a step of 0.02 s, a force of 10 gives 0.2, and the fading case 0.15.
        EXPECT_NEAR(body->velocity().x - c.speed, Dv(10.0f) * c.share, 1e-3f);
    }
    // Seven pushes must leave a single request under the dash's name and id, so repeated pushes do
    // not pile up entries.
    const auto& requests = actor->GetModule<PhysicMaterialModule>()->Requests;
    const auto dashes = std::count_if(requests.begin(), requests.end(), [&](const MaterialRequest& r) {
        return r.Key == dash->Name() && r.Id == 1;
    });
    EXPECT_EQ(dashes, 1);
}

TEST_F(PushTest, ANegativeDashForceIsOnlyWarnedAbout) {
    // The capture has to exist before the component is added, or a warning raised while it starts
    // would be missed.
    LogCapture log;
    auto dash = actor->gameObject()->AddComponent<DashAction>();
    dash->Force = -5.0f;
    Step();
    const auto warned = std::count_if(log.Entries().begin(), log.Entries().end(), [&](const LogEntry& e) {
        return e.Message.find(dash->Name()) != std::string::npos;
    });
    EXPECT_EQ(warned, 1);
    // The value is kept as it was set: it is neither clamped to zero nor made positive.
    EXPECT_EQ(dash->Force, -5.0f);
}

TEST_F(PushTest, EndingTheDashStopsItsSoundOnlyWhenContinuous) {
    auto dash = actor->gameObject()->AddComponent<DashAction>();
    // Long enough that the dash is still running when the test ends it by hand two steps later.
    dash->Duration = 5.0f;
    Step();
    for (const bool continuous : {true, false}) {
        SCOPED_TRACE(continuous ? "continuous" : "one-shot");
        const auto sound = AddSound(*actor, dash->Name(), continuous);
        // The request is created here instead of through a command because the same object must be
        // handed to End.
        auto request = dash->CreateRequest(dash->Name(), nullptr, {});
        dash->Execute(request);
        Step(2);
        // Without a voice playing at this point, the count of 0 expected below for a continuous
        // sound would prove nothing.
        ASSERT_EQ(VoicesOf(*actor, sound), 1u);
        dash->End(request, false);
        Step(2);
        EXPECT_EQ(VoicesOf(*actor, sound), continuous ? 0u : 1u);
        // Silences a voice that outlived the dash, so that it cannot be counted in a later round.
        actor->GetModule<ActorSoundPlayer>()->Stop(sound);
        Step();
    }
}

class PropelTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        propel = actor->gameObject()->AddComponent<PropelAction>();
        // Equal forces make the push the same with and without the boost, so the tests need not
        // know which phase they are in.
        propel->Force = propel->BoostForce = 10.0f;
        Step();
        ground = actor->GetModule<GroundContactModule>();
    }
    // Sends the input vector as the dash command's one argument. The command runs on each call, so
    // a caller that skips it for some steps creates the pause that the boost looks for.
    void Propel(const Vector3& input) {
        actor->RunCommand(CommandWords::Dash, std::vector<engine::Box>{engine::Box(input)});
    }
    Ref<PropelAction> propel;
    std::shared_ptr<GroundContactModule> ground;
};

TEST_F(PropelTest, TheBoostRestartsOnlyAfterAPauseAtRest) {
    propel->BoostWindow = 0.01f;
    Propel({1, 0, 0});
    // Serves as the boost's identity: an unchanged start time means the same boost goes on, a
    // later one means that a new boost began.
    const float first = propel->BoostStartTime;
    // Consecutive steps: no restart.
    for (int i = 0; i < 3; ++i) {
        Step();
        Propel({1, 0, 0});
        EXPECT_EQ(propel->BoostStartTime, first);
    }
    // Two steps without an execution, the body almost at rest: a new boost.
    body->set_velocity(Vector3::zero());
    Step();
    Step();
    Propel({1, 0, 0});
    EXPECT_GT(propel->BoostStartTime, first);
}

TEST_F(PropelTest, SlopesTaggedGroundAndNoInput) {
    // At 60 degrees the normal is about (-0.87, 0.5), so moving right is uphill and moving left is
    // downhill.
    const float angle = 60.0f * engine::Mathf::Deg2Rad;
    // Ground rising to the right: its normal points up and to the left.
    const engine::Vector2 steep(-std::sin(angle), std::cos(angle));
    struct Case {
        const char* label;
        bool grounded;
        engine::Vector2 normal;
        Vector3 input;
        bool pushesX;
        bool braked;
        bool material;
    };
    const Case cases[] = {
        {"uphill on a steep slope", true, steep, {1, 0, 0}, false, false, true},
        {"downhill on a steep slope", true, steep, {-1, 0, 0}, true, false, true},
        {"flat ground", true, {0, 1}, {1, 0, 0}, true, false, true},
        {"no input", true, {0, 1}, {0, 0, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Requests outlive a case, so they are cleared to let the count below show what this case
        // alone added.
        actor->GetModule<PhysicMaterialModule>()->Requests.clear();
        ground->groundedOverride = c.grounded;
        ground->GroundNormal = c.normal;
        // The speed along z is a marker. A push acts in the x-y plane and leaves it alone, while
        // braking clears the whole velocity, so z reads exactly 0 only when the actor was braked.
        body->set_velocity({0, 0, 0.5f});
        Propel(c.input);
        Step();
        EXPECT_EQ(std::fabs(body->velocity().x) > 1e-4f, c.pushesX);
        EXPECT_EQ(body->velocity().z == 0.0f, c.braked);
        EXPECT_EQ(actor->GetModule<PhysicMaterialModule>()->Requests.size(), c.material ? 1u : 0u);
    }
}

TEST_F(PropelTest, OnTaggedGroundThePushFollowsTheSurface) {
    auto ice = Make("Ice");
    ice->AddComponent<TagListSource>()->Tags = {"Slick"};
    propel->GroundTag = "Slick";
    ground->groundedOverride = true;
    ground->GroundObject = ice;
    // Ground falling to the right; pushing left climbs it.
    const float angle = 30.0f * engine::Mathf::Deg2Rad;
    // The normal is (0.5, 0.87), which makes the surface direction (0.87, -0.5): down to the right
    // and up to the left.
    ground->GroundNormal = {std::sin(angle), std::cos(angle)};
    Propel({-1, 0, 0});
    Step();
    EXPECT_LT(body->velocity().x, 0.0f);
    // The ratio does not depend on the size of the push. Along a 30 degree slope it is -tan(30),
    // about -0.58, so a leftward velocity comes with an upward one. The check above rules out a
    // division by zero.
    EXPECT_NEAR(body->velocity().y / body->velocity().x, -std::tan(angle), 1e-3f);
}

TEST_F(PropelTest, TheHeadingIsPublishedOnlyWithARigAndSpeed) {
    propel->PublishMove = true;
    int published = 0;
    GameEvents::Bus().Subscribe<PositionEventArgs>(
        GameEvents::kCameraLookAhead,
        engine::EventHandler<PositionEventArgs>::FromLambda(
            actor, [&](const engine::Box&, const std::shared_ptr<PositionEventArgs>&) { ++published; }),
        true);
    // Sets the speed, lets two steps pass and then propels once, so a call can publish at most one
    // heading for that command.
    auto moveAt = [&](float speed) {
        body->set_velocity({speed, 0, 0});
        Step();
        Step();
        Propel({1, 0, 0});
    };
    moveAt(5.0f);
    EXPECT_EQ(published, 0);  // no rig
    Make("Rig")->AddComponent<CameraRig>();
    moveAt(0.5f);
    EXPECT_EQ(published, 0);  // too slow
    moveAt(5.0f);
    // Still 1 in total, since neither of the two earlier attempts published anything.
    EXPECT_EQ(published, 1);
}

TEST_F(PropelTest, ASpeedFactorOfZeroMakesNoPush) {
    actor->GetModule<TimedModifiers>()->SetFactorB(0.0f);
    // Off the ground with a diagonal input, both axes could be pushed, so both must stay at
    // exactly 0.
    ground->groundedOverride = false;
    Propel({1, -1, 0});
    Step();
    EXPECT_EQ(body->velocity().x, 0.0f);
    EXPECT_EQ(body->velocity().y, 0.0f);
}

TEST_F(PushTest, TheRandomTriggerRunsOnlyWithTheTargetInFront) {
    // The listener sits on a child object of the actor, and commands issued on the actor must
    // reach it there.
    auto note = Make("Note", actor->gameObject())->AddComponent<NoteAction>();
    auto trigger = actor->gameObject()->AddComponent<RandomTurnTrigger>();
    trigger->Command = "note";
    // With no waiting time between attempts, the target's direction alone decides whether the
    // command runs, and chance plays no part.
    trigger->MinInterval = trigger->MaxInterval = 0.0f;
    auto target = Make("Target");
    Step();
    actor->GetModule<TargetAwareness>()->Notice(target, TargetSense(), false);
    Step();
    struct Case {
        const char* label;
        Vector3 target;
        bool runs;
    };
    // The actor faces plus x from the origin. The angles follow from the positions: (5, 5) lies at
    // 45 degrees and (1, 2.75) at atan(2.75), about 70 degrees. The edge of the accepted cone
    // therefore falls between the two.
    const Case cases[] = {
        {"behind", {-5, 0, 0}, false},
        {"45 degrees above the facing", {5, 5, 0}, true},
        {"70 degrees above the facing", {1, 2.75f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Forgets what the previous position triggered; otherwise one accepted case would make
        // later ones look accepted too.
        note->Heard.clear();
        target->transform()->set_position(c.target);
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_EQ(!note->Heard.empty(), c.runs);
    }
}

} // namespace
} // namespace skarvel::testing
