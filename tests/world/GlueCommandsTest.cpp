/*
 * Runs command texts on actors and checks what handlers do in turn: publish an event, suspend a
 * collision, pass a command on to another actor, choose between two commands, or perform while
 * holding locks. Creature builds an actor with three recording words, Action hangs the handler
 * under test on a child object, and RunCommand drives it. The words write to the shared CallLog,
 * which a test clears before it acts and takes afterwards, so the log shows who ran what and in
 * which order. RunCommand gives a request that can be watched, or a false value when the command
 * is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/physics/BoxCollider.h"
#include "framework/camera/SensorSettings.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/CommaLocale.h"
#include "tests/world/HealthFixture.h"
#include "world/glue/AnimatedSoundAction.h"
#include "world/glue/CountedCommandAction.h"
#include "world/glue/StateBranchAction.h"
#include "world/glue/TargetCommandAction.h"
#include "world/hits/ActorMessageHandler.h"
#include "world/hits/HitResponse.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using Entries = std::vector<std::string>;
namespace W = CommandWords;

/// Records "<word> from <name of the object passed>", or the word alone, and completes at once.
class HearingWord : public CommandHandler {
public:
    // The word is passed in, so one class serves for "A", "B" and "turn".
    HearingWord(const engine::Ref<ActorRoot>& actor, const std::string& word) : CommandHandler(actor, {}) {
        set_Name(word);
    }
    // The actor's name leads the entry, which lets one log tell actors apart. Begin and Complete
    // both run inside this call, so the request is done when it returns.
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        std::string entry = actor()->name() + " " + request->Text();
        const auto& args = request->Args();
        // Missing arguments, an empty list, or a first argument that is no GameObject leave the
        // entry at name and text; the type is tested before the value is read.
        if (args && !args->empty() && (*args)[0].Is<engine::GameObject>())
            entry += " from " + (*args)[0].As<Ref<engine::GameObject>>()->name();
        CallLog::Record(entry);
        Complete(request);
    }
    Ref<ActorRoot> actor() const { return Actor(); }
};

class GlueCommandsTest : public HealthTest {
protected:
    // States go on before the actor, and the object stays inactive until both are there, so the
    // components come up together. The words are added after two steps, once the actor is running.
    Ref<ActorRoot> Creature(const std::string& name, const std::vector<std::string>& states = {}) {
        auto object = Make(name);
        object->SetActive(false);
        for (const auto& state : states) object->AddComponent<ActorState>()->Name = state;
        auto actor = object->AddComponent<ActorRoot>();
        object->SetActive(true);
        Step(2);
        for (const char* word : {"A", "B", "turn"}) actor->AddAction(CommandHandler::Make<HearingWord>(actor, word));
        return actor;
    }
    // The name given here becomes the handler's word, the text a test later passes to RunCommand.
    // Tests fill in the handler's fields after the step, so the handler has to read them when it
    // runs.
    template <class T>
    Ref<T> Action(const Ref<ActorRoot>& actor, const std::string& name) {
        auto action = Make(name, actor->gameObject())->AddComponent<T>();
        action->set_Name(name);
        Step();
        return action;
    }
    // Without gravity the bodies stay where they are while a test steps through many seconds.
    static Ref<engine::GameObject> Solid(const Ref<engine::GameObject>& object) {
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        return object;
    }
};

TEST_F(GlueCommandsTest, PublishingNeedsExactlyOneEventNameAndCanConsumeAHit) {
    auto object = Make("Creature");
    object->SetActive(false);
    auto actor = object->AddComponent<ActorRoot>();
    object->AddComponent<HealthLevelSetup>()->MaxLevel = 9;
    auto response = object->AddComponent<HitResponse>();
    object->SetActive(true);
    Step();
    const std::string publish = W::PublishEvent;
    // The bare word carries no event name and ":a:b" carries two; both are refused.
    for (const std::string& text : {publish, publish + ":a:b"}) EXPECT_FALSE(actor->RunCommand(text)) << text;

    // Starts out null, so a value found here later proves that the listener ran and was given a
    // sender.
    Box heardFrom;
    actor->Events->Listen<engine::EventArgs>(
        "Ping", engine::EventHandler<engine::EventArgs>::FromFunction(
                    [&](const Box& sender, const std::shared_ptr<engine::EventArgs>&) { heardFrom = sender; }),
        true);
    const auto ping = actor->RunCommand(publish + ":Ping");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->State(), Request::Succeeded);
    EXPECT_FALSE(heardFrom.IsNull());

    // The command runs from inside the Hit handler, while HandleMessage is still at work, so its
    // effect can show in the result that HandleMessage returns.
    const std::string consume = publish + ":" + ActorEvents::Name(ActorEvents::kHealthFourth);
    response->Hit->AddHandler(engine::EventHandler<HitEventArgs>::FromLambda(
        actor, [&](const Box&, const std::shared_ptr<HitEventArgs>&) { actor->RunCommand(consume); }));
    const auto handler = object->GetComponent<ActorMessageHandler>();
    // The result is a set of flags; the mask singles out the consumed bit, and other bits may be
    // set without failing the check.
    EXPECT_EQ(handler->HandleMessage(Box(actor), 0x800238C) & ActorMessageHandler::kConsumed,
              ActorMessageHandler::kConsumed);
}

TEST_F(GlueCommandsTest, IgnoringCollisionsLastsTheGivenSecondsOrForGood) {
    auto actor = Creature("Crab");
    Solid(actor->gameObject());
    const std::string word = W::IgnoreCollision;
    // Stays in force until the test ends, so "2.5" has to be read as two and a half seconds under
    // this locale too.
    const engine::testing::CommaLocale comma;
    struct Case {
        std::string text;
        float seconds;  // < 0: no request
    };
    // The bare word should last for good, written here as 1e9 seconds. Text that is no number, or
    // a second number, gives no request.
    for (const Case& c : {Case{word + ":2.5", 2.5f}, Case{word, 1e9f}, Case{word + ":soon", -1},
                          Case{word + ":1:2", -1}}) {
        // A new rock for each case, so a pair still ignored from an earlier case cannot make a
        // later one pass.
        auto rock = Solid(Make("Rock"));
        Step();
        const auto request = actor->RunCommand(c.text, std::vector<Box>{Box(rock)});
        if (c.seconds < 0) {
            EXPECT_FALSE(request) << c.text;
            continue;
        }
        ASSERT_TRUE(request) << c.text;
        EXPECT_TRUE(CollisionIgnore::IsIgnored(actor->gameObject(), rock)) << c.text;
        // Looks just before and just after the end. For 2.5 the checks fall at 2.4 and 2.6
        // seconds: ignored, then colliding again. The endless case is cut to 100, so it is checked
        // at 99.9 and 100.1 and must be ignored both times.
        StepSeconds(std::min(c.seconds, 100.0f) - 0.1);
        EXPECT_TRUE(CollisionIgnore::IsIgnored(actor->gameObject(), rock)) << c.text;
        StepSeconds(0.2);
        EXPECT_EQ(CollisionIgnore::IsIgnored(actor->gameObject(), rock), c.seconds > 100) << c.text;
    }
    EXPECT_FALSE(actor->RunCommand(word, std::vector<Box>{})) << "no target";
    EXPECT_FALSE(actor->RunCommand(word, std::vector<Box>{Box(3)})) << "a target that is no object";
}

TEST_F(GlueCommandsTest, TheTargetCommandRunsOnTheTargetActorWithThisActorsObject) {
    auto crab = Creature("Crab"), gull = Creature("Gull");
    auto tell = Action<TargetCommandAction>(crab, "tell");
    tell->Command = "A";
    CallLog::Clear();
    // The argument decides who runs the word: Gull's own "A" runs and is handed Crab's object,
    // which gives "Gull A from Crab".
    ASSERT_TRUE(crab->RunCommand("tell", std::vector<Box>{Box(gull->gameObject())}));
    EXPECT_EQ(CallLog::Take(), (Entries{"Gull A from Crab"}));
    EXPECT_FALSE(crab->RunCommand("tell", std::vector<Box>{Box(Make("Stone"))})) << "no actor";
    EXPECT_FALSE(crab->RunCommand("tell")) << "no target";
    // Covers both refused commands above: neither may have run a word on the way to failing.
    EXPECT_TRUE(CallLog::Take().empty());
}

TEST_F(GlueCommandsTest, TheStateBranchFollowsTheCurrentStateAndRunsTheOtherCommandWithoutOne) {
    auto crab = Creature("Crab", {"Calm", "Alert"});
    auto branch = Action<StateBranchAction>(crab, "branch");
    // Written in lower case while the state is called "Alert", so the match must ignore case.
    branch->StateName = "alert";
    branch->MatchCommand = "A";
    branch->OtherCommand = "B";
    CallLog::Clear();
    // Three runs: before any SetState the branch gives B, in Alert it gives A, and back in Calm it
    // gives B again.
    crab->RunCommand("branch");
    crab->GetModule<ActorStateMachine>()->SetState("Alert");
    crab->RunCommand("branch");
    crab->GetModule<ActorStateMachine>()->SetState("Calm");
    crab->RunCommand("branch");
    EXPECT_EQ(CallLog::Take(), (Entries{"Crab B", "Crab A", "Crab B"}));
}

TEST_F(GlueCommandsTest, TheCountedCommandSwitchesAtItsLimitAndRestartsWhenEnabledAgain) {
    auto crab = Creature("Crab");
    auto counted = Action<CountedCommandAction>(crab, "count");
    counted->Limit = 3;
    counted->CommandA = "A";
    counted->CommandB = "B";
    CallLog::Clear();
    const auto use = [&](int times) {
        for (int i = 0; i < times; ++i) crab->RunCommand("count");
    };
    // With a limit of 3, uses 1 and 2 run A, while uses 3 and 4 run B: the limit itself already
    // switches, and the count does not wrap round.
    use(4);
    counted->set_enabled(false);
    counted->set_enabled(true);
    // Enabling again has set the count back to 0, so this is use 1 and runs A.
    use(1);
    counted->ResetOnEnable = false;
    counted->set_enabled(false);
    counted->set_enabled(true);
    // Without the reset the count of 1 survives the switch off and on, so these are uses 2 and 3:
    // A, then B.
    use(2);
    EXPECT_EQ(CallLog::Take(), (Entries{"Crab A", "Crab A", "Crab B", "Crab B", "Crab A", "Crab A", "Crab B"}));
}

TEST_F(GlueCommandsTest, TheAnimatedSoundHoldsItsLocksInOrderFollowsTheTargetAndEndsAtTheNextStepWhenInterrupted) {
    auto crab = Creature("Crab");
    auto perform = Action<AnimatedSoundAction>(crab, W::AnimatedSoundName);
    EXPECT_EQ(perform->Animation.SlotId, AnimatedSoundAction::kSlot);
    // Far longer than the time stepped below, so the request can end early only through Interrupt.
    perform->Duration = 10;
    // A chained assignment works from right to left and sets the flag for lock 7 first. The order
    // 3, 1, 7 expected below is therefore the action's own and not the order of these writes.
    perform->TakeLockThree = perform->TakeLockOne = perform->TakeLockSeven = true;
    perform->FaceTarget = true;
    const auto locks = crab->GetModule<LockRegistry>();
    const std::string lock7(LockNames::At(7)), lock2(LockNames::At(2));
    // Taken before the listener is attached, so it does not appear in the list. It must still be
    // held at the end, which shows that the action gives back its own locks and no others.
    locks->Request(std::string("other"), lock2, false);
    Entries taken;
    // Notes a lock that became free as "+" and one that was taken as "-".
    locks->Changed->AddHandler(EventChannel<LockChangedEventArgs>::Handler::FromFunction(
        [&](const Box&, const std::shared_ptr<LockChangedEventArgs>& e) { taken.push_back(e->Key + (e->Free ? "+" : "-")); }));
    auto sensed = std::make_shared<SensorSettings>();
    sensed->SecondaryCandidate = true;
    // Makes Gull the object that the "turn" command is handed while the action faces its target.
    crab->GetModule<TargetAwareness>()->Notice(Make("Gull"), sensed, false);
    CallLog::Clear();

    const auto request = crab->RunCommand(W::AnimatedSoundName);
    ASSERT_TRUE(request);
    StepSeconds(0.1);
    EXPECT_EQ(request->State(), Request::Running);
    EXPECT_EQ(taken, (Entries{"Lock3-", "Lock1-", "Lock7-"}));
    // The turn is repeated while the action runs, at least three times in 0.1 seconds. Take also
    // empties the log for the check at the end.
    const auto turns = CallLog::Take();
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(turns.front(), "Crab turn from Gull");

    perform->Interrupt(request);
    // Gives the routine a step in which to end and release its locks; the request is not examined
    // before that.
    StepSeconds(0.03);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(locks->IsFree(std::string(LockNames::At(3))));
    EXPECT_TRUE(locks->IsFree(std::string(LockNames::At(1))));
    EXPECT_TRUE(locks->IsFree(lock7));
    EXPECT_FALSE(locks->IsFree(lock2)) << "a lock the flags do not name stays";
    StepSeconds(0.1);
    // The log was last emptied before Interrupt, so this also covers the step that ended the
    // routine: not one more turn may run after the interrupt.
    EXPECT_TRUE(CallLog::Take().empty()) << "the routine has ended";
}

} // namespace
} // namespace skarvel::testing
