/*
 * Checks how an actor's runner decides which queued commands get their channels. Queue only puts a
 * request in line; the next Step makes a pass that ranks the line, starts what can have its
 * channels and ends the rest, except for a request waiting for a lower-ranked holder to leave.
 * Word and Watch from the fixture write starts and ends to CallLog, which tests clear or take
 * before the part they compare. Stopping the runner or one handler ends queued requests without a
 * pass.
 */
#include <gtest/gtest.h>

#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "engine/console/Console.h"
#include "framework/events/GameEvents.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using Calls = std::vector<std::string>;

// Channels are bits in a mask, so one command can ask for several with |.
constexpr int32_t kLocomotion = static_cast<int32_t>(CommandChannel::Locomotion);
constexpr int32_t kFacing = static_cast<int32_t>(CommandChannel::Facing);

class ArbitrationTest : public RunnerTest {
protected:
    /// Runs the word and records how its request ends.
    std::shared_ptr<Request> Queue(const std::string& text, const std::string& name) {
        auto request = actor_->RunCommand(text);
        if (request) Watch(request, name);
        return request;
    }
};

TEST_F(ArbitrationTest, TheHighestRankStartsAndTheRestEndInTheSamePass) {
    struct Command {
        int32_t priority;
        bool prefixed;
    };
    struct Row {
        std::vector<Command> commands;
        Calls outcome;
    };
    // Every command wants the same channel. Priority decides first, so a plain priority 1 beats
    // "!" at priority 0; on equal priority "!" wins, and then the latest command. With three equal
    // commands c2 starts, and c1 and c0 fail in that order.
    const std::vector<Row> rows{
        {{{2, false}, {1, false}}, {"c0 start", "c1 failed"}},
        {{{0, true}, {0, false}}, {"c0 start", "c1 failed"}},
        {{{0, false}, {0, true}}, {"c1 start", "c0 failed"}},
        {{{1, false}, {0, true}}, {"c0 start", "c1 failed"}},
        {{{0, false}, {0, false}}, {"c1 start", "c0 failed"}},
        {{{0, false}, {0, false}, {0, false}}, {"c2 start", "c1 failed", "c0 failed"}},
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        UseActor("Row" + std::to_string(r));
        for (size_t i = 0; i < rows[r].commands.size(); ++i) {
            const std::string word = "c" + std::to_string(i);
            Word(word, kLocomotion, rows[r].commands[i].priority);
            Queue((rows[r].commands[i].prefixed ? "!" : "") + word, word);
        }
        CallLog::Clear();
        Step();
        EXPECT_EQ(CallLog::Take(), rows[r].outcome) << "row " << r;
        EXPECT_TRUE(runner_->Pending.empty()) << "row " << r;
    }
}

