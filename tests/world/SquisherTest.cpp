/*
 * Puts bodies on a springy prop and checks how it holds them, throws them back and lets them go,
 * how its visual deforms, and how a player's jump is taken away and given back. The prop has no
 * trigger, so the tests call its methods directly and read its Tracked table, the body's velocity
 * or the visual's scale. Effects that need time show after Step or StepSeconds. A body has to
 * enter before its launch time can be read, and an actor needs a step of set-up before its jump
 * can be suspended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/CommandWords.h"
#include "actions/movement/BallisticJumpAction.h"
#include "actions/movement/LeapAction.h"
#include "actors/root/ActorRoot.h"
#include "actors/runner/CommandRunner.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "framework/tags/TagListSource.h"
#include "framework/tags/Tags.h"
#include "tests/support/EngineTest.h"
#include "tween/host/Tweens.h"
#include "world/WorldWords.h"
#include "world/squisher/Squisher.h"

namespace skarvel {
namespace {

using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

class SquisherTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
        Tweens::Configure();
        squisher = MakeSquisher();
    }
    /// A squisher at the origin without a trigger of its own: the tests hand it the bodies.
    Ref<Squisher> MakeSquisher() {
        const auto parent = Make("Cushion");
        Make("Top", Make(WorldWords::SquishVisualName, parent));
        auto prop = Make("Squisher", parent)->AddComponent<Squisher>();
        auto profile = std::make_shared<SquishProfile>();
        // The launch speed is 1.5 x (entry speed - 2), kept within 0 to 20: entering at 10 gives
        // 12, and entering at 30 would give 42, which is cut to 20.
        profile->SpeedOffset = 2.0f;
        profile->SpeedFactor = 1.5f;
        profile->SpeedRange = std::make_shared<FloatRange>(0.0f, 20.0f);
        prop->Profiles = {profile};
        Step();
        return prop;
    }
    /// A free body 2 above the prop, falling at speed, tagged with tag when given.
    Ref<Rigidbody> Ball(float speed, const char* tag = nullptr, float mass = 1.0f) {
        auto object = Make("Ball");
        object->transform()->set_position({0.0f, 2.0f, 0.0f});
        if (tag) object->AddComponent<TagListSource>()->Tags = {tag};
        object->AddComponent<engine::SphereCollider>()->set_radius(0.25f);
        auto body = object->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_mass(mass);
        body->set_velocity({0.0f, -speed, 0.0f});
        return body;
    }
    /// A set-up player whose jump word is answered by the action T.
    template <class T>
    Ref<T> Player(float speed) {
        const auto body = Ball(speed, Tags::Player);
        body->gameObject()->AddComponent<ActorRoot>();
        auto object = Make("Jump", body->gameObject());
        object->SetActive(false);
        auto jump = object->AddComponent<T>();
        object->SetActive(true);
        // This step sets up the actor but also moves the falling body, so position and velocity
        // are put back afterwards and the caller gets the same start as from Ball.
        Step();
        body->transform()->set_position({0.0f, 2.0f, 0.0f});
        body->set_velocity({0.0f, -speed, 0.0f});
        return jump;
    }
    // The body has to be in Tracked. Zero means it is still held; a launch replaces it with the
    // time of that launch.
    static float LaunchTime(const Ref<Squisher>& prop, const Ref<Rigidbody>& body) {
        return prop->Tracked.Get(body).LaunchTime;
    }

    Ref<Squisher> squisher;
};

TEST_F(SquisherTest, ALaunchKeepsAtLeastTheEntrySpeedAndBoostsARecentJump) {
    struct Case {
        float speed;
        bool player;
        float boostAgo;
        float leaves;
        const char* what;
    };
    // The boost is a factor of 1.2, as 12 x 1.2 = 14.4. It applies 0.2 s after the jump was held
    // and no longer at 0.4 s, so its limit lies between the two.
    for (const Case& c : {Case{10.0f, false, 0.0f, 12.0f, "max(clamp(1.5 x (10 - 2)), 10)"},
                          Case{3.0f, false, 0.0f, 3.0f, "a slow body keeps its speed"},
                          Case{30.0f, false, 0.0f, 30.0f, "the range limits, the entry speed wins"},
                          Case{10.0f, true, 0.2f, 14.4f, "jump held 0.2 s before"},
                          Case{10.0f, true, 0.4f, 12.0f, "jump held 0.4 s before"}}) {
        const auto body = c.player ? Player<LeapAction>(c.speed)->Actor()->GetComponent<Rigidbody>() : Ball(c.speed);
        squisher->HandleEnter(body->GetComponent<engine::Collider>());
        // Set after the entry and before Launch, so that Launch finds this value. Plain balls get
        // a boost time of now and still leave unboosted, so a recent time alone is not enough.
        squisher->BoostTime = engine::Time::time() - c.boostAgo;
        squisher->Launch(body);
        EXPECT_NEAR(body->velocity().magnitude(), c.leaves, 1e-3f) << c.what;
        EXPECT_GT(LaunchTime(squisher, body), 0.0f) << c.what;
        // The cases share one prop, so the body is taken out and destroyed before the next one
        // enters at the same spot.
        squisher->Release(body);
        engine::Object::Destroy(body->gameObject());
        Step();
    }
}

// Both bodies enter at the same moment at speed 10 but with masses 5 and 1. The push turns the
// light one, which is launched within 0.16 s. The heavy one is held until the squish time runs
// out, between 0.16 and 0.24 s after entry.
TEST_F(SquisherTest, ABodyIsHeldUntilItTurnsBackOrTheSquishTimeEndsThenRelaunchedEverySecond) {
    // Heavy enough that the push does not turn it within the squish time.
    const auto heavy = Ball(10.0f, nullptr, 5.0f);
    squisher->HandleEnter(heavy->GetComponent<engine::Collider>());
    const float heavyEntry = engine::Time::time();
    const auto light = Ball(10.0f);
    light->transform()->set_position({3.0f, 2.0f, 0.0f});
    squisher->HandleEnter(light->GetComponent<engine::Collider>());
    EXPECT_EQ(squisher->Current, light) << "the last one in";

    StepSeconds(0.16);
    EXPECT_EQ(LaunchTime(squisher, heavy), 0.0f) << "still held";
    EXPECT_GT(LaunchTime(squisher, light), 0.0f) << "pushed back past its entry distance";
    StepSeconds(0.08);
    const float first = LaunchTime(squisher, heavy);
    EXPECT_NEAR(first - heavyEntry, squisher->SquishTime, 0.03f);

    // Frozen, the launched body cannot leave, so it is still tracked when the relaunch interval
    // has passed. The relaunch overwrites LaunchTime, and the interval is measured from the first
    // launch, not from the entry.
    heavy->set_constraints(engine::RigidbodyConstraints::FreezeAll);
    StepSeconds(1.02);
    EXPECT_NEAR(LaunchTime(squisher, heavy) - first, squisher->RelaunchInterval, 0.03f);
}

TEST_F(SquisherTest, TheVisualSquashesTowardsTheBodyAndSpringsBackOnceEmpty) {
    const auto visual = squisher->Visual;
    const auto body = Ball(0.0f);
    body->set_constraints(engine::RigidbodyConstraints::FreezeAll);
    squisher->HandleEnter(body->GetComponent<engine::Collider>());
    Step();
    const Vector3 squashed = visual->localScale();
    // Squash depth (0 + 0.1) x 0.5: wider by half of it, lower by all of it.
    EXPECT_NEAR(squashed.x, 1.025f, 1e-4f);
    EXPECT_NEAR(squashed.y, 0.95f, 1e-4f);

    squisher->Release(body);
    Step();
    EXPECT_EQ(visual->localScale(), squashed) << "still waiting out the delay";
    StepSeconds(0.8);
    EXPECT_EQ(visual->localScale(), Vector3::one());
    EXPECT_FALSE(Tweens::IsTweening(engine::Box(visual)));
}

// The scale is read without a step, so a poke has to act within HandleMessage. A hit at rest
// lowers y from 1 to 0.9, while at 0.8 the same code leaves the scale alone. The result is 0
// whether or not the code had an effect.
TEST_F(SquisherTest, ASignalCodeDoesNothingAndOtherCodesPokeTheRestingProp) {
    const auto visual = squisher->Visual;
    struct Case {
        int32_t code;
        Vector3 before;
        Vector3 after;
        const char* what;
    };
    for (const Case& c : {Case{0x8000001, Vector3::one(), Vector3::one(), "signal"},
                          Case{0x200064, Vector3::one(), {1.0f, 0.9f, 1.0f}, "hit at rest"},
                          Case{0x200064, {1.0f, 0.8f, 1.0f}, {1.0f, 0.8f, 1.0f}, "hit while squashed"}}) {
        visual->set_localScale(c.before);
        EXPECT_EQ(squisher->HandleMessage(engine::Box(squisher->gameObject()), c.code), 0) << c.what;
        EXPECT_EQ(visual->localScale(), c.after) << c.what;
    }
}

// Three refused entries leave one error: hold-fast and kinematic bodies are passed over silently,
// and a body without the profile's tag is reported. The kinematic ball carries the matching tag,
// so its refusal comes from being kinematic.
TEST_F(SquisherTest, HoldFastKinematicAndUnmatchedBodiesAreNotTracked) {
    squisher->Profiles[0]->Tag = Tags::Ball;
    const auto holdFast = Ball(5.0f, WorldWords::HoldFastTag);
    const auto kinematic = Ball(5.0f, Tags::Ball);
    kinematic->set_isKinematic(true);
    const auto unmatched = Ball(5.0f);
    for (const auto& body : {holdFast, kinematic, unmatched}) squisher->HandleEnter(body->GetComponent<engine::Collider>());
    EXPECT_EQ(squisher->Tracked.Count(), 0);
    ASSERT_EQ(Errors().size(), 1u) << "the unmatched body only";
    EXPECT_NE(Errors()[0].message.find("Ball"), std::string::npos);

    squisher->HandleEnter(Ball(5.0f, Tags::Ball)->GetComponent<engine::Collider>());
    EXPECT_EQ(squisher->Tracked.Count(), 1);
}

// On the prop, the player counts as grounded on the prop's surface, its jump is disabled and the
// runner has no jump handler. Leaving brings the jump back after kResumeDelay, or after the
// action's own LaunchInterval for a leap. Destroying or disabling the prop brings it back within
// one step, since no running prop is left to count a delay.
TEST_F(SquisherTest, APlayerStandsOnThePropWithoutItsJumpUntilEveryWayOfLeaving) {
    enum Way { kExit, kKinematic, kDestroyed, kDisabled };
    struct Case {
        Way way;
        bool leap;
        float resumesAfter;
        const char* what;
    };
    for (const Case& c : {Case{kExit, false, Squisher::kResumeDelay, "leaves"},
                          Case{kExit, true, 0.5f, "leaves, with a launch interval of its own"},
                          Case{kKinematic, false, Squisher::kResumeDelay, "turns kinematic"},
                          Case{kDestroyed, false, 0.0f, "the squisher is destroyed"},
                          Case{kDisabled, false, 0.0f, "the squisher is disabled"}}) {
        const auto prop = c.way == kExit && c.leap ? squisher : MakeSquisher();
        Ref<ActorAction> jump;
        if (c.leap) {
            const auto leap = Player<LeapAction>(2.0f);
            leap->LaunchInterval = c.resumesAfter;
            jump = leap;
        } else {
            jump = Player<BallisticJumpAction>(2.0f);
        }
        const auto actor = jump->Actor();
        const auto body = actor->GetComponent<Rigidbody>();
        body->set_constraints(engine::RigidbodyConstraints::FreezeAll);
        const auto ground = actor->GetModule<GroundContactModule>();
        prop->HandleEnter(body->GetComponent<engine::Collider>());
        ASSERT_TRUE(ground->IsGrounded()) << c.what;
        EXPECT_EQ(ground->SurfaceName, WorldWords::SquishSurface) << c.what;
        EXPECT_FALSE(jump->enabled()) << c.what;
        EXPECT_FALSE(actor->Runner->FindHandler(CommandWords::Jump)) << c.what;

        switch (c.way) {
        case kExit: prop->HandleExit(body->GetComponent<engine::Collider>()); break;
        // No exit is reported here, so the prop has to notice the change by itself during the next
        // step.
        case kKinematic: body->set_isKinematic(true); break;
        case kDestroyed: engine::Object::Destroy(prop->gameObject()); break;
        case kDisabled: prop->set_enabled(false); break;
        }
        Step();
        EXPECT_FALSE(ground->groundedOverride) << c.what;
        if (c.resumesAfter > 0.0f) {
            // Looks at half the delay and again at one and a half times it: for 0.5 s, about 0.25
            // s and 0.75 s after leaving. A delay of 0 skips both waits.
            StepSeconds(c.resumesAfter / 2);
            EXPECT_FALSE(jump->enabled()) << c.what;
            StepSeconds(c.resumesAfter);
        }
        EXPECT_TRUE(jump->enabled()) << c.what;
        EXPECT_TRUE(actor->Runner->FindHandler(CommandWords::Jump)) << c.what;
        engine::Object::Destroy(actor->gameObject());
        Step();
    }
}

TEST_F(SquisherTest, AnActorNotYetSetUpIsTrackedWithoutOverrideOrSuspendedJump) {
    const auto body = Ball(4.0f, Tags::Player);
    // No step follows, so the actor is not set up when it enters. It is tracked like a plain body,
    // with no suspended handler to give back later.
    body->gameObject()->AddComponent<ActorRoot>();
    squisher->HandleEnter(body->GetComponent<engine::Collider>());
    ASSERT_TRUE(squisher->Tracked.ContainsKey(body));
    EXPECT_FALSE(squisher->Tracked.Get(body).SuspendedHandler);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
