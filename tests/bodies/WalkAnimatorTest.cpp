/*
 * Moves an actor by hand, frame by frame, and checks what its WalkAnimator makes of that: walk
 * clips and their direction, footsteps, idling, carry overlays and pushing. Ground contacts,
 * attachments and probe results are invoked on the actor's event bus instead of arising from
 * physics, so a test decides exactly when each arrives. SetUp supplies clips, two speed bands and
 * a sound for each band, then stands the actor on a platform. A movement must come before the Step
 * in which the walker is to notice it. Results are read from the walker's own handles and from the
 * voices still playing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/AttachmentEventArgs.h"
#include "actors/events/RayEventArgs.h"
#include "audio/actor/ActorSoundDefinition.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/BodyTexts.h"
#include "bodies/walk/WalkAnimator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "input/controls/AxisControl.h"
#include "input/devices/InputDevices.h"
#include "input/library/InputLibrary.h"
#include "input/sources/VirtualInputSource.h"
#include "tests/audio/SoundFixture.h"
#include "tests/bodies/AnimationFixture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

// Makes the tone helper of the sound fixture callable from a fixture that derives from a different
// base.
struct Tones : SoundTest {
    using SoundTest::ToneEntry;
};

// A crab facing right on a platform, with a long footstep sound per speed band so that
// every footstep leaves a voice playing to count.
class WalkAnimatorTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        for (const char* clip : {BodyTexts::IdleClip, BodyTexts::CarryClipA, BodyTexts::CarryClipB, "shove"})
            animation->AddClip(MoveParts(clip, 1.0f), clip);
        actor->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        walker = actor->gameObject()->AddComponent<WalkAnimator>();
        walker->WalkAnimation = List(1, {"walk", "run"});
        // Two speed bands, the second starting at 3 units a second. The animations, step distances
        // and footstep sounds are all listed in this band order.
        walker->SpeedThresholds = {0.0f, 3.0f};
        walker->StepDistances = {0.5f, 1.0f};
        walker->IdleSpeed = 0.1f;
        walker->PushAnimation = List(22, {"shove"});
        for (int band = 0; band < 2; ++band) {
            // The band number is appended to the common footstep name, giving each band a sound of
            // its own.
            const std::string name = BodyTexts::FootstepSound + std::to_string(band);
            auto definition = Make(name, actor->gameObject())->AddComponent<ActorSoundDefinition>();
            definition->Names = name;
            definition->Settings->Group = "";
            definition->Settings->Clips = {Tones::ToneEntry(name, 30.0f)};
            // The settings object is the key under which the sound player files its voices, so
            // Steps needs this same pointer later.
            steps.push_back(definition->Settings);
        }
        platform = Make("Platform");
        Step(2);
        sounds = actor->GetModule<ActorSoundPlayer>();
        // Sent last, after the walker has had its frames, because an event invoked before anyone
        // listens is lost.
        Stand("Stone");
    }
    // Reports a ground contact with the platform. The platform goes along in the arguments, which
    // ties the actor to the object whose movement must not count as walking.
    void Stand(const std::string& surface) {
        actor->Events->GetEvent<SurfaceContactArgs>(ActorEvents::Name(ActorEvents::kGroundContactBegan))
            ->Invoke(engine::Box(), std::make_shared<SurfaceContactArgs>(surface, platform, nullptr));
    }
    void MoveActor(float dx) {
        auto t = actor->transform();
        t->set_position(t->position() + Vector3(dx, 0.0f, 0.0f));
    }
    /// Moves the actor by dx every frame for the number of frames.
    void Walk(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            MoveActor(dx);
            Step();
        }
    }
    /// Footsteps of the band heard so far.
    size_t Steps(int band) {
        ActorSoundPlayer::VoiceList voices;
        // A band that has not sounded yet has no entry, which counts as zero steps.
        return sounds->Voices.TryGetValue(steps[static_cast<size_t>(band)], voices) ? voices.size() : 0;
    }
    size_t AllSteps() { return Steps(0) + Steps(1); }
    /// A body at rest one unit in front of the crab.
    Ref<engine::Rigidbody> Crate() {
        auto box = Make("Box");
        box->transform()->set_position({1.0f, 0.0f, 0.0f});
        box->AddComponent<engine::BoxCollider>();
        auto body = box->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        return body;
    }
    /// The probe of the tag hits the body.
    void Probe(const std::string& tag, const Ref<engine::Rigidbody>& body) {
        // The hit matches the ray sent with it: one unit to the right, on a face that looks left
        // towards the crab.
        const auto hit = engine::RaycastHit::Make(body->GetComponent<engine::Collider>(), body->transform()->position(),
                                                  Vector3::left(), 1.0f);
        actor->Events->GetEvent<RaycastHitEventArgs>(ActorEvents::Name(ActorEvents::kProbeHit))
            ->Invoke(engine::Box(),
                     std::make_shared<RaycastHitEventArgs>(tag, engine::Ray(Vector3(), Vector3::right()), 1.0f, hit));
    }
    // Gives null both when no walk was started and when its animation state is no longer live, so
    // tests can treat the two alike as not walking.
    std::shared_ptr<engine::AnimationState> WalkState() const {
        return walker->walk && IsLive(walker->walk->Current) ? walker->walk->Current : nullptr;
    }

    Ref<WalkAnimator> walker;
    Ref<engine::GameObject> platform;
    std::shared_ptr<ActorSoundPlayer> sounds;
    std::vector<std::shared_ptr<SoundSettings>> steps;
};

TEST_F(WalkAnimatorTest, RidingAPlatformSidewaysIsNeitherWalkingNorStepping) {
    for (int i = 0; i < 60; ++i) {
        auto p = platform->transform();
        p->set_position(p->position() + Vector3(0.1f, 0.0f, 0.0f));
        // Actor and platform move by the same 0.1 before the step, so their relative movement is
        // zero although the actor covers 6 units in all.
        MoveActor(0.1f);
        Step();
    }
    EXPECT_FALSE(WalkState());
    EXPECT_EQ(AllSteps(), 0u);
    // The same distance walked over the still platform walks and steps.
    Walk(0.1f, 60);
    EXPECT_TRUE(WalkState());
    EXPECT_GT(AllSteps(), 0u);
}

TEST_F(WalkAnimatorTest, WalkingAgainstTheFacingRunsTheClipBackwards) {
    // The clip runs forwards when the movement has the sign of the facing: +x at a yaw of 90
    // degrees, -x at 270.
    struct Case {
        float yaw, dx;
        bool forwards;
    } cases[] = {{90.0f, 0.02f, true}, {90.0f, -0.02f, false}, {270.0f, -0.02f, true}, {270.0f, 0.02f, false}};
    for (const Case& c : cases) {
        actor->transform()->set_rotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
        // Two frames get the walk going in the new direction before its time is sampled.
        Walk(c.dx, 2);
        const auto state = WalkState();
        ASSERT_TRUE(state) << c.yaw << " " << c.dx;
        const float before = state->time();
        Walk(c.dx, 5);
        EXPECT_EQ(WalkState()->time() > before, c.forwards) << c.yaw << " " << c.dx;
    }
}

TEST_F(WalkAnimatorTest, FootstepsKeepTheirMinimumSpacingAndAReversalStepsAtOnce) {
    // 10 units a second would step every 0.05 s by distance alone.
    float last = -1.0f;
    for (int i = 0; i < 100; ++i) {
        const size_t before = AllSteps();
        // One frame at a time, so the moment of a new footstep is known to the frame.
        Walk(0.2f, 1);
        if (AllSteps() == before) continue;
        const float now = engine::Time::time();
        // The first footstep has no predecessor to measure from.
        if (last >= 0.0f) {
            EXPECT_GE(now - last, WalkAnimator::kMinStepInterval - 1e-4f);
        }
        last = now;
    }
    // Guards the spacing check above, which would also pass if hardly any footstep sounded.
    EXPECT_GT(Steps(1), 5u);  // the fast band

    // Right (each frame a direction sample), then slowly back: the turn steps as soon as it
    // passes 0.1, long before the distance would.
    walker->StepDistances = {5.0f, 5.0f};
    // Ten frames cover 1.5 units, well short of the 5 that a step by distance now takes.
    Walk(0.15f, 10);
    const size_t before = AllSteps();
    Walk(-0.02f, 4);
    // Four slow frames back are not yet taken for a turn. The step falls within the next two, and
    // there is just one of it.
    EXPECT_EQ(AllSteps(), before);
    Walk(-0.02f, 2);
    EXPECT_EQ(AllSteps(), before + 1);
}

TEST_F(WalkAnimatorTest, StoppingIdlesAfterTheDelayWithABandZeroStepOnlyAfterAQuietHalfSecond) {
    // With no delay idling begins before half a second of quiet has passed, so no step sounds. A
    // delay of 0.6 is longer than that half second and brings one.
    struct Case {
        float idleDelay;
        size_t stepsAtIdle;
    } cases[] = {{0.0f, 0u}, {0.6f, 1u}};
    for (const Case& c : cases) {
        walker->IdleDelay = c.idleDelay;
        // At 0.1 a frame, 5 units a second, the walk is in the upper band, so it does not itself
        // add to the band zero count.
        Walk(0.1f, 30);
        ASSERT_FALSE(walker->idle) << c.idleDelay;
        const float stopped = engine::Time::time();
        size_t atStop = Steps(0);
        Step();
        while (!walker->idle && engine::Time::time() < stopped + 2.0f) {
            // Taken before every step, so the difference checked below covers only the frame in
            // which idling begins.
            atStop = Steps(0);
            Step();
        }
        ASSERT_TRUE(walker->idle) << c.idleDelay;
        EXPECT_GE(engine::Time::time() - stopped, c.idleDelay) << c.idleDelay;
        // The extra 0.1 leaves room for the few frames it takes to notice the stop.
        EXPECT_LE(engine::Time::time() - stopped, c.idleDelay + 0.1f) << c.idleDelay;
        EXPECT_EQ(Steps(0) - atStop, c.stepsAtIdle) << c.idleDelay;
        Walk(0.1f, 1);
        EXPECT_FALSE(walker->idle) << c.idleDelay;
    }
}

TEST_F(WalkAnimatorTest, CarriedObjectsStartTheirOverlaysInStepWithTheLegs) {
    auto crate = Make("Crate");
    // Attaching and releasing differ only in the event id, so one helper serves both.
    auto attach = [&](int32_t id, int32_t slot) {
        actor->Events->GetEvent<AttachmentEventArgs>(ActorEvents::Name(id))
            ->Invoke(engine::Box(), std::make_shared<AttachmentEventArgs>(crate, slot));
    };
    // Slot 4 drives overlay A and slot 2 overlay B. The pointer to member lets the same checks
    // read either handle.
    struct Case {
        int32_t slot;
        std::shared_ptr<AnimationPlayback> WalkAnimator::*handle;
        const char* clip;
    } cases[] = {{4, &WalkAnimator::carryA, BodyTexts::CarryClipA}, {2, &WalkAnimator::carryB, BodyTexts::CarryClipB}};
    for (const Case& c : cases) {
        attach(ActorEvents::kObjectAttached, c.slot);
        Walk(0.05f, 10);
        const auto& handle = (*walker).*c.handle;
        ASSERT_TRUE(handle && IsLive(handle->Current)) << c.slot;
        EXPECT_EQ(handle->Current, State(c.clip));
        // The overlay began later than the walk but must show the same clip time, or arms and legs
        // would drift apart.
        EXPECT_FLOAT_EQ(handle->Current->time(), WalkState()->time()) << c.slot;
        attach(ActorEvents::kObjectReleased, c.slot);
        // Thirty frames give the overlay time to fade out completely.
        Walk(0.05f, 30);
        EXPECT_FLOAT_EQ(State(c.clip)->weight(), 0.0f) << c.slot;
    }
    // Slot 1 has no carry overlay, so attaching there must start neither.
    attach(ActorEvents::kObjectAttached, 1);
    Walk(0.05f, 2);
    EXPECT_FALSE(walker->carryAPlaying || walker->carryBPlaying);
}

TEST_F(WalkAnimatorTest, PushingFollowsThePushedBodysSpeedWithoutAnInputLibrary) {
    auto body = Crate();
    // A hit from a probe with a different tag must not select the body.
    Probe("OtherProbe", body);
    EXPECT_FALSE(walker->pushedBody);
    Probe(walker->RayTag, body);
    ASSERT_EQ(walker->pushedBody, body);
    // The order matters, since starting and stopping have different limits. Pushing is off at 0.5
    // and starts at 0.6, carries on at 0.3 and stops at 0.1; after that 0.4 is too slow to start
    // it again, although 0.3 was enough to keep it going.
    struct Case {
        float speed;
        bool pushing;
    } cases[] = {{0.5f, false}, {0.6f, true}, {0.3f, true}, {0.1f, false}, {0.4f, false}};
    for (const Case& c : cases) {
        body->set_velocity({c.speed, 0.0f, 0.0f});
        Step();
        EXPECT_EQ(static_cast<bool>(walker->push), c.pushing) << c.speed;
    }
    // Pushing has to be running again, so that the missed probe is the only thing that can end it.
    body->set_velocity({2.0f, 0.0f, 0.0f});
    Step();
    ASSERT_TRUE(walker->push);
    actor->Events->GetEvent<RayEventArgs>(ActorEvents::Name(ActorEvents::kProbeMissed))
        ->Invoke(engine::Box(), std::make_shared<RayEventArgs>(walker->RayTag, engine::Ray(), 1.0f));
    Step();
    EXPECT_FALSE(walker->push);
}

TEST_F(WalkAnimatorTest, HoldingTheMoveAxisTowardsABodyAtRestPushesIt) {
    auto library = Make("input")->AddComponent<InputLibrary>();
    auto pad = std::make_shared<VirtualInputSource>();
    library->AddSource(pad);
    library->AddControls({std::make_shared<AxisControl>(InputDevices::MoveAxisName(),
                                                        VirtualInputSource::MakeBinding("stick", true))});
    Step();
    // The walker must find this library; without one it would go by the body's speed, as in the
    // test above.
    ASSERT_EQ(InputLibrary::Instance(), library);
    // The body stays at rest, so any push seen here comes from the axis and not from speed.
    auto body = Crate();
    Probe(walker->RayTag, body);
    // The body lies towards +x, so only a positive axis pushes. The last case shows that pushing
    // resumes after it was released and reversed.
    struct Case {
        float axis;
        bool pushing;
    } cases[] = {{1.0f, true}, {0.0f, false}, {-1.0f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        pad->SetValue("stick", c.axis);
        Step(2);  // the library may read its source after the walker's update
        EXPECT_EQ(static_cast<bool>(walker->push), c.pushing) << c.axis;
    }
}

} // namespace
} // namespace skarvel::testing
