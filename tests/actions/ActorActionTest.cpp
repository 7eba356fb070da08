/*
 * Checks an action on its own: where it registers, how it splits command text, its channel mask,
 * how its requests end and what happens to its routines. Most tests build an actor with actions on
 * child objects and Step once, after which the actions are registered. Requests are then mostly
 * made by the action and executed directly, without the runner. CallLog and the Finished event
 * show the endings, and taking the log empties it, so each comparison covers only what happened
 * since the last.
 */
#include <gtest/gtest.h>

#include "actors/channels/CommandChannel.h"
#include "engine/console/Console.h"
#include "engine/math/Vector3.h"
#include "tests/actions/ActionFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::Box;
using engine::Ref;

// Three places are covered: under an enabled part, under a disabled part, and directly under the
// actor. The disabled leg is passed over, so its action goes to the actor and follows the actor's
// exact matching of words.
TEST_F(ActionTest, AnActionRegistersWithItsEnabledPartElseWithItsActor) {
    auto actor = MakeActor();
    auto arm = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    auto leg = Make("Leg", actor->gameObject())->AddComponent<ActorPart>();
    leg->set_enabled(false);
    auto grip = AddAction<ProbeAction>(arm->gameObject(), "Grip");
    // Named before the Step, so the lookups below go by this word and not by the "probe" of the
    // constructor.
    grip->set_Name("Grip");
    auto kick = AddAction<ProbeAction>(leg->gameObject(), "Kick");
    kick->set_Name("Kick");
    auto wave = AddAction<ProbeAction>(actor->gameObject(), "Wave");
    wave->set_Name("Wave");
    Step();

    EXPECT_TRUE(grip->RegisteredWithPart());
    EXPECT_FALSE(grip->RegisteredWithActor());
    EXPECT_TRUE(kick->RegisteredWithActor()) << "the part was disabled while the actor was active";
    EXPECT_TRUE(wave->RegisteredWithActor());
    // A part finds its actions in any letter case, the actor only by the exact word.
    EXPECT_EQ(arm->FindHandler("gRIP:1", actor), grip->Handle());
    EXPECT_EQ(actor->FindHandler("Wave:1", actor), wave->Handle());
    EXPECT_EQ(actor->FindHandler("wave", actor), nullptr);
    EXPECT_EQ(actor->FindHandler("Kick", actor), kick->Handle());

    // Disabled, an action cannot be found; enabled again, it registers again.
    grip->set_enabled(false);
    // No Step lies between the switches and the checks: registration follows enabling and
    // disabling at once.
    EXPECT_FALSE(grip->RegisteredWithPart());
    EXPECT_EQ(arm->FindHandler("Grip", actor), nullptr);
    grip->set_enabled(true);
    EXPECT_EQ(arm->FindHandler("Grip", actor), grip->Handle());
    // The actor and a part switched off take their actions with them, and bring them back.
    actor->set_enabled(false);
    EXPECT_EQ(actor->FindHandler("Wave", actor), nullptr);
    actor->set_enabled(true);
    EXPECT_EQ(actor->FindHandler("Wave", actor), wave->Handle());
    arm->set_enabled(false);
    EXPECT_EQ(arm->FindHandler("Grip", actor), nullptr);
    arm->set_enabled(true);
    EXPECT_EQ(arm->FindHandler("Grip", actor), grip->Handle());
}

// The part ignores letter case, so "GRIP" collides with "grip" and the first keeps the word. The
// second believes itself registered, so disabling it must not remove the entry that belongs to the
// first.
TEST_F(ActionTest, ASecondActionOfOneWordStaysUnreachableAndLeavesTheFirstWhenDisabled) {
    auto actor = MakeActor();
    auto arm = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    auto first = AddAction<ProbeAction>(arm->gameObject(), "First");
    first->set_Name("grip");
    auto second = AddAction<ProbeAction>(arm->gameObject(), "Second");
    second->set_Name("GRIP");
    Step();

    EXPECT_TRUE(second->RegisteredWithPart()) << "a refused action still counts itself registered";
    EXPECT_EQ(arm->FindHandler("grip", actor), first->Handle());
    second->set_enabled(false);
    EXPECT_EQ(arm->FindHandler("Grip", actor), first->Handle());
    EXPECT_EQ(arm->Actions.Count(), 1);
    size_t warnings = 0;
    // Each comparison adds 0 or 1, so the sum is the number of warnings; the refusal logs just
    // one.
    for (const auto& line : engine::Console::Lines()) warnings += line.type == engine::LogType::Warning;
    EXPECT_EQ(warnings, 1u);
}

// The text splits at its first colon: "w:a:b" gives "w" and "a:b". No colon means no argument,
// while a trailing colon means an empty one, so "w" and "w:" differ.
TEST_F(ActionTest, CommandWordAndArgument) {
    struct Row {
        std::string text, word;
        std::optional<std::string> argument;
    };
    for (const Row& row : {Row{"w", "w", std::nullopt}, Row{"w:", "w", ""}, Row{"w:a:b", "w", "a:b"},
                           Row{":a", "", "a"}, Row{"", "", std::nullopt}}) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ActorAction::GetCommandWord(row.text), row.word);
        EXPECT_EQ(ActorAction::GetCommandArgument(row.text), row.argument);
    }
}

