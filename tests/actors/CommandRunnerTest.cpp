/*
 * Follows command text from the runner to its handlers: lookup, the prefix, immediate and queued
 * starts, sub-commands, sequences, and coroutines that wait for a command. Tests register words
 * through the fixture, run text through the actor or the runner, and compare the call log and the
 * request states. A command with a channel waits for a step before it starts, while one without a
 * channel starts inside the call, so it matters which checks stand before a Step and which after.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventBus.h"
#include "actors/requests/SequenceRequest.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using Calls = std::vector<std::string>;

/// Records every text it is asked about and answers none.
class TextRecorder : public ICommandProvider {
public:
    std::shared_ptr<ICommandHandler> FindHandler(const std::string& text, const Ref<ActorRoot>&) override {
        // The brackets keep leading and trailing blanks visible when a test compares the log.
        CallLog::Record("[" + text + "]");
        return nullptr;
    }
};

class CommandRunnerTest : public RunnerTest {
protected:
    std::shared_ptr<SequenceRequest> RunSequence(const std::string& text,
                                                 const std::shared_ptr<IActorComponent>& source = nullptr) {
        // The cast gives null when the runner returns nothing or a request that is not a sequence.
        return std::dynamic_pointer_cast<SequenceRequest>(runner_->RunFrom(text, source, std::vector<Box>()));
    }
};

TEST_F(CommandRunnerTest, TheActorIsSetUpWithItsRunnerAsAProvider) {
    auto it = actor_->Modules.begin();
    EXPECT_EQ(it->Key, std::type_index(typeid(ActorEventBus)));
    ++it;
    EXPECT_EQ(it->Key, std::type_index(typeid(CommandRunner)));
    EXPECT_EQ(actor_->GetModule<CommandRunner>(), runner_);
    auto jump = Word("Jump");
    // Only the word before the colon is looked up, and its case counts.
    EXPECT_EQ(runner_->FindHandler("Jump:1"), jump);
    EXPECT_EQ(runner_->FindHandler("jump:1"), nullptr);
}

TEST_F(CommandRunnerTest, ASingleCommandReachesTheProvidersWholeWithoutThePrefix) {
    runner_->AddProvider(std::make_shared<TextRecorder>());
    struct Row {
        std::string text;
        std::string seen;
    };
    // Just one leading mark is removed, so "!!a" arrives as "!a", and a mark at the end stays.
    // Blanks are not trimmed: three of them still reach the provider, whereas the empty text
    // further down reaches none.
    for (const Row& row : {Row{" a", "[ a]"}, Row{"   ", "[   ]"}, Row{"!a:1", "[a:1]"}, Row{"a!", "[a!]"},
                           Row{"!!a", "[!a]"}}) {
        EXPECT_EQ(runner_->Run(row.text, std::vector<Box>()), nullptr) << row.text;
        EXPECT_EQ(CallLog::Take(), Calls{row.seen}) << row.text;
    }
    EXPECT_EQ(actor_->RunCommand(""), nullptr);
    EXPECT_EQ(CallLog::Take(), Calls{});

    // A prefixed command reaches its handler without the prefix and is queued as prefixed.
    Word("walk", static_cast<int32_t>(CommandChannel::Locomotion));
    auto walk = actor_->RunCommand("!walk:far");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->Text(), "walk:far");
    ASSERT_EQ(runner_->Pending.size(), 1u);
    EXPECT_TRUE(runner_->Pending[0].prefixed);
}

TEST_F(CommandRunnerTest, ChannelLessCommandsRunAtOnceAndQueuedOnesJoinTheirParentWhenTheyStart) {
    Word("task");
    auto parent = actor_->RunCommand("task");
    ASSERT_TRUE(parent && parent->IsRunning());

    auto quick = Word("quick");
    // Starts as true, so that the check below also fails if OnExecute is never called.
    bool childDuringExecute = true;
    quick->OnExecute = [&](const std::shared_ptr<Request>& request) {
        // Runs while the request is being executed. The search finds nothing because the request
        // joins its parent's children only afterwards.
        childDuringExecute = std::ranges::find(parent->Children(), request) != parent->Children().end();
    };
    auto sub = actor_->RunSubCommand("quick", parent, std::vector<Box>());
    ASSERT_TRUE(sub && sub->IsRunning()) << "executed before Run returned";
    EXPECT_FALSE(childDuringExecute);
    EXPECT_EQ(parent->Children(), (std::vector<std::shared_ptr<Request>>{sub}));
    EXPECT_EQ(sub->Source(), parent->Handler()) << "a sub-command is sourced by its parent's handler";

    Word("walk", static_cast<int32_t>(CommandChannel::Locomotion));
    auto walk = actor_->RunSubCommand("walk", parent, std::vector<Box>());
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->State(), Request::New);
    // The one child is still quick. The queued walk is neither running nor a child until the step
    // starts it.
    EXPECT_EQ(parent->Children().size(), 1u);
    Step();
    EXPECT_TRUE(walk->IsRunning());
    EXPECT_EQ(parent->Children().back(), walk);
}

TEST_F(CommandRunnerTest, ASequenceRunsItsCommandsInTurn) {
    Word("a")->Completes = true;
    Word("b")->Completes = true;
    auto sequence = RunSequence("a   b");
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(CallLog::Take(), (Calls{"a start", "b start"})) << "parts done at once run in the same call";
    // The three blanks between the words make no empty parts, so the count is 2.
    EXPECT_EQ(sequence->Count(), 2);
    EXPECT_EQ(sequence->State(), Request::Succeeded);

    // A part that is interrupted holds the sequence until it finishes; a succeeded one lets
    // the next run in the same physics step.
    auto first = Word("first");
    first->WindsDown = true;
    Word("second");
    sequence = RunSequence("first second");
    // The handler winds down, so the interrupt is logged but the request stays open. Three steps
    // later the second command has still not started; only Complete lets the sequence go on.
    first->Interrupt(executed_["first"]);
    Step(3);
    EXPECT_EQ(CallLog::Take(), (Calls{"first start", "Interrupt"}));
    EXPECT_EQ(sequence->State(), Request::Running);
    first->Complete(executed_["first"]);
    Step();
    EXPECT_EQ(CallLog::Take(), Calls{"second start"});
    executed_["second"]->Finish(true);
    Step();
    EXPECT_EQ(sequence->State(), Request::Succeeded);
}

TEST_F(CommandRunnerTest, AnUnknownWordFailsTheSequenceOnceTheCommandBeforeItIsDone) {
    Word("first");
    // The unknown word is not rejected up front. The sequence runs its first command and fails
    // when the turn comes to the second.
    auto sequence = RunSequence("first nope");
    Step(2);
    EXPECT_EQ(sequence->State(), Request::Running);
    executed_["first"]->Finish(true);
    Step();
    EXPECT_EQ(sequence->State(), Request::Failed);
    EXPECT_EQ(sequence->Current(), nullptr);
}

TEST_F(CommandRunnerTest, ASequenceWhoseRoutineEndsEarlyFailsAndItsWaitersEnd) {
    auto part = Make("Arm", actor_->gameObject())->AddComponent<ActorPart>();
    Step();
    ASSERT_TRUE(part->IsStarted());
    auto source = CommandHandler::Make<HoldHandler>(actor_, part);
    Word("first");
    Word("second");

    // The source part stops between two commands: the next one is not run.
    auto sequence = RunSequence("first second", source);
    // The sequence gets its part from the handler given as source, and through this link the
    // part's stop can end it.
    ASSERT_EQ(sequence->SourcePart(), part);
    executed_["first"]->Finish(true);
    // The first command is finished and the part stopped before the same step, so the sequence
    // could move on but must not: the stopped part counts first and "second" never starts.
    part->set_enabled(false);
    Step();
    EXPECT_EQ(sequence->State(), Request::Failed);
    EXPECT_EQ(CallLog::Take(), Calls{"first start"});

    // The actor is disabled: its routines stop, and a command routine waiting elsewhere ends.
    auto waiter = Make("Waiter")->AddComponent<HealthProbe>();
    auto waiting = waiter->StartCoroutine(actor_->RunCommandRoutine("first second", std::vector<Box>()));
    sequence = RunSequence("first second");
    Step();
    ASSERT_TRUE(waiting->IsRunning());
    EXPECT_EQ(sequence->State(), Request::Running);
    actor_->set_enabled(false);
    // The sequence fails inside set_enabled, before any step, while the waiter is checked only
    // after the next one.
    EXPECT_EQ(sequence->State(), Request::Failed);
    Step();
    EXPECT_FALSE(waiting->IsRunning());
}

TEST_F(CommandRunnerTest, ACommandRoutineEndsWhenItsCommandIsDone) {
    Word("walk", static_cast<int32_t>(CommandChannel::Locomotion));
    auto waiter = Make("Waiter")->AddComponent<HealthProbe>();
    auto waiting = waiter->StartCoroutine(actor_->RunCommandRoutine("walk", std::vector<Box>()));
    Step(2);
    ASSERT_TRUE(executed_["walk"] && executed_["walk"]->IsRunning());
    EXPECT_TRUE(waiting->IsRunning());
    // Finishing without success ends the wait too: the routine waits for the end of the command,
    // not for a good result.
    executed_["walk"]->Finish(false);
    Step();
    EXPECT_FALSE(waiting->IsRunning());
    // No handler knows this word, so there is nothing to wait for and the routine is over before
    // StartCoroutine returns.
    EXPECT_FALSE(waiter->StartCoroutine(actor_->RunCommandRoutine("nope", std::vector<Box>()))->IsRunning());
}

} // namespace
} // namespace skarvel::testing
