/*
 * Runs the wait and stall words on an actor through RunCommand and steps the runtime to see when
 * their requests end. A plain wait is running as soon as the command returns, while a stall made
 * from an action takes that action's channels and priority and stays queued until the next step.
 * Text refused as a duration, and a stall with no source action, give no request.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actions/CommandWords.h"
#include "actions/gates/WaitRequest.h"
#include "actors/channels/CommandChannel.h"
#include "engine/math/Random.h"
#include "tests/actions/ActionFixture.h"
#include "tests/audio/LogCapture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
namespace W = CommandWords;

class WaitHandlerTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        actor = MakeActor("Crab");
        Step();
    }
    // Null when the command is refused and also when its request is of another type, so testing
    // the result covers both.
    std::shared_ptr<WaitRequest> Wait(const std::string& argument, const char* word = W::Wait) {
        return std::dynamic_pointer_cast<WaitRequest>(actor->RunCommand(std::string(word) + ":" + argument));
    }
    /// Fixed steps until the request is done, at most limit.
    int StepsUntilDone(const std::shared_ptr<Request>& request, int limit = 100) {
        int steps = 0;
        while (!request->IsDone() && steps < limit) {
            Step();
            ++steps;
        }
        return steps;
    }

    Ref<ActorRoot> actor;
};

TEST_F(WaitHandlerTest, AWaitEndsAtTheFirstFixedStepPastItsDuration) {
    const float step = runtime().time().fixedDeltaTime;
    struct Case {
        std::string duration;
        int steps;
    };
    // A wait ends on the first step past its duration: 2.5 steps end on the third, 4.5 on the
    // fifth, and 0 still needs one. The half steps keep the rounding of std::to_string from
    // deciding the count.
    for (const Case& c : {Case{"0", 1}, Case{std::to_string(step * 2.5f), 3}, Case{std::to_string(step * 4.5f), 5}}) {
        auto wait = Wait(c.duration);
        ASSERT_TRUE(wait) << c.duration;
        EXPECT_EQ(wait->State(), Request::Running);
        EXPECT_EQ(StepsUntilDone(wait), c.steps) << c.duration;
        EXPECT_EQ(wait->State(), Request::Succeeded);
    }

    // A negative duration is over before Execute returns.
    const auto handler = actor->Runner->FindHandler(W::Wait);
    // Built by hand, since the text "-1" gives no request, as the list below checks.
    auto over = std::make_shared<WaitRequest>(-1.0f, false);
    over->set_Handler(handler);
    handler->Execute(over);
    EXPECT_EQ(over->State(), Request::Succeeded);

    for (const std::string bad : {"", "x", "1:2", "1-x", "-1"})
        EXPECT_FALSE(Wait(bad)) << bad;
}

TEST_F(WaitHandlerTest, ARangeDrawsANewDurationForEveryCommand) {
    // A fixed seed makes the ten draws the same on every run. One duration reused for all the
    // commands would leave a single entry in the set.
    engine::Random::InitState(3);
    std::set<float> drawn;
    for (int i = 0; i < 10; ++i) {
        auto wait = Wait("1-2");
        ASSERT_TRUE(wait);
        EXPECT_GE(wait->Duration, 1.0f);
        EXPECT_LE(wait->Duration, 2.0f);
        drawn.insert(wait->Duration);
    }
    EXPECT_GT(drawn.size(), 5u);
}

TEST_F(WaitHandlerTest, AnInterruptedWaitFailsAndItsRoutineStops) {
    auto wait = Wait("10");
    ASSERT_TRUE(wait);
    Step();
    wait->Handler()->Interrupt(wait);
    EXPECT_EQ(wait->State(), Request::Failed);
    Step(3);
    EXPECT_EQ(wait->State(), Request::Failed) << "the routine must not complete it later";
}

TEST_F(WaitHandlerTest, TheStallWordHoldsItsSourceActionsChannelsAtItsPriority) {
    auto probe = AddAction<ProbeAction>(actor->gameObject(), "Probe");
    const auto locomotion = static_cast<int32_t>(CommandChannel::Locomotion);
    probe->ChannelList = {locomotion};
    // The stall text names no priority, so the 3 found on the request can only have come from this
    // action.
    probe->set_Priority(3);
    Step();

    // One and a half steps is long enough for the stall to be still running after the step that
    // starts it.
    auto stall = std::dynamic_pointer_cast<WaitRequest>(
        actor->RunCommandFrom(std::string(W::Stall) + ":" + std::to_string(runtime().time().fixedDeltaTime * 1.5f),
                              probe->Handle(), {}));
    ASSERT_TRUE(stall);
    EXPECT_TRUE(stall->HoldsChannels);
    EXPECT_EQ(stall->Channels(), probe->Channels());
    EXPECT_EQ(stall->Priority(), 3);
    EXPECT_EQ(stall->State(), Request::New) << "queued on the channels";
    Step();
    EXPECT_EQ(stall->State(), Request::Running);
    EXPECT_FALSE(actor->Runner->IsChannelFree(locomotion));
    StepsUntilDone(stall);
    EXPECT_EQ(stall->State(), Request::Succeeded);

    // Nothing to take channels from: refused, with an error.
    LogCapture log(LogLevel::Error);
    EXPECT_FALSE(actor->RunCommand(std::string(W::Stall) + ":1"));
    EXPECT_EQ(log.Entries().size(), 1u);
}

} // namespace
} // namespace skarvel::testing