TEST_F(ArbitrationTest, ALowerHolderIsInterruptedOnceAndTheNewcomerStartsWhenItHasLeft) {
    // With 0 the holder's Interrupt ends its request at once. With 3 it only marks the request, so
    // the newcomer must wait over several passes.
    for (int windDownSteps : {0, 3}) {
        UseActor("Steps" + std::to_string(windDownSteps));
        auto low = Word("low", kLocomotion, 0);
        low->WindsDown = windDownSteps > 0;
        Queue("low", "low");
        Step();
        auto slot = runner_->GetChannelSlot(kLocomotion);
        ASSERT_NE(slot, nullptr);
        int changes = 0;
        slot->Changed.Add(ChannelSlot::ChangedEvent::Handler::FromLambda(
            actor_, [&changes](const Box&, const std::shared_ptr<engine::EventArgs>&) { ++changes; }));
        const auto lowRequest = executed_["low"];
        Word("high", kLocomotion, 1);
        Queue("high", "high");
        CallLog::Clear();
        // Four steps when winding down: the pass that interrupts and three more. A single
        // "Interrupt" in the log shows that later passes do not interrupt again.
        Step(1 + windDownSteps);
        if (windDownSteps > 0) {
            EXPECT_EQ(CallLog::Take(), Calls{"Interrupt"});
            // Plays the end of the wind-down, which the handler leaves to the test. The next step
            // then starts high.
            low->Cancel(lowRequest);
            Step();
        }
        EXPECT_EQ(CallLog::Take(), windDownSteps ? (Calls{"low failed", "high start"})
                                                 : (Calls{"Interrupt", "low failed", "high start"}));
        EXPECT_EQ(slot->PreviousRequest(), lowRequest);
        EXPECT_EQ(slot->PreviousHandler(), low);
        EXPECT_EQ(slot->Request(), executed_["high"]);
        // The handover counts as one change, not as a release followed by a new holder.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(ArbitrationTest, CommandsThatCannotHaveTheirChannelsEndAtTheirFirstPass) {
    Word("hold", kLocomotion, 1);
    Word("face", kFacing, 2);
    Queue("hold", "hold");
    Queue("face", "face");
    Step();
    ASSERT_EQ(CallLog::Take(), (Calls{"face start", "hold start"})) << "higher ranks start first";

    Word("same", kLocomotion, 1);
    Word("both", kLocomotion | kFacing, 1);
    auto refused = Word("refused", static_cast<int32_t>(CommandChannel::Head), 0);
    Queue("same", "same");
    Queue("both", "both");
    Queue("refused", "refused");
    // Set after queueing, so the refusal is met in the pass rather than when the command is given.
    refused->Refuses = true;
    Step();
    // Equal priority does not displace a holder, so same fails against hold; both asks for two
    // held channels and outranks neither holder. The later of these two priority 1 commands ends
    // first, and refused comes last with priority 0.
    EXPECT_EQ(CallLog::Take(), (Calls{"both failed", "same failed", "refused failed"}));
    EXPECT_EQ(runner_->GetChannelSlot(kLocomotion)->Request(), executed_["hold"]);
    EXPECT_EQ(runner_->GetChannelSlot(kFacing)->Request(), executed_["face"]);
    EXPECT_TRUE(runner_->IsChannelFree(static_cast<int32_t>(CommandChannel::Head)));
    EXPECT_TRUE(runner_->Pending.empty());
}

TEST_F(ArbitrationTest, AStartIsAnnouncedOnTheActorAndTheGameBusBeforeItExecutes) {
    Word("walk", kLocomotion);
    EXPECT_EQ(runner_->CommandStarted, actor_->Events->GetEvent<CommandStartedArgs>(
                                           ActorEvents::Name(ActorEvents::kCommandStarted)));
    std::shared_ptr<CommandStartedArgs> heard;
    runner_->CommandStarted->AddHandler(engine::EventHandler<CommandStartedArgs>::FromFunction(
        [&](const Box& sender, const std::shared_ptr<CommandStartedArgs>& args) {
            CallLog::Record(sender.As<std::shared_ptr<ActorModule>>() == runner_ ? "actor event" : "?");
            heard = args;
        }));
    GameEvents::Bus().Subscribe<engine::EventArgs>(
        GameEvents::kCommandStarted,
        engine::EventHandler<engine::EventArgs>::FromFunction(
            [&](const Box& sender, const std::shared_ptr<engine::EventArgs>& args) {
                // heard is set by the handler above, so this also checks that the actor's event
                // came first and that both carry the same arguments object.
                CallLog::Record(sender.As<Ref<ActorRoot>>() == actor_ && args == heard ? "game event" : "?");
            }),
        true);
    auto walk = Queue("walk", "walk");
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"actor event", "game event", "walk start"}));
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->Request(), walk);
    EXPECT_EQ(heard->Handler(), walk->Handler());
}

