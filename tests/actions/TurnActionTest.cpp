/*
 * Checks turning an actor between its facings, and copying velocity between two bodies. Turn sends
 * the turn word with up to three arguments, a target or direction, a level and a speed factor, and
 * a refused turn comes back as null. An accepted one rotates the body over several steps while
 * TurningTo and TurnLevel describe it, and both fall back to idle when it ends. SetGrounded
 * overrides ground contact, because a turn in the air follows other rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "actions/CommandWords.h"
#include "actions/turning/MatchVelocityAction.h"
#include "actions/turning/TurnAction.h"
#include "actions/turning/TurnRequest.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Transform.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;
using Constraints = engine::RigidbodyConstraints;

class TurnActionTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Crab");
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        body->set_constraints(Constraints::FreezeRotation);
        turn = AddAction<TurnAction>(actor->gameObject(), "Turn");
        note = AddAction<NoteAction>(actor->gameObject(), "Note");
        // The facings used here are yaw 91 for right, 269 for left and 180 for up, so a full
        // change of side covers 178 degrees.
        SetYaw(91);
        Step();
        SetGrounded(true);
    }
    void SetYaw(float yaw) { actor->transform()->set_eulerAngles({0, yaw, 0}); }
    float Yaw() const { return actor->transform()->eulerAngles().y; }
    void SetGrounded(bool grounded) { actor->GetModule<GroundContactModule>()->groundedOverride = grounded; }
    std::shared_ptr<TurnRequest> Turn(std::vector<Box> args) {
        // A null from RunCommand stays null through the cast, so refusals can be tested on the
        // result directly.
        return std::dynamic_pointer_cast<TurnRequest>(actor->RunCommand(CommandWords::Turn, std::move(args)));
    }
    void StepUntilIdle() {
        // The cap keeps a turn that never ends from hanging the run; the checks after it then fail
        // instead.
        for (int i = 0; i < 200 && turn->TurningTo != FacingDirection::None; ++i) Step();
    }

    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    Ref<TurnAction> turn;
    Ref<NoteAction> note;
};

TEST_F(TurnActionTest, TheTurnsDurationAndEndFollowFromFacingTargetSpeedAndGround) {
    const auto left = FacingDirection::Left;
    struct Case {
        const char* label;
        float startYaw;
        std::vector<Box> args;
        bool grounded = true;
        float airFactor = 0;
        Constraints constraints = Constraints::FreezeRotation;
        std::optional<float> duration;  // none: refused
        float targetYaw = 0;
    };
    // The duration is the angle divided by the speed, 300 degrees per second by default. Right to
    // left takes 178 / 300 = 0.593 s, a speed factor of 2 halves that, and turning up covers just
    // 180 - 91 = 89 degrees. In the air AirFactor scales the speed, so 0.5 gives 178 / 150 = 1.187
    // s and 0 refuses the turn, unless the command brings its own factor. A yaw of 269.05 is close
    // enough to 269 to count as already facing left.
    const Case cases[] = {
        {"right to left on the ground", 91, {Box(left)}, true, 0, Constraints::FreezeRotation, 178.0f / 300, 269},
        {"speed factor 2 in the air", 91, {Box(Vector3(-1, 0, 0)), Box(0), Box(2.0f)}, false, 0,
         Constraints::FreezeRotation, 178.0f / 600, 269},
        {"speed factor 2 on the ground", 269, {Box(Vector3(1, 0, 0)), Box(0), Box(2.0f)}, true, 0,
         Constraints::FreezeRotation, 178.0f / 600, 91},
        {"in the air without factor", 91, {Box(left)}, false, 0, Constraints::FreezeRotation, std::nullopt},
        {"in the air at half speed", 91, {Box(left)}, false, 0.5f, Constraints::FreezeRotation, 178.0f / 150, 269},
        {"already facing left", 269.05f, {Box(left)}, true, 0, Constraints::FreezeRotation, std::nullopt},
        {"target straight above", 91, {Box(Vector3(0, 1, 0))}, true, 0, Constraints::FreezeRotation, std::nullopt},
        {"one rotation free", 91, {Box(left)}, true, 0,
         static_cast<Constraints>(static_cast<int>(Constraints::FreezeRotation) & ~32), std::nullopt},
        {"up", 91, {Box(FacingDirection::Up)}, true, 0, Constraints::FreezeRotation, 89.0f / 300, 180},
        {"down is right", 269, {Box(FacingDirection::Down)}, true, 0, Constraints::FreezeRotation, 178.0f / 300, 91},
        {"no target while facing right", 91, {}, true, 0, Constraints::FreezeRotation, 178.0f / 300, 269},
        {"no target while facing left", 269, {}, true, 0, Constraints::FreezeRotation, 178.0f / 300, 91},
    };
    // Makes the start observable: an accepted turn is heard once, a refused one not at all.
    turn->StartCommand = "note";
    for (const Case& c : cases) {
        SetYaw(c.startYaw);
        SetGrounded(c.grounded);
        turn->AirFactor = c.airFactor;
        // Set anew for each case, since one of them frees a rotation axis and is refused for it.
        body->set_constraints(c.constraints);
        note->Heard.clear();
        const auto request = Turn(c.args);
        if (!c.duration) {
            EXPECT_FALSE(request) << c.label;
            EXPECT_TRUE(note->Heard.empty()) << c.label;
            continue;
        }
        ASSERT_TRUE(request) << c.label;
        EXPECT_NEAR(request->Duration, *c.duration, 1e-4f) << c.label;
        EXPECT_FLOAT_EQ(request->TargetYaw, c.targetYaw) << c.label;
        EXPECT_EQ(note->Heard.size(), 1u) << c.label;
        StepUntilIdle();
        EXPECT_EQ(request->State(), Request::Succeeded) << c.label;
        EXPECT_NEAR(Yaw(), c.targetYaw, 0.01f) << c.label;
        // Turned as the body, whose rotations stay frozen.
        EXPECT_NEAR(body->rotation().eulerAngles().y, c.targetYaw, 0.01f) << c.label;
        EXPECT_EQ(body->angularVelocity(), Vector3::zero()) << c.label;
    }
}

TEST_F(TurnActionTest, AHigherLevelOrTheOtherSideSupersedesTheRunningTurn) {
    const auto first = Turn({Box(FacingDirection::Left), Box(3)});
    ASSERT_TRUE(first);
    Step(15);
    // While a turn runs, its level guards it: a lower level is refused, and so is the same level
    // to the same side.
    EXPECT_EQ(turn->TurnLevel, 3);
    EXPECT_FALSE(Turn({Box(FacingDirection::Right), Box(1)})) << "lower level";
    EXPECT_FALSE(Turn({Box(FacingDirection::Left), Box(3)})) << "same turn";

    const auto back = Turn({Box(FacingDirection::Right), Box(3)});
    ASSERT_TRUE(back);
    // A superseded turn counts as done, not as failed, so whoever waits on its request is released
    // normally.
    EXPECT_EQ(first->State(), Request::Succeeded);
    EXPECT_EQ(turn->Current, back);
    EXPECT_EQ(turn->TurningTo, FacingDirection::Right);
    // The replaced tween's stop leaves the new turn running.
    Step();
    EXPECT_TRUE(back->IsRunning());

    const auto higher = Turn({Box(FacingDirection::Right), Box(4)});
    ASSERT_TRUE(higher) << "a higher level to the same side";
    EXPECT_EQ(back->State(), Request::Succeeded);
    StepUntilIdle();
    EXPECT_EQ(higher->State(), Request::Succeeded);
    // The level drops back with the end of the turn. Were it still 4, the command with level 0
    // below would be refused.
    EXPECT_EQ(turn->TurnLevel, 0);
    EXPECT_NEAR(Yaw(), 91, 0.01f);
    EXPECT_TRUE(Turn({Box(FacingDirection::Left), Box(0)})) << "any level once idle";
}

TEST_F(TurnActionTest, DisablingStopsTheTurnAndCompletesItsRequest) {
    const auto request = Turn({Box(FacingDirection::Left)});
    ASSERT_TRUE(request);
    Step(5);
    turn->set_enabled(false);
    const float stoppedAt = Yaw();
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_EQ(turn->TurningTo, FacingDirection::None);
    EXPECT_EQ(turn->TurnLevel, 0);
    // Long enough for the whole turn: with steps of 0.02 s, 40 steps are 0.8 s against 0.593 s. An
    // unchanged yaw therefore shows that the rotation has really stopped.
    Step(40);
    EXPECT_FLOAT_EQ(Yaw(), stoppedAt);
    // Stopped on the way: past the start at 91, short of the end at 269.
    EXPECT_GT(stoppedAt, 91.5f);
    EXPECT_LT(stoppedAt, 268.0f);
}

TEST_F(TurnActionTest, ACancelledTurnRotatesOnToItsEnd) {
    const auto request = Turn({Box(FacingDirection::Left)});
    ASSERT_TRUE(request);
    Step(3);
    // Cancelling ends the request but not the rotation, unlike disabling, which stops both. The
    // actor is thus not left between two facings.
    turn->Cancel(request);
    EXPECT_EQ(request->State(), Request::Failed);
    StepUntilIdle();
    EXPECT_NEAR(Yaw(), 269, 0.01f);
    EXPECT_EQ(turn->TurnLevel, 0);
}

TEST_F(TurnActionTest, MatchVelocitySetsTheChosenBodyFromTheWeightedSum) {
    auto other = Make("Ball");
    auto ball = other->AddComponent<engine::Rigidbody>();
    ball->set_useGravity(false);
    auto match = AddAction<MatchVelocityAction>(actor->gameObject(), "Match");
    match->set_Name("match");
    Step();
    struct Case {
        const char* label;
        bool toTarget;
        float own, target;
        bool withTarget;
        Vector3 actorAfter, ballAfter;
    };
    const Vector3 mine(1, 2, 0), theirs(-3, 0, 0);
    // The result is own * OwnFactor + target * TargetFactor. With halves that is 0.5 * (1, 2, 0) +
    // 0.5 * (-3, 0, 0) = (-1, 1, 0). Without a target its factor of 5 has nothing to weigh, which
    // leaves 2 * (1, 2, 0) = (2, 4, 0).
    const Case cases[] = {
        {"own 1, target 0 keeps the velocity", false, 1, 0, true, mine, theirs},
        {"the target's velocity", false, 0, 1, true, theirs, theirs},
        {"the sum of halves", false, 0.5f, 0.5f, true, Vector3(-1, 1, 0), theirs},
        {"applied to the target", true, 1, 0, true, mine, mine},
        {"without a target the own part alone", false, 2, 5, false, mine * 2.0f, theirs},
    };
    for (const Case& c : cases) {
        // Both bodies are reset for each case, as the case before may have overwritten either one.
        body->set_velocity(mine);
        ball->set_velocity(theirs);
        match->ApplyToTarget = c.toTarget;
        match->OwnFactor = c.own;
        match->TargetFactor = c.target;
        const auto request = actor->RunCommand("match", c.withTarget ? std::vector<Box>{Box(other)} : std::vector<Box>{});
        ASSERT_TRUE(request) << c.label;
        // Read without a step in between: the velocity is set inside the call. The body that was
        // not chosen must keep its own.
        EXPECT_EQ(body->velocity(), c.actorAfter) << c.label;
        EXPECT_EQ(ball->velocity(), c.ballAfter) << c.label;
    }
    // A missing target is tolerated while the actor's own body is set, but not when the target is
    // the body to be set.
    match->ApplyToTarget = true;
    EXPECT_FALSE(actor->RunCommand("match", std::vector<Box>{})) << "no target body to set";
}

} // namespace
} // namespace skarvel::testing
