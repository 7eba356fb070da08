/*
 * Checks how an action's requests, its start and end commands and the actor's runner work
 * together. One actor carries a probe action, which issues commands, and a note action, which
 * records the requests it receives, so a command sent by the probe shows up in the note's Heard
 * list. Without channels a command executes inside the call that runs it; with a channel it waits
 * in the runner's Pending list until a Step arbitrates. Tests switch between the two by filling
 * ChannelList.
 */
#include <gtest/gtest.h>

#include "actors/channels/CommandChannel.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;

class ActionCommandsTest : public ActionTest {
protected:
    // The Step comes after both actions are added, so that their words, "probe" and "note", can be
    // found by the runner when a test starts.
    void SetUp() override {
        ActionTest::SetUp();
        actor_ = MakeActor("Crow");
        probe_ = AddAction<ProbeAction>(actor_->gameObject(), "Probe");
        probe_->StartCommand = "note:start";
        probe_->EndCommand = "note:end";
        note_ = AddAction<NoteAction>(actor_->gameObject(), "Note");
        Step();
        runner_ = actor_->Runner;
    }
    // Looked up afresh on each call; the tests compare it with the Source of the commands the
    // probe issued.
    std::shared_ptr<ICommandHandler> ProbeHandler() { return runner_->FindHandler("probe"); }

    Ref<ActorRoot> actor_;
    Ref<ProbeAction> probe_;
    Ref<NoteAction> note_;
    std::shared_ptr<CommandRunner> runner_;
};

TEST_F(ActionCommandsTest, AChannelLessActionRunsAtOnceAndItsStartCommandIsItsOwnSubCommand) {
    const std::vector<Box> args{Box(3)};
    auto request = actor_->RunCommand("probe:x", args);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(probe_->Channels(), 0);
    EXPECT_EQ(request->State(), Request::Running) << "executed before Run returned";
    // Neither action has a channel, so both the request and the start command it issued have
    // bypassed the queue.
    EXPECT_TRUE(runner_->Pending.empty());

    ASSERT_EQ(note_->Heard.size(), 1u);
    const auto& start = note_->Heard[0];
    EXPECT_EQ(start->Text(), "note:start");
    EXPECT_EQ(start->Source(), ProbeHandler()) << "sourced by the action";
    ASSERT_TRUE(start->Args());
    EXPECT_TRUE(start->Args()->at(0).Equals(Box(3))) << "with the request's own arguments";
    // The start command hangs under the request that caused it, as its only child.
    EXPECT_EQ(request->Children(), std::vector<std::shared_ptr<Request>>{start});
}

TEST_F(ActionCommandsTest, CompleteRunsThePrefixedEndCommandAndReturnsItsRequest) {
    struct Row {
        const char* name;
        CommandArguments result;
        int32_t expected;
    };
    // The first row has no result arguments, so the end command gets the request's own 1; in the
    // second the result's 9 replaces it.
    for (const Row& row : {Row{"own arguments", std::nullopt, 1}, Row{"result arguments", std::vector<Box>{Box(9)}, 9}}) {
        SCOPED_TRACE(row.name);
        note_->Heard.clear();
        auto request = runner_->Run("probe", std::vector<Box>{Box(1)});
        request->ResultArgs = row.result;
        auto end = probe_->Complete(request);
        EXPECT_EQ(request->State(), Request::Succeeded);
        // Heard was cleared before the run, so index 0 is the start command and index 1 the end
        // command.
        ASSERT_EQ(note_->Heard.size(), 2u);
        EXPECT_EQ(end, note_->Heard[1]);
        EXPECT_EQ(end->Text(), "note:end") << "the runner strips the prefix again";
        EXPECT_EQ(end->Source(), ProbeHandler());
        ASSERT_TRUE(end->Args());
        EXPECT_TRUE(end->Args()->at(0).Equals(Box(row.expected)));
    }

    // The end command is marked prefixed, the start command is not.
    note_->ChannelList = {static_cast<int32_t>(CommandChannel::Voice)};
    // The note now needs the Voice channel, so its commands stay in Pending, where their prefixed
    // flag can be read. The probe still has no channel and runs at once.
    auto request = runner_->Run("probe", {});
    ASSERT_EQ(runner_->Pending.size(), 1u);
    EXPECT_FALSE(runner_->Pending[0].prefixed);
    auto end = probe_->Complete(request);
    ASSERT_EQ(runner_->Pending.size(), 2u);
    EXPECT_TRUE(runner_->Pending[1].prefixed);
    EXPECT_EQ(runner_->Pending[1].request, end);
    EXPECT_EQ(end->State(), Request::New) << "queued, not yet started";
}

