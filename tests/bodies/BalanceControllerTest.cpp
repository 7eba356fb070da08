/*
 * These tests run BalanceController on a simulated box creature, both upright and knocked down.
 * Holding the tumble lock starts a tumble: the body is freed to roll in a plane, settles, is
 * kicked or turned upright, and recovers with a hop, a tween and the stand-up command. Releasing
 * the lock ends the tumble. Upright, the body turns towards a noticed target, leans towards the
 * steering goal and swings with attacks. The tests push events onto the actor's bus, step the
 * runtime and watch the controller's public state along with the physics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actions/attack/AttackAction.h"
#include "actions/base/ActorAction.h"
#include "actions/parts/BodyPartModule.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/requests/Request.h"
#include "bodies/BodyTexts.h"
#include "bodies/balance/BalanceController.h"
#include "bodies/balance/BodyReference.h"
#include "bodies/steering/ISteeringGoal.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/time/Time.h"
#include "framework/camera/SensorSettings.h"
#include "framework/tags/TagListSource.h"
#include "tests/audio/LogCapture.h"
#include "tests/bodies/BodyFixture.h"
#include "tween/host/Tweens.h"

namespace skarvel::testing {

/// A steering goal set by the test; zero is none.
class GoalPoint : public engine::MonoBehaviour, public ISteeringGoal {
public:
    engine::Vector3 Goal;
    engine::Vector3 SteeringGoal() const override { return Goal; }
};

/// Answers the stand-up command and notes when it came.
class StandUpProbe : public ActorAction {
public:
    StandUpProbe() { set_Name(BodyTexts::StandUpCommand); }
    // The request begins and completes within the one call, so the stand-up command never stays
    // running and each entry in Times is one command.
    void Execute(const std::shared_ptr<Request>& request) override {
        Times.push_back(engine::Time::time());
        Begin(request);
        Complete(request);
    }
    std::vector<float> Times;
};

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// Time limits and tolerances are counted in this step, so it has to equal the runtime's fixed time
// step, which BodyTest also uses as the frame time.
constexpr float kStep = 0.02f;
// Expected speeds come from impulse over mass: 15 gives 15 / 4 = 3.75 and 20 gives 20 / 4 = 5.
constexpr float kMass = 4.0f;

// A 4 kg box creature standing on tagged ground, its rotation frozen, with a body
// reference, a limb, a steering goal (none until set) and a stand-up handler.
class BalanceControllerTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        Tweens::Configure();
        floor = Make("Floor");
        // The floor is 1 high and centred at -0.5, so its top is at y 0. The creature's box is 0.6
        // high and centred at 0.3, so it starts just resting on it.
        floor->transform()->set_position({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->set_size({40.0f, 1.0f, 4.0f});
        floor->AddComponent<TagListSource>()->Tags = {BodyTexts::GroundTag};
        actor = MakeActor("Creature");
        actor->transform()->set_position({0.0f, 0.3f, 0.0f});
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_mass(kMass);
        body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
        // Wide and flat: the righting torque cannot lift it off its back, only off its side.
        actor->gameObject()->AddComponent<engine::BoxCollider>()->set_size({1.0f, 0.6f, 1.2f});
        // The controller needs a BodyReference below the actor. Without one it logs an error and
        // ignores the tumble lock, as the last test shows.
        Make("Torso", actor->gameObject())->AddComponent<BodyReference>();
        limb = Make("Arm", actor->gameObject())->transform();
        goal = actor->gameObject()->AddComponent<GoalPoint>();
        standUp = actor->gameObject()->AddComponent<StandUpProbe>();
        balance = actor->gameObject()->AddComponent<BalanceController>();
        balance->PrimaryLimb = limb;
        Step(2);
        locks = actor->GetModule<LockRegistry>();
    }
    static std::string Key(int position) { return std::string(LockNames::At(position)); }
    // The controller itself takes the settle lock during a tumble; the tests only look at whether
    // it is free.
    bool SettleHeld() const { return !locks->IsFree(Key(BodyTexts::SettleLock)); }
    /// Knocks the creature down by holding the tumble lock, then takes the random spin away and
    /// places it at rest at the given roll (180: upside down).
    void KnockDown(float roll) {
        // The tumble begins inside this call, not at the next step, which is why Tumbling can be
        // checked at once. The owner "test" must be given again to release the lock.
        locks->Request(std::string("test"), Key(BodyTexts::TumbleLock), false);
        ASSERT_TRUE(balance->Tumbling);
        Step();  // the spin impulse is spent
        // Rolled about world z from the facing the controller gave it: the joint keeps that facing.
        actor->transform()->set_rotation(Quaternion::AngleAxis(roll, Vector3::forward()) * balance->CurrentRotation);
        body->set_angularVelocity(Vector3::zero());
        body->set_velocity(Vector3::zero());
    }
    void Message(int32_t code) {
        actor->Events->GetEvent<MessageReceivedEventArgs>(ActorEvents::Name(ActorEvents::kMessageReceived))
            ->Invoke(engine::Box(), std::make_shared<MessageReceivedEventArgs>(engine::Box(), code));
    }
    // Raises the collision event by hand, so a test decides how many contacts there are and when,
    // apart from those the physics makes.
    void Contact() {
        auto contact = std::make_shared<CollisionContactInfo>();
        contact->set_GameObject(floor);
        actor->Events->GetEvent<CollisionContactInfo>(ActorEvents::Name(ActorEvents::kCollisionEnter))
            ->Invoke(engine::Box(), contact);
    }
    // Gives the creature a secondary target at the point, which is what makes an upright body
    // turn. The marker goes through TargetAwareness, as a sensed object would.
    void Face(const Vector3& point) {
        auto marker = Make("Mark");
        marker->transform()->set_position(point);
        auto sense = std::make_shared<SensorSettings>();
        sense->SecondaryCandidate = true;
        actor->GetModule<TargetAwareness>()->Notice(marker, sense, false);
    }
    float Now() const { return engine::Time::time(); }

    Ref<engine::GameObject> floor;
    Ref<ActorRoot> actor;
    Ref<engine::Rigidbody> body;
    Ref<engine::Transform> limb;
    Ref<GoalPoint> goal;
    Ref<StandUpProbe> standUp;
    Ref<BalanceController> balance;
    std::shared_ptr<LockRegistry> locks;
};

// Follows one whole tumble from lying upside down to standing, noting the time of each stage as it
// is first seen, and then releases the lock.
TEST_F(BalanceControllerTest, KnockedDownItSettlesKicksRightsItselfAndStandsUp) {
    KnockDown(180.0f);
    const float start = balance->TumbleStartTime;
    EXPECT_FALSE(HasFlag(body->constraints(), engine::RigidbodyConstraints::FreezeRotationZ));
    EXPECT_TRUE(balance->PlaneJoint);
    float firstKick = -1.0f, recoveryStart = -1.0f, uprightAtRecovery = -1.0f, hopSpeed = 0.0f;
    // The loop ends at the first stand-up command. The limit of 40 simulated seconds keeps a
    // creature that never rights itself from hanging the test.
    while (Now() < start + 40.0f && standUp->Times.empty()) {
        // Both values are taken before the step, so that the step in which recovery starts can be
        // recognised and its change in upward speed measured.
        const float before = body->velocity().y;
        const bool wasRecovering = balance->Recovering;
        Step();
        // The settle lock must be held up to SettleTime and free after it. One step on either side
        // is left unchecked, since the release falls on a step and not on the exact time.
        if (Now() < start + balance->SettleTime - kStep) {
            EXPECT_TRUE(SettleHeld()) << Now() - start;
        } else if (Now() > start + balance->SettleTime + kStep) {
            EXPECT_FALSE(SettleHeld()) << Now() - start;
        }
        // A kick time from before the tumble does not count, hence the comparison with start. The
        // first kick may come only after settling.
        if (firstKick < 0.0f && balance->LastKickTime > start) {
            firstKick = balance->LastKickTime;
            EXPECT_GE(firstKick - start, balance->SettleTime);
        }
        if (!wasRecovering && balance->Recovering) {
            recoveryStart = Now();
            // UprightSince is copied at this moment because the check below needs the value that
            // recovery started from.
            uprightAtRecovery = balance->UprightSince;
            hopSpeed = body->velocity().y - before;
        }
    }
    ASSERT_GE(firstKick, 0.0f) << "never kicked";
    ASSERT_GE(recoveryStart, 0.0f) << "never recovered";
    ASSERT_EQ(standUp->Times.size(), 1u);
    EXPECT_GT(recoveryStart - uprightAtRecovery, balance->UprightDelay);
    // The impulse alone gives 15 / 4 = 3.75. The bound is 1 lower, 2.75, because gravity and
    // contacts act in the same step.
    EXPECT_GT(hopSpeed, 15.0f / kMass - 1.0f) << "the hop is an impulse of 15 up";
    // The hop waits 0.1 s, the tween takes 0.5 s, then the stand-up command runs.
    EXPECT_NEAR(standUp->Times[0] - recoveryStart, 0.6f, 2.0f * kStep);
    EXPECT_FALSE(balance->Recovering);
    EXPECT_FALSE(SettleHeld());
    Step();
    EXPECT_LT(Vector3::Angle(actor->GetComponentInChildren<BodyReference>()->transform()->up(), Vector3::up()), 10.0f);
    // Standing, it waits for the lock's holder and does not hop again.
    StepSeconds(3.0);
    EXPECT_EQ(standUp->Times.size(), 1u);

    // Standing up does not end the tumble; giving up the lock does. After it the rotation is
    // frozen again and the joint that kept the body in its plane is gone.
    locks->Release(std::string("test"), Key(BodyTexts::TumbleLock));
    Step();
    EXPECT_FALSE(balance->Tumbling);
    EXPECT_TRUE(HasFlag(body->constraints(), engine::RigidbodyConstraints::FreezeRotation));
    EXPECT_FALSE(balance->PlaneJoint);
    EXPECT_FALSE(actor->GetComponent<engine::ConfigurableJoint>());
}

// The two rolls need torques of opposite sign, so a torque that ignored the side would fail one of
// them.
TEST_F(BalanceControllerTest, TheRightingTorqueTurnsABodyOnEitherSideUpright) {
    for (const float roll : {90.0f, -90.0f}) {
        KnockDown(roll);
        const float start = balance->TumbleStartTime;
        StepSeconds(2.0);
        EXPECT_LT(Vector3::Angle(actor->transform()->up(), Vector3::up()), 5.0f) << roll;
        // A last kick older than the tumble proves that the torque alone turned the body.
        EXPECT_LT(balance->LastKickTime, start) << roll;
        // The lock has to be free before the next roll, or KnockDown would not begin a new tumble.
        locks->Release(std::string("test"), Key(BodyTexts::TumbleLock));
        Step();
    }
}

TEST_F(BalanceControllerTest, ABodyThatNeverTurnedOverRecoversOnceSettled) {
    KnockDown(0.0f);
    const float start = balance->TumbleStartTime;
    while (!balance->Recovering && Now() < start + 10.0f) {
        Step();
    }
    // Being upright from the start, the body needs no kick: recovery begins as settling ends,
    // within 1.5 steps or 0.03 s.
    EXPECT_NEAR(Now() - start, balance->SettleTime, 1.5f * kStep);
    // Covers the 0.1 s before the hop and the 0.5 s tween, with 0.1 s to spare.
    StepSeconds(0.7);
    EXPECT_EQ(standUp->Times.size(), 1u);
}

TEST_F(BalanceControllerTest, OnlyUnexemptMessagesRestartTheSettling) {
    KnockDown(0.0f);
    struct Case {
        int32_t code;
        bool restarts;
    } cases[] = {{0x8000000 | 0x123, false}, {0x10044C, false}, {0x2001FA4, true}, {0x400123, true}};
    for (const Case& c : cases) {
        // The clock must move on before each message, as a restart in the same instant would leave
        // TumbleStartTime unchanged. Two seconds pass before the first restart, so SettleTime has
        // to be longer than that for the lock to be still held.
        StepSeconds(1.0);
        const float before = balance->TumbleStartTime;
        Message(c.code);
        EXPECT_EQ(balance->TumbleStartTime != before, c.restarts) << std::hex << c.code;
        EXPECT_TRUE(SettleHeld()) << std::hex << c.code;
    }
}

// Recovery locks the joint's angular x motion while the tweens turn the body. A message must undo
// both: the flag drops at once, the tweens and the joint are checked a step later.
TEST_F(BalanceControllerTest, AMessageCancelsARunningRecovery) {
    KnockDown(0.0f);
    while (!balance->Recovering) Step();
    StepSeconds(0.2);  // past the hop: the tweens run
    ASSERT_TRUE(balance->Recovering);
    ASSERT_TRUE(Tweens::IsTweening(engine::Box(actor->transform())));
    EXPECT_EQ(balance->PlaneJoint->angularXMotion(), engine::ConfigurableJointMotion::Locked);
    Message(0x2001FA4);
    EXPECT_FALSE(balance->Recovering);
    Step();
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(actor->transform())));
    EXPECT_EQ(balance->PlaneJoint->angularXMotion(), engine::ConfigurableJointMotion::Free);
    // The stand-up command would have come about 0.6 s after recovery began, so a further second
    // without it shows that it was cancelled and not just late.
    StepSeconds(1.0);
    EXPECT_TRUE(standUp->Times.empty());
}

TEST_F(BalanceControllerTest, AFlailingLimbSwingsFreelyOrIsHeldCurled) {
    // One wave entry is left null, so the limb's swing comes from the first wave alone.
    balance->PrimaryWaves = {std::make_shared<SineWave>(), nullptr};
    balance->PrimaryWaves[0]->amplitude = 30.0f;
    balance->PrimaryRange = std::make_shared<FloatRange>(-30.0f, 30.0f);
    balance->SettleTime = 100.0f;  // no kicks: it lies still on its back, flailing at a quarter of the pace
    KnockDown(180.0f);
    StepSeconds(0.3);  // still: the curl fades to 0
    // Curl raises the low end of the swing towards the top of the range and leaves the high end at
    // 30. At 0.5 the low end is halfway between -30 and 30, that is 0; at 1 it meets the top and
    // the limb is held still.
    struct Case {
        float curl;
        float lowest;
    } cases[] = {{0.0f, -30.0f}, {0.5f, 0.0f}, {1.0f, 30.0f}};
    for (const Case& c : cases) {
        balance->SetCurl(0.0f, c.curl);
        // Both start outside the swing of -30 to 30, so the first sample replaces them.
        float lowest = 90.0f, highest = -90.0f;
        // 480 steps are 9.6 s, which gives the slowed wave time to reach both ends.
        for (int i = 0; i < 480; ++i) {
            Step();
            // Euler angles may be read back as 330 instead of -30; DeltaAngle brings them into
            // -180 to 180 so that they can be compared.
            const float angle = Mathf::DeltaAngle(0.0f, limb->localEulerAngles().x);
            lowest = std::min(lowest, angle), highest = std::max(highest, angle);
        }
        EXPECT_NEAR(lowest, c.lowest, 1.0f) << c.curl;
        EXPECT_NEAR(highest, 30.0f, 1.0f) << c.curl;
    }
}

TEST_F(BalanceControllerTest, OnlyTheFirstGroundContactOfAnUprightBodyBounces) {
    // Upright, one bounce gives 20 / 4 = 5, and a second one would give 10. Upside down there is
    // no bounce, yet the contact still uses up BouncePending.
    struct Case {
        float roll;
        float upSpeed;
    } cases[] = {{0.0f, 20.0f / kMass}, {180.0f, 0.0f}};
    for (const Case& c : cases) {
        KnockDown(c.roll);
        ASSERT_TRUE(balance->BouncePending);
        Contact();
        Contact();
        EXPECT_FALSE(balance->BouncePending);
        // The impulse shows in the velocity only after a physics step. The tolerance of 0.3 leaves
        // room for that step's gravity.
        Step();
        EXPECT_NEAR(body->velocity().y, c.upSpeed, 0.3f) << c.roll;
        locks->Release(std::string("test"), Key(BodyTexts::TumbleLock));
        Step();
    }
}

TEST_F(BalanceControllerTest, UprightWithoutASecondaryTargetTheBodyIsLeftAlone) {
    const Quaternion turned = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    actor->transform()->set_rotation(turned);
    // A steering goal alone must not move the body: with no secondary target the rotation stays
    // exactly as set, without lean or turn.
    goal->Goal = {5.0f, 0.0f, 0.0f};
    Step(10);
    EXPECT_EQ(actor->transform()->rotation(), turned);
}

TEST_F(BalanceControllerTest, UprightTurnsAreLimitedToTheTurnSpeed) {
    // The controller keeps the facing in CurrentRotation, so it is set together with the
    // transform; otherwise the turn would not start from -90.
    balance->CurrentRotation = Quaternion::Euler(0.0f, -90.0f, 0.0f);
    actor->transform()->set_rotation(balance->CurrentRotation);
    Face({5.0f, 0.5f, 0.0f});
    const Quaternion facing = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    int steps = 0;
    while (Quaternion::Angle(actor->transform()->rotation(), facing) > 0.01f && steps < 100) {
        const Quaternion before = actor->transform()->rotation();
        Step();
        ++steps;
        EXPECT_LE(Quaternion::Angle(before, actor->transform()->rotation()), balance->MaxTurnSpeed * kStep + 0.01f);
    }
    // The turn from -90 to 90 is 180 degrees. At a MaxTurnSpeed of 360, for example, a step covers
    // 7.2 degrees and the turn takes 25 steps. The last step may be shorter, hence the rounding
    // up.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(180.0f / (balance->MaxTurnSpeed * kStep))));
}

// The marker fixes the facing at a yaw of 90 while the goal moves from one side to the other, so
// only the lean changes sign.
TEST_F(BalanceControllerTest, TheLeanFollowsTheSteeringGoal) {
    Face({5.0f, 0.5f, 0.0f});
    for (const float side : {1.0f, -1.0f}) {
        goal->Goal = {5.0f * side, 0.5f, 0.0f};
        StepSeconds(4.0);
        EXPECT_NEAR(balance->Lean, balance->MaxLean * side, 0.5f) << side;
        const Quaternion unleaned = Quaternion::Euler(0.0f, 90.0f, 0.0f);
        // Quaternion::Angle has no sign, so the tilt away from the unleaned facing is MaxLean for
        // both sides; the check on Lean covers the direction.
        EXPECT_NEAR(Quaternion::Angle(actor->transform()->rotation(), unleaned), balance->MaxLean, 0.5f) << side;
    }
}

// The nod reaches -15 degrees 0.3 s after the event and is back at 0 within the second that is
// watched.
TEST_F(BalanceControllerTest, ABumpNodsTheLimbDownAndBack) {
    Face({5.0f, 0.5f, 0.0f});
    Step();
    actor->Events->GetEvent<engine::EventArgs>(BodyTexts::BumpEvent)
        ->Invoke(engine::Box(), std::make_shared<engine::EventArgs>());
    const float bumped = Now();
    float lowest = 0.0f, lowestAt = 0.0f;
    while (Now() < bumped + 1.0f) {
        Step();
        const float nod = Mathf::DeltaAngle(0.0f, limb->localEulerAngles().x);
        // The strict comparison keeps the time at which the lowest angle was first reached.
        if (nod < lowest) lowest = nod, lowestAt = Now() - bumped;
    }
    EXPECT_NEAR(lowest, -15.0f, 1.0f);
    EXPECT_NEAR(lowestAt, 0.3f, kStep);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, limb->localEulerAngles().x), 0.0f, 0.01f);
}

// Adds an attack to the creature, to test the lean that goes with a swing.
class BalanceSwingTest : public BalanceControllerTest {
protected:
    /// An attack whose part 9 hangs under a node of the given name.
    void Arm(const char* mouthParent) {
        // The name of this parent decides the side of the lean: under "Head" the offset goes to
        // -40, under the flip node to +40.
        auto parent = Make(mouthParent, actor->gameObject());
        Make(BodyPartModule::PartNames()[BodyPart::Mouth], parent);
        attack = actor->gameObject()->AddComponent<AttackAction>();
        attack->WindUp = 0.5f;
        Step();
    }
    // Only announces the attack, with no request behind it, so the lean is tested without the
    // attack itself running.
    void Swing() {
        actor->Events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted))
            ->Invoke(engine::Box(), std::make_shared<CommandStartedArgs>(SharedHandle(attack), nullptr));
    }
    Ref<AttackAction> attack;
};

// The second swing starts 0.2 s after the first. Its strike is due 0.5 s later, which is 0.7 s
// after the first start; a return left over from the first would bring the lowest point too early.
TEST_F(BalanceSwingTest, OfTwoSwingsOnlyTheSecondReturnsTheLean) {
    Arm("Head");
    Swing();
    StepSeconds(0.2);
    Swing();
    const float second = Now();
    float lowest = 0.0f, lowestAt = 0.0f;
    while (Now() < second + 1.5f) {
        Step();
        if (balance->LeanOffset < lowest) lowest = balance->LeanOffset, lowestAt = Now() - second;
    }
    EXPECT_NEAR(lowest, -40.0f, 0.01f);
    // The strike lands a wind-up after the second start (a few frames late), not the first.
    EXPECT_NEAR(lowestAt, attack->WindUp, 3.0f * kStep);
    EXPECT_EQ(balance->LeanOffset, 0.0f);
    EXPECT_FALSE(balance->Swinging);
}

TEST_F(BalanceSwingTest, AMirroredBodyLeansTheOtherWay) {
    Arm(BodyTexts::FlipNodeName);
    Swing();
    float highest = 0.0f;
    // 40 steps are 0.8 s, enough to pass the wind-up of 0.5 s and see the full offset.
    for (int i = 0; i < 40; ++i) {
        Step();
        highest = std::max(highest, balance->LeanOffset);
    }
    EXPECT_NEAR(highest, 40.0f, 0.01f);
}

// The capture starts after SetUp, and the fixture's own creature has its BodyReference, so the one
// entry belongs to the doll. The lock request and the later steps must not log again.
TEST_F(BalanceControllerTest, WithoutABodyReferenceItLogsOnceAndDoesNothing) {
    LogCapture log(LogLevel::Error);
    auto bare = MakeActor("Doll");
    bare->gameObject()->AddComponent<engine::Rigidbody>();
    auto doll = bare->gameObject()->AddComponent<BalanceController>();
    Step();
    bare->GetModule<LockRegistry>()->Request(std::string("test"), Key(BodyTexts::TumbleLock), false);
    Step(3);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].Message.find("BodyReference"), std::string::npos);
    EXPECT_FALSE(doll->Tumbling);
    EXPECT_FALSE(bare->GetComponent<engine::ConfigurableJoint>());
}

} // namespace
} // namespace skarvel::testing

RTTR_REGISTRATION {
    using namespace skarvel::testing;
    engine::Registration::Class<GoalPoint>("tests.GoalPoint")
        .Base<engine::MonoBehaviour>()
        .Base<skarvel::ISteeringGoal>()
        .Field("Goal", &GoalPoint::Goal);
    engine::Registration::Class<StandUpProbe>("tests.StandUpProbe").Base<skarvel::ActorAction>();
}
