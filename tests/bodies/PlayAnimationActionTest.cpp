/*
 * Runs a PlayAnimationAction on a live actor and checks what reaches its surroundings: the
 * commands it sends to other actions, the locks it takes, the timing of its clips and the velocity
 * of the body. SetUp puts the action and two recording listeners on the fixture's actor. Each test
 * then sets fields on the action, starts it through Play and moves time on with Step. The request
 * that Play returns is the handle by which progress and outcome are read. HearAction is registered
 * with the engine at the end of the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/animation/PlayAnimationAction.h"
#include "actions/animation/PlayAnimationRequest.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "tests/bodies/AnimationFixture.h"

namespace skarvel::testing {

/// Starts its request, leaves it running and keeps the arguments of each command it heard.
class HearAction : public ActorAction {
public:
    // Begins the request but never completes it. The recorded text is the action's name followed
    // by a colon and the text of each argument, for example "turn:Left:3".
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        std::string heard = Name();
        // The argument list is held by pointer and may be null, in which case the bare name is
        // recorded.
        if (request->Args())
            for (const auto& arg : *request->Args()) heard += ":" + arg.ToString();
        Heard.push_back(heard);
    }
    std::vector<std::string> Heard;
};

namespace {

using engine::Ref;
using engine::Vector3;

class PlayAnimationTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        // Without gravity the velocities checked after a command come from the action and from
        // what the test set, not from falling.
        body->set_useGravity(false);
        player = actor->gameObject()->AddComponent<PlayAnimationAction>();
        turner = actor->gameObject()->AddComponent<HearAction>();
        turner->set_Name("turn");
        slotter = actor->gameObject()->AddComponent<HearAction>();
        slotter->set_Name("throw");
        Step();
    }
    // Goes through the actor's command lookup instead of calling Execute, so the action gets a
    // request made the usual way. Without arguments it passes an empty list.
    std::shared_ptr<Request> Play(CommandArguments args = std::vector<engine::Box>{}) {
        return actor->RunCommand(player->Name(), std::move(args));
    }

    Ref<engine::Rigidbody> body;
    Ref<PlayAnimationAction> player;
    Ref<HearAction> turner, slotter;
};

TEST_F(PlayAnimationTest, WithoutDurationEverythingButTheAnimationsRunsAndItEndsNextFrame) {
    // Both kinds of slot go to the same "throw" listener. The flagged one is told apart by the
    // extra True at the end of its command.
    player->Slots = {AttachSlot::Two};
    player->FlaggedSlots = {AttachSlot::Three};
    player->LockA = player->LockB = player->LockC = true;
    player->Animation = List(6, {"wave"});
    // A yaw of 270 degrees faces left, which matches the Left in the expected turn command.
    actor->transform()->set_rotation(engine::Quaternion::Euler(0.0f, 270.0f, 0.0f));
    const auto locks = actor->GetModule<LockRegistry>();
    std::vector<std::string> changes;
    locks->Changed->AddHandler(engine::EventHandler<LockChangedEventArgs>::FromFunction(
        [&](const engine::Box&, const std::shared_ptr<LockChangedEventArgs>& args) {
            changes.push_back(args->Key + (args->Free ? " free" : " locked"));
        }));
    // Another owner holds key A too: it stays locked after the action lets go.
    const std::string a(LockNames::At(1)), b(LockNames::At(3)), c(LockNames::At(5));
    locks->Request(std::string("other"), a, false);
    // The other owner's request has changed key A and been recorded too, so the list starts afresh
    // for the action's own changes.
    changes.clear();

    const auto request = Play();
    ASSERT_TRUE(request);
    const std::string two = engine::Box(AttachSlot::Two).ToString(), three = engine::Box(AttachSlot::Three).ToString();
    EXPECT_EQ(slotter->Heard, (std::vector<std::string>{"throw:" + two, "throw:" + three + ":True"}));
    EXPECT_EQ(turner->Heard, (std::vector<std::string>{"turn:Left:3"}));
    EXPECT_FALSE(animation->IsPlaying("wave"));
    // The commands and locks are done within the call, but the request itself ends only with the
    // next step.
    EXPECT_TRUE(request->IsRunning());
    Step();
    EXPECT_EQ(request->State(), Request::Succeeded);
    // Key A was locked before and stays locked after, so it raises no change in either direction.
    // B and C are freed in the order in which they were taken.
    EXPECT_EQ(changes, (std::vector<std::string>{b + " locked", c + " locked", b + " free", c + " free"}));
    EXPECT_FALSE(locks->IsFree(a));
}

TEST_F(PlayAnimationTest, TheLoopFillsTheDurationAfterTheFirstAnimation) {
    const float fade = Controller()->GetSlotSettings(6).FadeOut;
    struct Case {
        float first;       // remaining time of the first clip
        float loopStart;  // seconds
        float loopStop;
    };
    // In the first case the clip leaves 1.2 of the 2.0 seconds to the loop. In the second the clip
    // outlasts the duration: it is not cut short, and the loop's start and the end of the request
    // fall together at 3.0.
    for (const Case c : {Case{0.8f, 0.8f, 2.0f}, Case{3.0f, 3.0f, 3.0f}}) {
        SCOPED_TRACE(c.first);
        // Gives "first8" and "first30", so the second pass does not play the clip of the first.
        const std::string name = "first" + std::to_string(static_cast<int>(c.first * 10));
        // The clip is longer than the case's time by the fade-out, because the loop is expected
        // where the fade begins, not at the clip's very end.
        animation->AddClip(MoveParts(name, c.first + fade), name);
        player->Duration = 2.0f;
        player->Animation = List(6, {name.c_str()});
        player->LoopAnimation = List(26, {"walk"});
        const float start = engine::Time::time();
        const auto request = Play();
        float loopFrom = -1.0f;
        // The limit of 400 frames turns a request that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 400 && !request->IsDone(); ++i) {
            Step();
            // Only the first frame with a playback counts as the loop's start. The -1 means none
            // was seen and would fail the check below.
            if (request->Playback && loopFrom < 0.0f) loopFrom = engine::Time::time() - start;
        }
        EXPECT_EQ(request->State(), Request::Succeeded);
        EXPECT_NEAR(loopFrom, c.loopStart, 0.05f);
        EXPECT_NEAR(engine::Time::time() - start, c.loopStop, 0.05f);
    }
}

TEST_F(PlayAnimationTest, ACancelFreesTheLocks) {
    player->Duration = 2.0f;
    player->LockB = true;
    const auto request = Play();
    const auto locks = actor->GetModule<LockRegistry>();
    EXPECT_FALSE(locks->IsFree(std::string(LockNames::At(3))));
    // The lock must be free as soon as this call returns, while the request's failed state is
    // checked only 150 steps later.
    player->Interrupt(request);
    EXPECT_TRUE(locks->IsFree(std::string(LockNames::At(3))));
    Step(150);
    EXPECT_EQ(request->State(), Request::Failed);
}

TEST_F(PlayAnimationTest, TheKnockBackPushesAwayOrAlongAFastMover) {
    player->PushSpeed = 5.0f;
    player->PushVector = engine::Vector2(1.0f, 1.0f);
    struct Case {
        const char* name;
        Vector3 otherAt;
        Vector3 otherVelocity;
        Vector3 ownVelocity;
        bool airborne;
        float expectX, expectY;
    };
    // The push vector gives a direction and PushSpeed the length: (1, 1) at speed 5 becomes 5 /
    // sqrt(2), about 3.54, on each axis.
    const float d = 5.0f / std::sqrt(2.0f);
    // At speed 20 the push follows the other's movement, so both sides give +x; at speed 2 the
    // side decides, and a body on the right pushes to -x. In the air the whole 5 goes into x and
    // none into y. An own speed of 9 in the push direction exceeds 3.54 and is kept, so only y
    // changes.
    const Case cases[] = {
        {"fast from the left", Vector3(-1, 0, 0), Vector3(20, 0, 0), Vector3::zero(), false, d, d},
        {"fast from the right", Vector3(1, 0, 0), Vector3(20, 0, 0), Vector3::zero(), false, d, d},
        {"slow from the right", Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3::zero(), false, -d, d},
        {"from above, airborne", Vector3(1, 1, 0), Vector3::zero(), Vector3::zero(), true, -5.0f, 0.0f},
        {"already running faster", Vector3(-1, 0, 0), Vector3::zero(), Vector3(9, 0, 0), false, 9.0f, d},
    };
    const auto ground = actor->GetModule<GroundContactModule>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto other = Make("Other");
        other->transform()->set_position(c.otherAt);
        auto otherBody = other->AddComponent<engine::Rigidbody>();
        otherBody->set_useGravity(false);
        otherBody->set_velocity(c.otherVelocity);
        // Sets the ground state directly, so the case does not depend on real contacts.
        ground->groundedOverride = !c.airborne;
        body->set_velocity(c.ownVelocity);
        const auto request = Play(std::vector<engine::Box>{engine::Box(Ref<engine::Component>(otherBody)), engine::Box(int32_t{0})});
        ASSERT_TRUE(request);
        // Read with no step in between, so the push has to be applied while the command runs.
        EXPECT_NEAR(body->velocity().x, c.expectX, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.expectY, 1e-3f);
        engine::Object::DestroyImmediate(other);
        // Without a duration the request ends on this step, so the next case starts with none
        // running.
        Step();
    }
}

} // namespace
} // namespace skarvel::testing

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::HearAction>("tests.HearAction").Base<skarvel::ActorAction>();
}