// Both commands want Voice at the same priority. The probe runs at once and queues "note:start"
// with itself as source; "note:plain" follows without one. The single Step lets the sourced
// command through and fails the other, though the other was queued later.
TEST_F(ActionCommandsTest, ACommandAnActionIssuedWinsATieItWouldLoseByQueueOrder) {
    note_->ChannelList = {static_cast<int32_t>(CommandChannel::Voice)};
    actor_->RunCommand("probe");
    auto plain = actor_->RunCommand("note:plain");
    ASSERT_EQ(runner_->Pending.size(), 2u);
    Step();
    ASSERT_EQ(note_->Heard.size(), 1u);
    EXPECT_EQ(note_->Heard[0]->Text(), "note:start");
    EXPECT_EQ(plain->State(), Request::Failed) << "later queued, but unsourced";
}

// Covers three ways to get a null from Complete: the request has already ended, the end command is
// empty, or no handler answers its word. In the second case the request still succeeds.
TEST_F(ActionCommandsTest, NoEndCommandRunsAfterACancelOrWithoutOne) {
    auto cancelled = runner_->Run("probe", {});
    probe_->Cancel(cancelled);
    EXPECT_EQ(cancelled->State(), Request::Failed);
    EXPECT_EQ(probe_->Complete(cancelled), nullptr);
    EXPECT_EQ(cancelled->State(), Request::Failed);

    probe_->EndCommand.clear();
    auto plain = runner_->Run("probe", {});
    EXPECT_EQ(probe_->Complete(plain), nullptr);
    EXPECT_EQ(plain->State(), Request::Succeeded);

    probe_->EndCommand = "nobody";
    auto unknown = runner_->Run("probe", {});
    EXPECT_EQ(probe_->Complete(unknown), nullptr) << "the runner made no request for it";
    // The start command ran for each of the three requests, so the list is not empty; what it must
    // not contain is an end command.
    for (const auto& heard : note_->Heard) EXPECT_EQ(heard->Text(), "note:start");
}

TEST_F(ActionCommandsTest, AnInterruptedActionFailsUnlessItIsInterruptible) {
    auto hold = AddAction<ProbeInterruptible>(actor_->gameObject(), "Hold");
    hold->EndCommand = "note:end";
    // Gives the newly added action its registration, so that Run and FindHandler below find
    // "hold".
    Step();
    struct Row {
        std::string command;
        int32_t state;
        bool endCommandRuns;
    };
    for (const Row& row : {Row{"probe", Request::Failed, false}, Row{"hold", Request::Succeeded, true}}) {
        SCOPED_TRACE(row.command);
        auto request = runner_->Run(row.command, {});
        auto handler = runner_->FindHandler(row.command);
        // Cleared after Run, so the probe's start command does not count and only what Interrupt
        // causes remains.
        note_->Heard.clear();
        handler->Interrupt(request);
        EXPECT_EQ(request->State(), row.state);
        ASSERT_EQ(note_->Heard.size(), row.endCommandRuns ? 1u : 0u);
        if (row.endCommandRuns) {
            EXPECT_EQ(note_->Heard[0]->Text(), "note:end");
        }
    }
}

TEST_F(ActionCommandsTest, DisablingAnActionStopsWhatItHoldsAndQueues) {
    const int32_t locomotion = static_cast<int32_t>(CommandChannel::Locomotion);
    probe_->ChannelList = {locomotion};
    // Without a start command the runner holds nothing but the probe's own requests, so the empty
    // Pending list below speaks for them alone.
    probe_->StartCommand.clear();
    auto holding = actor_->RunCommand("probe");
    // The Step arbitrates the first request, which takes the channel; the second is issued
    // afterwards and stays New in the queue.
    Step();
    ASSERT_EQ(holding->State(), Request::Running);
    EXPECT_FALSE(runner_->IsChannelFree(locomotion));
    auto queued = actor_->RunCommand("probe");
    ASSERT_EQ(queued->State(), Request::New);

    // One call must end both kinds of request, the running and the queued, and release the
    // channel, with no Step in between.
    probe_->set_enabled(false);
    EXPECT_EQ(holding->State(), Request::Failed);
    EXPECT_EQ(queued->State(), Request::Failed);
    EXPECT_TRUE(runner_->Pending.empty());
    EXPECT_TRUE(runner_->IsChannelFree(locomotion));
    EXPECT_EQ(actor_->RunCommand("probe"), nullptr) << "a disabled action cannot be found";
}

// The action sits on an object with no actor above it, so there is no runner to take its start
// command. The request is built by hand because no runner can make it.
TEST_F(ActionCommandsTest, ACommandWithoutAnActorIsAProgrammingError) {
    auto loose = Make("Loose")->AddComponent<ProbeAction>();
    loose->StartCommand = "note";
    auto request = Request::Create(std::shared_ptr<ICommandHandler>(loose->Handle()), "probe", nullptr, {}, nullptr, {});
    EXPECT_THROW(loose->Execute(request), engine::InvalidOperationError);
    EXPECT_THROW(loose->Execute(nullptr), engine::ArgumentNullError);
}

} // namespace
} // namespace skarvel::testing
