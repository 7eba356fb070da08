/*
 * Drives a camera rig that follows a target and checks what it computes on the way: smoothing,
 * look-ahead, the pull of flagged objects, axis constraints, weights and parameter tweens. Input
 * reaches the rig by moving the target, by publishing on the global event bus or by setting its
 * public fields, and a frame then turns it into a Goal and a position. Several tests read Goal
 * instead of the position, because the position only approaches the goal over time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraRig.h"
#include "framework/camera/CameraRigTexts.h"
#include "framework/events/GameEvents.h"
#include "tests/support/EngineTest.h"
#include "tween/host/Tweens.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::Vector3;
namespace Texts = CameraRigTexts;

class CameraRigTest : public engine::testing::EngineTest {
protected:
    // The base set-up comes first, then the tween system, so both are ready when the rig is
    // created. The target stays at the origin and the rig starts at depth -10, straight in front
    // of it.
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::Configure();
        target = Make("target");
        auto object = Make("rig");
        object->transform()->set_position({0, 0, -10});
        rig = object->AddComponent<CameraRig>();
        rig->Target = target;
    }
    // The event names an object by its transform, and the rig reacts only if that object is the
    // one it follows. x and y give the push direction on each axis.
    void LookAheadEvent(const Ref<engine::GameObject>& object, float x, float y) {
        GameEvents::Bus().Publish(GameEvents::kCameraLookAhead, engine::Box(),
                                  std::make_shared<PositionEventArgs>(object->transform(), x, y));
    }
    // True marks the object as one that pulls the goal, false takes the mark away.
    void Flag(const Ref<engine::GameObject>& object, bool value) {
        GameEvents::Bus().Publish(GameEvents::kPhysicsFlagChanged, engine::Box(),
                                  std::make_shared<FlagEventArgs>(object->transform(), value));
    }
    // Moves the target so that this frame's unconstrained goal x is x, and runs one frame.
    void GoalXAt(float x) {
        target->transform()->set_position({x, 0, 0});
        Step();
    }

    Ref<engine::GameObject> target;
    Ref<CameraRig> rig;
};

TEST_F(CameraRigTest, ConvergesOnTheTargetPlusHeightOffsetAndKeepsItsDepth) {
    target->transform()->set_position({3, 4, 7});
    StepSeconds(10);
    const Vector3 at = rig->transform()->position();
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    // The height offset is -1 by default, so a target at y 4 puts the rig at 3. The target's depth
    // of 7 is ignored.
    EXPECT_NEAR(at.y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
}

TEST_F(CameraRigTest, TheWorkingStiffnessDrivesFollowingAndDrifting) {
    // A target height of 1 cancels the -1 offset, so the goal lies at y 0, where the rig already
    // is, and only x has to move.
    target->transform()->set_position({10, 1, 0});
    rig->CurrentStiffness = Vector3(1000, 1000, 1000);
    Step();
    EXPECT_NEAR(rig->transform()->position().x, 10.0f, 0.1f);  // the configured 2.5 would move it under 1

    // With following off, the rig coasts on Velocity and the same stiffness acts as its damping.
    rig->FollowEnabled = false;
    rig->Velocity = Vector3(30, 0, 0);
    rig->CurrentStiffness = Vector3(2, 2, 2);
    const float x = rig->transform()->position().x;
    Step();
    const float dt = engine::Time::deltaTime();
    // The speed of 30 is first cut to 10 and the move uses that full value; the damping by exp(-2
    // * dt) comes after it. At 1/60 s the rig moves about 0.167 and keeps a speed of about 9.67.
    EXPECT_NEAR(rig->transform()->position().x, x + 10.0f * dt, 1e-4f);  // limited to MaxDriftSpeed
    EXPECT_NEAR(rig->Velocity.x, 10.0f * std::exp(-2.0f * dt), 1e-4f);
    // The smoothing state from following is cleared, so it cannot give a push when following
    // resumes.
    EXPECT_EQ(rig->SmoothVelocity, Vector3());
}

TEST_F(CameraRigTest, LookAheadFollowsEventsForTheFollowedObjectAndReturnsAfterThem) {
    auto other = Make("other");
    for (int i = 0; i < 30; ++i) {
        // Thirty frames of events for an object that is not the target must leave the look-ahead
        // at exactly zero.
        LookAheadEvent(other, 1, 1);
        Step();
    }
    EXPECT_EQ(rig->LookAhead, Vector3());
    const float start = engine::Time::time();
    // The small margin keeps rounding from adding one more frame. The checks use the time that
    // really passed, and an event is sent every frame because the offset starts to return as soon
    // as the events stop.
    while (engine::Time::time() - start < 0.5f - 1e-4f) {
        LookAheadEvent(target, 0, -1);
        Step();
    }
    const float pushed = engine::Time::time() - start;
    EXPECT_NEAR(rig->LookAhead.y, -10.0f * pushed, 1e-3f);
    EXPECT_FLOAT_EQ(rig->LookAhead.x, 0.0f);
    const float back = engine::Time::time();
    while (engine::Time::time() - back < 0.5f - 1e-4f) Step();
    // Going out runs at 10 units a second and coming back at 6, so after half a second each way y
    // is about -5 + 3 = -2.
    EXPECT_NEAR(rig->LookAhead.y, -10.0f * pushed + 6.0f * (engine::Time::time() - back), 1e-3f);
    StepSeconds(2);
    // The remaining 2 units take a third of a second. After that the offset must stop at zero and
    // not swing past it.
    EXPECT_FLOAT_EQ(rig->LookAhead.y, 0.0f);
}

TEST_F(CameraRigTest, FlaggedObjectsPullTheGoalLessWithDistanceAndIgnoreHeight) {
    struct Case {
        Vector3 offset;
        float shiftX;
    };
    // The target is at x 0, so Goal.x is the pull alone. At distance 5 it is half the offset, at
    // 25 a quarter (6.25) and at 50 nothing. An object straight above adds nothing, and y keeps
    // the height offset of -1.
    for (const Case& c : {Case{{5, 0, 0}, 2.5f}, Case{{25, 0, 0}, 6.25f}, Case{{50, 0, 0}, 0.0f},
                          Case{{0, 5, 0}, 0.0f}}) {
        auto flagged = Make("flagged");
        flagged->transform()->set_position(c.offset);
        Flag(flagged, true);
        Step();
        EXPECT_NEAR(rig->Goal.x, c.shiftX, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(rig->Goal.y, -1.0f, 1e-4f);
        // Without this the objects of earlier cases would go on pulling and distort the next one.
        Flag(flagged, false);
        EXPECT_TRUE(rig->FlaggedObjects.empty());
    }
}

TEST_F(CameraRigTest, DestroyedFlaggedObjectsArePruned) {
    auto flagged = Make("flagged");
    Flag(flagged, true);
    // Flagging twice must keep one entry, or the object would pull twice and a single unflagging
    // would not release it.
    Flag(flagged, true);
    EXPECT_EQ(rig->FlaggedObjects.size(), 1u);
    // No unflagging event is sent, so the rig has to drop the dead reference itself during its
    // frame.
    engine::Object::DestroyImmediate(flagged);
    Step();
    EXPECT_TRUE(rig->FlaggedObjects.empty());
    EXPECT_NEAR(rig->Goal.x, 0.0f, 1e-6f);
}

TEST_F(CameraRigTest, ALaterFixedConstraintReplacesAnEarlierOneAndBoundsWaitWhileOneHolds) {
    // A width of 0 makes a constraint fixed: the goal takes its value outright. The floor below
    // has a width of 5 and so acts as a bound, which applies once no fixed constraint is left on
    // the axis.
    rig->AddXConstraint("first", 5, 0);
    rig->AddXConstraint("second", 7, 0);
    rig->AddAxisConstraint("floor", 2, 100, 5);
    GoalXAt(0);
    EXPECT_FLOAT_EQ(rig->Goal.x, 7.0f);
    // Removing the later one brings the earlier one back, so constraints are kept by name and not
    // overwritten.
    rig->RemoveAxisConstraint("second", 0);
    GoalXAt(0);
    EXPECT_FLOAT_EQ(rig->Goal.x, 5.0f);
    rig->RemoveAxisConstraint("first", 0);
    GoalXAt(0);
    EXPECT_FLOAT_EQ(rig->Goal.x, 100.0f);
    rig->ApplyAxisConstraints();  // bounds are not snapped to
    rig->AddXConstraint("second", 7, 0);
    // Applying moves the rig itself at once, without a frame or smoothing, but only to a fixed
    // value.
    rig->ApplyAxisConstraints();
    EXPECT_FLOAT_EQ(rig->transform()->position().x, 7.0f);
}

TEST_F(CameraRigTest, ALowerBoundRaisesSlowsAndSnapsTheGoal) {
    rig->AddXConstraint("edge", 10, 5);
    struct Case {
        float goal;
        float expectedGoal;
        float factor;
    };
    // The bound is 10 with a slowing zone of 5 above it. Goal 8 is raised to 10; 12 stays but
    // follows at (12 - 10) / 5 = 0.4 of the speed; 10.05 is close enough to snap to 10 at full
    // speed; 20 lies beyond the zone.
    for (const Case& c : {Case{8, 10, 1}, Case{12, 12, 0.4f}, Case{10.05f, 10, 1}, Case{20, 20, 1}}) {
        GoalXAt(c.goal);
        EXPECT_NEAR(rig->Goal.x, c.expectedGoal, 1e-4f) << c.goal;
        EXPECT_NEAR(rig->ConstraintFactors.x, c.factor, 1e-4f) << c.goal;
    }
}

TEST_F(CameraRigTest, RemovingAConstraintOverTwoSecondsRestoresItsWeightOverTwoSeconds) {
    rig->AddXConstraint("k", 0, 0);
    rig->AddYConstraint("quick", 0, 0);
    rig->RemoveAxisConstraint("quick", 0);
    EXPECT_FLOAT_EQ(rig->Weights[1], 1.0f);  // duration 0 leaves the weight alone
    // Removal over time drops the axis weight to near zero and ramps it back, so the rig eases
    // towards its free goal instead of jumping.
    rig->RemoveAxisConstraint("k", 2);
    Step();
    EXPECT_LT(rig->Weights[0], 0.1f);
    StepSeconds(1);
    EXPECT_GT(rig->Weights[0], 0.1f);
    EXPECT_LT(rig->Weights[0], 1.0f);
    // The frame, the second and this stretch make just over 2.1 s, so the ramp must be complete.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(rig->Weights[0], 1.0f);
    // A duration of 0 leaves all weights at zero and starts no ramp, so the rig stands still until
    // a later call fades them in.
    rig->FadeInWeights(0);
    EXPECT_EQ(rig->Weights, (std::array<float, 3>{0, 0, 0}));
    const Vector3 before = rig->transform()->position();
    GoalXAt(20);
    EXPECT_EQ(rig->transform()->position(), before);  // no weight, no following
    rig->FadeInWeights(1);
    StepSeconds(1.1);
    EXPECT_EQ(rig->Weights, (std::array<float, 3>{1, 1, 1}));
}

TEST_F(CameraRigTest, ChangingTheConfiguredHeightStopsItsTween) {
    // Returns the value before the tween. The last argument is a rate, so going from -1 to 5 would
    // take 6 s.
    EXPECT_FLOAT_EQ(rig->TweenParameter(Texts::HeightOffset, 5, 1), -1.0f);
    StepSeconds(1);
    EXPECT_GT(rig->CurrentHeightOffset, -1.0f);
    rig->HeightOffset = 2;
    Step();
    EXPECT_FLOAT_EQ(rig->CurrentHeightOffset, 2.0f);
    // Long enough for the old tween to reach 5 if it were still running.
    StepSeconds(6);
    EXPECT_FLOAT_EQ(rig->CurrentHeightOffset, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(rig), std::string(Texts::HeightOffset)));
}

TEST_F(CameraRigTest, TweenParameterSetsAtOnceWithoutChangeTweensEveryNameAndRefusesUnknownOnes) {
    // The parameter is already 10, so there is nothing to tween and the current value comes back.
    EXPECT_FLOAT_EQ(rig->TweenParameter(Texts::LookAheadDistanceX, 10, 4), 10.0f);
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(rig), std::string(Texts::LookAheadDistanceX)));

    EXPECT_FLOAT_EQ(rig->TweenParameter(Texts::LookAheadSpeedX, 20, 10), 10.0f);
    StepSeconds(0.5);
    EXPECT_GT(rig->GetParameter(Texts::LookAheadSpeedX), 10.0f);
    // A second tween completes the running one first and reports the value it left.
    EXPECT_FLOAT_EQ(rig->TweenParameter(Texts::LookAheadSpeedX, 20, 10), 20.0f);
    EXPECT_FLOAT_EQ(rig->GetParameterDefault(Texts::LookAheadSpeedX), 10.0f);
    // Heads back to the default: the call reports the present 20, and 10 units at 10 a second take
    // 1 s.
    EXPECT_FLOAT_EQ(rig->TweenParameterFromDefault(Texts::LookAheadSpeedX, 10), 20.0f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(rig->CurrentLookAheadSpeed.x, 10.0f);

    EXPECT_TRUE(std::isnan(rig->GetParameter("Zoom")));
    EXPECT_TRUE(std::isnan(rig->TweenParameter("Zoom", 1, 1)));
    EXPECT_TRUE(std::isnan(rig->GetParameterDefault("Zoom")));
    // Setting has no return value to signal failure, but it logs like the three calls above, which
    // makes four errors.
    rig->SetParameter("Zoom", 3);
    EXPECT_EQ(Errors().size(), 4u);
}

TEST_F(CameraRigTest, FindPrefersTheMainCamerasParentThenTheFirstRigAndLogsWhenThereIsNone) {
    // A second rig is present throughout, so the search has a real choice to make.
    auto other = Make("other rig")->AddComponent<CameraRig>();
    auto camera = Make("camera", rig->gameObject());
    camera->set_tag("MainCamera");
    camera->AddComponent<engine::Camera>();
    EXPECT_TRUE(CameraRig::Find() == rig);
    EXPECT_TRUE(CameraRig::get_Current() == rig);
    EXPECT_EQ(rig->get_Camera().size(), 1u);
    // Takes the child camera with it, which leaves no main camera until the loose one is tagged.
    engine::Object::DestroyImmediate(rig->gameObject());
    auto loose = Make("loose camera");
    loose->set_tag("MainCamera");
    loose->AddComponent<engine::Camera>();
    // This main camera has no rig above it, so the search falls back to a rig in the scene.
    EXPECT_TRUE(CameraRig::Find() == other);
    engine::Object::DestroyImmediate(other->gameObject());
    EXPECT_FALSE(CameraRig::Find());
    EXPECT_EQ(Errors().size(), 1u);
}

} // namespace
} // namespace skarvel