TEST_F(ActionTest, TheChannelMaskIsTheOrOfTheListAndStaysWhenTheListEmpties) {
    auto actor = MakeActor();
    auto action = AddAction<ProbeAction>(actor->gameObject(), "Walk");
    EXPECT_EQ(action->Channels(), 0);
    action->ChannelList = {static_cast<int32_t>(CommandChannel::Locomotion), static_cast<int32_t>(CommandChannel::Body)};
    // The two channels' bits combine to 5; adding Head makes 21, so Head contributes 16.
    EXPECT_EQ(action->Channels(), 5);
    action->ChannelList.push_back(static_cast<int32_t>(CommandChannel::Head));
    EXPECT_EQ(action->Channels(), 21) << "recomputed on every call";
    action->ChannelList.clear();
    EXPECT_EQ(action->Channels(), 21) << "the cached mask stays";
    action->set_Priority(3);
    auto request = action->CreateRequest("probe", nullptr, {});
    // A new request takes its mask and priority from the action, here the mask kept from before
    // the list was emptied.
    EXPECT_EQ(request->Channels(), 21);
    EXPECT_EQ(request->Priority(), 3);
}

// Follows requests through interrupting, cancelling and completing. Two records are kept: finished
// collects each Finished event, and CallLog the endings of the plain probe.
TEST_F(ActionTest, RequestsEndAsTheirActionDecides) {
    auto actor = MakeActor();
    auto plain = AddAction<ProbeAction>(actor->gameObject(), "Plain");
    auto interruptible = AddAction<ProbeInterruptible>(actor->gameObject(), "Interruptible");
    Step();
    std::vector<std::string> finished;
    auto watch = [&](const std::shared_ptr<Request>& request) {
        request->Finished.Add(Request::FinishedEvent::Handler::FromFunction(
            [&finished](const Box&, const std::shared_ptr<RequestFinishedArgs>& args) {
                finished.push_back(args->Succeeded ? "succeeded" : "failed");
            }));
        return request;
    };

    // Interrupted: a plain action fails, an interruptible one succeeds.
    auto interrupted = watch(Started(*plain, "probe"));
    plain->Interrupt(interrupted);
    EXPECT_EQ(interrupted->State(), Request::Failed);
    auto held = watch(Started(*interruptible, "hold"));
    interruptible->Interrupt(held);
    EXPECT_EQ(held->State(), Request::Succeeded);
    EXPECT_EQ(finished, (Calls{"failed", "succeeded"}));
    // Only the plain action records its endings, so the interruptible one leaves no entry although
    // its request finished too.
    EXPECT_EQ(CallLog::Take(), (Calls{"Plain.End(false)"}));

    // Once done, nothing moves it: no second ending, no interrupt, no completion.
    finished.clear();
    // Both requests are offered to both actions, so a finished request must withstand an action
    // that did not make it as well.
    for (const auto& done : {interrupted, held}) {
        plain->Interrupt(done);
        plain->Cancel(done);
        EXPECT_EQ(plain->Complete(done), nullptr);
        interruptible->Interrupt(done);
    }
    EXPECT_EQ(interrupted->State(), Request::Failed);
    EXPECT_EQ(held->State(), Request::Succeeded);
    EXPECT_TRUE(finished.empty());

    // A request that is neither running nor interrupted is not interrupted; one marked
    // interrupted can still complete or be cancelled by its routine.
    auto fresh = plain->CreateRequest("probe", nullptr, {});
    plain->Interrupt(fresh);
    plain->Cancel(fresh);
    // It was created but not executed, so neither call may move it out of New.
    EXPECT_EQ(fresh->State(), Request::New);
    auto winding = Started(*plain, "probe");
    winding->MarkInterrupted();
    plain->Interrupt(winding);
    EXPECT_EQ(winding->State(), Request::Interrupted) << "only a running request is interrupted";
    plain->Complete(winding);
    EXPECT_EQ(winding->State(), Request::Succeeded);
    // A single entry since the last take also shows that the repeated calls on finished requests
    // and those on the fresh one ended nothing.
    EXPECT_EQ(CallLog::Take(), (Calls{"Plain.End(true)"}));
}

// The arguments mix a Vector3 and an integer, and typeid compares the exact dynamic type, so a
// class derived from Request would fail here.
TEST_F(ActionTest, AGroupMakesPlainRequestsWhateverTheArguments) {
    auto actor = MakeActor();
    auto group = AddAction<ProbeGroup>(actor->gameObject(), "Relay");
    auto request = group->CreateRequest("relay:x", nullptr, std::vector<Box>{Box(engine::Vector3(1, 2, 3)), Box(4)});
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(typeid(*request), typeid(Request));
    EXPECT_EQ(request->Args()->size(), 2u);
    // The group is converted to its handler base before comparing, since a base part may lie at
    // another address than the object.
    EXPECT_EQ(request->Handler().get(), static_cast<ICommandHandler*>(group.Get()));
}

// One tick comes with the start and one with each of the two Steps, which makes three. After
// disabling, enabling the action again does not resume the routine.
TEST_F(ActionTest, RoutinesStartedThroughTheActionStopWhenItIsDisabled) {
    auto actor = MakeActor();
    auto action = AddAction<ProbeAction>(actor->gameObject(), "Ticker");
    Step();
    action->StartTicking();
    Step(2);
    EXPECT_EQ(CallLog::Take(), (Calls{"Ticker.Tick", "Ticker.Tick", "Ticker.Tick"}));
    action->set_enabled(false);
    Step(2);
    EXPECT_TRUE(CallLog::Take().empty());
    action->set_enabled(true);
    Step();
    EXPECT_TRUE(CallLog::Take().empty()) << "a stopped routine stays stopped";
}

// "Peck" is only the object's name and does not appear; the word is "probe" from the constructor.
// Before the first Step the action has not found its actor, so the text says so.
TEST_F(ActionTest, TheTextFormNamesTypeWordAndActor) {
    auto action = AddAction<ProbeAction>(MakeActor("Crow")->gameObject(), "Peck");
    EXPECT_EQ(action->ToString(), "ProbeAction probe of no actor");
    Step();
    EXPECT_EQ(action->ToString(), "ProbeAction probe of Crow");
}

} // namespace
} // namespace skarvel::testing