TEST_F(ArbitrationTest, StoppingEndsTheQueueInOrderAndFreesTheChannels) {
    Word("hold", kLocomotion);
    Queue("hold", "hold");
    Step();
    // Priorities rise with the order of queueing, so ending as q0, q1, q2 shows that stopping
    // follows the queue and not the rank, where q2 would lead.
    for (int i = 0; i < 3; ++i) {
        Word("q" + std::to_string(i), kFacing, i);
        Queue("q" + std::to_string(i), "q" + std::to_string(i));
    }
    CallLog::Clear();
    runner_->StopAll();
    EXPECT_EQ(CallLog::Take(), (Calls{"Interrupt", "hold failed", "q0 failed", "q1 failed", "q2 failed"}));
    EXPECT_TRUE(runner_->Pending.empty());
    EXPECT_TRUE(runner_->IsChannelFree(kLocomotion));

    // The first relayed message stops everything as well.
    Queue("hold", "hold");
    Step();
    Queue("q0", "q0");
    CallLog::Clear();
    actor_->RelayMessage1(Box());
    EXPECT_EQ(CallLog::Take(), (Calls{"Interrupt", "hold failed", "q0 failed"}));
    EXPECT_TRUE(runner_->Pending.empty());
}

TEST_F(ArbitrationTest, StoppingAHandlerReleasesItsChannelsAndDropsItsQueuedRequests) {
    auto hold = Word("hold", kLocomotion);
    Word("other", kFacing);
    Queue("hold", "hold");
    Step();
    // The same handler now has one running request and one queued, and StopHandler has to end
    // both. Its second call returns false, as nothing is left to stop.
    Queue("hold", "hold again");
    Queue("other", "other");
    CallLog::Clear();
    EXPECT_TRUE(runner_->StopHandler(hold));
    EXPECT_EQ(CallLog::Take(), (Calls{"Interrupt", "hold failed", "hold again failed"}));
    EXPECT_TRUE(runner_->IsChannelFree(kLocomotion));
    ASSERT_EQ(runner_->Pending.size(), 1u);
    EXPECT_FALSE(runner_->StopHandler(hold));

    // Removing an action from the actor or from a part stops it the same way.
    actor_->RemoveAction(runner_->Pending[0].action);
    EXPECT_EQ(CallLog::Take(), Calls{"other failed"});
    auto part = Make("Arm", actor_->gameObject())->AddComponent<ActorPart>();
    Step();
    ASSERT_EQ(part->Runner, runner_);
    // Made without Word, which would register it on the actor. The part holds it instead and is
    // added to the runner as a provider.
    auto grip = CommandHandler::Make<HoldHandler>(actor_, part, kLocomotion);
    grip->set_Name("grip");
    part->AddAction(grip);
    runner_->AddProvider(SharedHandle(part));
    Queue("GRIP", "grip");
    Step();
    ASSERT_FALSE(runner_->IsChannelFree(kLocomotion));
    CallLog::Clear();
    part->RemoveAction(grip);
    EXPECT_EQ(CallLog::Take(), (Calls{"Interrupt", "grip failed"}));
    EXPECT_TRUE(runner_->IsChannelFree(kLocomotion));
}

TEST_F(ArbitrationTest, SlotLookupsAcceptOnlySingleChannels) {
    EXPECT_TRUE(runner_->IsChannelFree(static_cast<int32_t>(CommandChannel::Script)));
    // Asking for an unused single channel gives null without an error; 3 has two bits set, so it
    // gives null and an error naming the number.
    EXPECT_EQ(runner_->GetChannelSlot(kFacing), nullptr);
    EXPECT_TRUE(runner_->AllSlots().empty());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(runner_->GetChannelSlot(3), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find('3'), std::string::npos);
    engine::Console::Clear();

    EXPECT_FALSE(runner_->Stop("nope"));
    // One command on two channels fills two slots, and stopping its word frees both.
    Word("walk", kLocomotion | kFacing);
    Queue("walk", "walk");
    Step();
    EXPECT_EQ(runner_->AllSlots().size(), 2u);
    EXPECT_EQ(runner_->SlotsOf(kLocomotion).size(), 1u);
    EXPECT_TRUE(runner_->Stop("walk"));
    EXPECT_TRUE(runner_->IsChannelFree(kLocomotion) && runner_->IsChannelFree(kFacing));
}

} // namespace
} // namespace skarvel::testing
