/*
 * Sends text commands to an actor and checks the effect each one has on states, haptics, health,
 * result flags, slots, targets and messages. A command is a word with arguments joined by colons,
 * sometimes with boxed objects beside it. Two kinds of refusal are kept apart: a command that
 * cannot be understood yields no request at all, while one that is understood but finds nothing to
 * run yields a request in the Failed state. Effects happen inside the RunCommand call, so the
 * tests read the results without stepping. Console lines and haptic impacts pile up, so tests
 * compare counts taken before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/CommandWords.h"
#include "actions/effects/AttachSlot.h"
#include "actions/effects/MessageResultFlags.h"
#include "actions/handlers/CommandHandlerProvider.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "engine/console/Console.h"
#include "engine/haptics/UnityTapticPlugin.h"
#include "engine/lang/Exceptions.h"
#include "engine/scene/Transform.h"
#include "framework/messages/MessageRouter.h"
#include "tests/actions/ActionFixture.h"
#include "world/health/HealthLevel.h"
#include "world/health/HealthLevelSetup.h"
#include "world/hits/HitResponse.h"

namespace skarvel::testing {
namespace {

using engine::Box;
using engine::Ref;
using engine::Vector3;
namespace W = CommandWords;

constexpr int32_t kHit = 0x200064;

// Builds the "word:argument" form. Colons inside the argument split it further, so "Alert:Calm"
// reaches the handler as two arguments.
std::string Text(const char* word, const std::string& argument) { return std::string(word) + ":" + argument; }

class EffectHandlerTest : public ActionTest {
protected:
    /// An actor with states and a health level of 5 below 10, set up in one batch.
    Ref<ActorRoot> Creature(const std::string& name, const std::vector<std::string>& states = {},
                            std::vector<HitEntry> hits = {}) {
        auto object = Make(name);
        // The object stays inactive until the state names, levels and hit entries are filled in,
        // so the components come alive with their final values rather than with defaults.
        object->SetActive(false);
        for (const auto& state : states) object->AddComponent<ActorState>()->Name = state;
        auto made = object->AddComponent<ActorRoot>();
        // The first state listed is the one the actor starts in; without states the name is left
        // alone.
        if (!states.empty()) made->StateName = states.front();
        auto setup = object->AddComponent<HealthLevelSetup>();
        setup->Level = 5;
        setup->MaxLevel = 10;
        if (!hits.empty()) object->AddComponent<HitResponse>()->Entries = std::move(hits);
        object->SetActive(true);
        Step();
        return made;
    }
    /// Actions of the given names on the actor, each remembering its requests.
    std::vector<Ref<NoteAction>> Notes(const Ref<ActorRoot>& on, const std::vector<std::string>& names) {
        std::vector<Ref<NoteAction>> notes;
        for (const auto& name : names) {
            notes.push_back(AddAction<NoteAction>(on->gameObject(), name));
            notes.back()->set_Name(name);
        }
        Step();
        return notes;
    }
    // Counts over the whole console, including lines from earlier cases, so callers take a count
    // first and compare the difference.
    static size_t Count(engine::LogType type) {
        size_t count = 0;
        for (const auto& line : engine::Console::Lines()) count += line.type == type;
        return count;
    }
    static std::string CurrentState(const Ref<ActorRoot>& on) { return on->StateMachine->Current()->Name; }
};

TEST_F(EffectHandlerTest, SetStateSwitchesToKnownStatesAndItsLockWordKeepsTheStateForGood) {
    const auto actor = Creature("Crab", {"Calm", "Alert", "Fainted"});
    ASSERT_EQ(CurrentState(actor), "Calm");
    // Refused are an unknown state, a missing argument, two arguments whose first is not the lock
    // word, and the lock word before an unknown state. None of them may move the machine out of
    // Calm.
    for (const std::string& refused : {Text(W::SetState, "Nowhere"), std::string(W::SetState),
                                       Text(W::SetState, "Alert:Calm"), Text(W::SetState, "keep:Nowhere")})
        EXPECT_FALSE(actor->RunCommand(refused)) << refused;
    EXPECT_EQ(CurrentState(actor), "Calm");

    // State names match without regard to letter case, and so does the lock word below.
    auto request = actor->RunCommand(Text(W::SetState, "ALERT"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_EQ(CurrentState(actor), "Alert");

    ASSERT_TRUE(actor->RunCommand(Text(W::SetState, std::string("KEEP") + ":Fainted")));
    EXPECT_EQ(CurrentState(actor), "Fainted");
    // The lock lasts beyond the command that set it. A later switch to a known state still reports
    // success, so callers cannot tell from the request whether the state changed.
    request = actor->RunCommand(Text(W::SetState, "Calm"));
    ASSERT_TRUE(request) << "a locked machine takes the command and ignores the switch";
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_EQ(CurrentState(actor), "Fainted");
}

TEST_F(EffectHandlerTest, HapticStrengthsOutsideOneToThreeMoveToTheNearestWithAWarning) {
    const auto actor = Creature("Crab");
    struct Case {
        std::string text;
        int32_t style;  // -1: no request
        bool warns;
    };
    const std::string haptic = W::Haptic;
    // Strengths 1 to 3 map to styles 0 to 2, and the bare word means strength 1. Out of range is
    // clamped with one warning: 0 and -5 become strength 1, style 0, and 9 becomes strength 3,
    // style 2. Text that is no whole number, or a second argument, is refused without a warning.
    for (const Case& c : {Case{haptic, 0, false}, Case{Text(W::Haptic, "2"), 1, false}, Case{Text(W::Haptic, "3"), 2, false},
                          Case{Text(W::Haptic, "0"), 0, true}, Case{Text(W::Haptic, "-5"), 0, true},
                          Case{Text(W::Haptic, "9"), 2, true}, Case{Text(W::Haptic, "x"), -1, false},
                          Case{Text(W::Haptic, "1.5"), -1, false}, Case{Text(W::Haptic, "1:1"), -1, false}}) {
        const size_t impacts = engine::UnityTapticPlugin::Impacts().size();
        const size_t warnings = Count(engine::LogType::Warning);
        const auto request = actor->RunCommand(c.text);
        // Checked before the refused cases leave the loop, so it also proves that a refusal logs
        // no warning.
        EXPECT_EQ(Count(engine::LogType::Warning) - warnings, c.warns ? 1u : 0u) << c.text;
        if (c.style < 0) {
            EXPECT_FALSE(request) << c.text;
            continue;
        }
        ASSERT_TRUE(request) << c.text;
        EXPECT_EQ(request->State(), Request::Succeeded);
        ASSERT_EQ(engine::UnityTapticPlugin::Impacts().size(), impacts + 1) << c.text;
        EXPECT_EQ(engine::UnityTapticPlugin::Impacts().back().Style, c.style) << c.text;
    }

    // Switching haptics off is not an error for the command: it succeeds, and just the impact is
    // left out.
    engine::UnityTapticPlugin::SetEnabled(false);
    const size_t impacts = engine::UnityTapticPlugin::Impacts().size();
    const auto request = actor->RunCommand(Text(W::Haptic, "3"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->State(), Request::Succeeded);
    EXPECT_EQ(engine::UnityTapticPlugin::Impacts().size(), impacts) << "a disabled kit plays nothing";
}

TEST_F(EffectHandlerTest, HealthMarksLowerOrRaiseAndAPlainNumberSetsTheLevelUpToTheMaximum) {
    const auto actor = Creature("Crab");
    const auto health = actor->GetModule<HealthLevel>();
    // The marks are single characters, so they are turned into strings before a number is
    // appended; adding a char to a literal would move a pointer instead.
    const std::string add(1, W::AddMark), subtract(1, W::SubtractMark);
    struct Case {
        std::string argument;
        int32_t level;  // -1: no request
    };
    // From level 5, a mark applies the signed number: subtract 3 gives 2, add -3 gives 2 as well,
    // and subtract -2 gives 5 + 2 = 7. Without a mark the number is the new level itself, so 4
    // gives 4. Results above the maximum stop at 10, both for add 30 and for plain 30. An empty
    // argument, a lone mark, a word and a fraction are refused.
    for (const Case& c : {Case{subtract + "3", 2}, Case{add + "-3", 2}, Case{add + "3", 8}, Case{add + "30", 10},
                          Case{"30", 10}, Case{"4", 4}, Case{subtract + "-2", 7}, Case{"", -1}, Case{add, -1},
                          Case{"x", -1}, Case{"2.5", -1}}) {
        // Restores the starting level, because the marked cases are relative and would otherwise
        // build on the previous result.
        health->SetLevel(5);
        const auto request = actor->RunCommand(Text(W::Health, c.argument));
        if (c.level < 0) {
            EXPECT_FALSE(request) << c.argument;
            EXPECT_EQ(health->Level(), 5);
            continue;
        }
        ASSERT_TRUE(request) << c.argument;
        EXPECT_EQ(request->State(), Request::Succeeded);
        EXPECT_EQ(health->Level(), c.level) << c.argument;
    }
    EXPECT_FALSE(actor->RunCommand(Text(W::Health, "1:2")));
}

TEST_F(EffectHandlerTest, FlagNamesCountTheirLetterCaseTheShortcutsDoNot) {
    const auto actor = Creature("Crab");
    const auto health = actor->GetModule<HealthLevel>();
    struct Case {
        std::string text;
        int32_t flags;  // -1: no request
    };
    // Flag names are joined by commas and their bits are combined, so Damaged with Defeated gives
    // 0x8400. The shortcut words take no argument and ignore letter case, whereas "responsea" in
    // lower case is not a flag name and gives no request.
    for (const Case& c : {Case{Text(W::HitFlags, W::FlagResponseA), 0x10000},
                          Case{Text(W::HitFlags, std::string(W::FlagDamaged) + "," + W::FlagDefeated), 0x8400},
                          Case{"RESPOND1", 0x10000}, Case{"Respond2", 0x20000},
                          Case{Text(W::HitFlags, "responsea"), -1}, Case{Text(W::HitFlags, "Nothing"), -1},
                          Case{std::string(W::HitFlags), -1}}) {
        // Switching collection off and on again starts with empty flags, so bits from the case
        // before cannot show up in this one. The refused cases rely on it when they expect 0.
        health->set_Collecting(false);
        health->set_Collecting(true);
        const size_t errors = Count(engine::LogType::Error);
        const auto request = actor->RunCommand(c.text);
        if (c.flags < 0) {
            EXPECT_FALSE(request) << c.text;
            EXPECT_EQ(health->ResultFlags(), 0);
            continue;
        }
        EXPECT_EQ(Count(engine::LogType::Error), errors) << c.text;
        ASSERT_TRUE(request) << c.text;
        EXPECT_EQ(health->ResultFlags(), c.flags) << c.text;
    }
    // A rejected name is named in the error.
    const size_t errors = Count(engine::LogType::Error);
    actor->RunCommand(Text(W::HitFlags, "responsea"));
    ASSERT_EQ(Count(engine::LogType::Error), errors + 1);
    EXPECT_NE(engine::Console::Lines().back().message.find("responsea"), std::string::npos);

    // Outside a message the level logs the error and the command still succeeds.
    health->set_Collecting(false);
    const auto request = actor->RunCommand(W::RespondFirst);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->State(), Request::Succeeded);
    // One error came from the rejected name and the second from setting flags while nothing was
    // collecting.
    EXPECT_EQ(Count(engine::LogType::Error), errors + 2);
}

TEST_F(EffectHandlerTest, AHitResponsesFlagsCommandReachesTheSendersAnswer) {
    // The entry lowers health by 1 and names a command to run in response. That command sets its
    // flag while the message is still being handled, which is why the flag can travel back in the
    // answer.
    const auto target = Creature("Target", {}, {HitEntry(kHit, -1, W::RespondSecond)});
    const auto sender = Creature("Sender");
    const int32_t answer = MessageRouter::Send(Box(sender), target->gameObject(), kHit);
    // Level 5 drops to 4, so the answer carries Damaged but not Defeated, together with the bit
    // set by the response command.
    EXPECT_EQ(answer, ToBits(MessageResultFlags::Damaged | MessageResultFlags::ResponseB));
}

TEST_F(EffectHandlerTest, TheSlotCommandRunsTheComposedWordElseTheBaseWordElseFails) {
    const std::string take = W::SlotBaseTake, toss = W::SlotBaseThrow;
    struct Case {
        std::string text;
        std::vector<std::string> actions;
        std::string runs;  // empty: the request fails
        bool forgets;
    };
    int n = 0;
    // The handler joins the base word and the slot word and looks for an action of that name, then
    // falls back to the base word alone. With both present the composed one wins; with only the
    // base, "Two" still runs it. Forgetting uses the throw words. In the last case "three" finds
    // neither the composed take word nor the plain one, and the throw action present does not
    // count.
    for (const Case& c : {Case{Text(W::SlotTake, "two"), {take + W::SlotTwo, take}, take + W::SlotTwo, false},
                          Case{Text(W::SlotTake, "Two"), {take}, take, false},
                          Case{Text(W::SlotThrow, "ONE"), {toss + W::SlotOne, take + W::SlotOne}, toss + W::SlotOne, false},
                          Case{Text(W::SlotThrow, "one"), {toss, take + W::SlotOne}, toss, false},
                          Case{Text(W::SlotForget, "six"), {toss + W::SlotSix}, toss + W::SlotSix, true},
                          Case{Text(W::SlotForget, "six"), {toss}, toss, true},
                          Case{Text(W::SlotTake, "three"), {take + W::SlotTwo, toss}, "", false}}) {
        // A fresh actor for each case keeps the actions of earlier cases from being found by the
        // lookup.
        const auto actor = Creature("Crab" + std::to_string(n++));
        const auto notes = Notes(actor, c.actions);
        const size_t errors = Count(engine::LogType::Error);
        const auto request = actor->RunCommand(c.text);
        ASSERT_TRUE(request) << c.text;
        if (c.runs.empty()) {
            // The slot word was valid, so a request exists, but it fails and logs one error
            // because no action answers.
            EXPECT_EQ(request->State(), Request::Failed) << c.text;
            EXPECT_EQ(Count(engine::LogType::Error), errors + 1) << c.text;
            for (const auto& note : notes) EXPECT_TRUE(note->Heard.empty());
            continue;
        }
        EXPECT_EQ(request->State(), Request::Succeeded) << c.text;
        for (const auto& note : notes) {
            // Just the chosen action may run. This catches a handler that runs the composed word
            // and then the base word too.
            if (note->name() != c.runs) {
                EXPECT_TRUE(note->Heard.empty()) << c.text << " ran " << note->name();
                continue;
            }
            ASSERT_EQ(note->Heard.size(), 1u) << c.text;
            const auto& args = note->Heard[0]->Args();
            ASSERT_TRUE(args);
            // The slot is passed as a typed value in first place. Forgetting adds a second
            // argument, true, which is how the throw action can tell it from a normal throw.
            ASSERT_EQ(args->size(), c.forgets ? 2u : 1u) << c.text;
            EXPECT_TRUE((*args)[0].Is<AttachSlot>());
            if (c.forgets) {
                EXPECT_TRUE((*args)[1].As<bool>());
            }
        }
    }
    const auto actor = Creature("Crab");
    // Slots are given by word, so digits are refused like an unknown word. Here no request is made
    // at all, unlike the failed lookup above.
    for (const std::string& refused : {Text(W::SlotTake, "seven"), Text(W::SlotTake, "7"), Text(W::SlotTake, "0"),
                                       std::string(W::SlotTake), Text(W::SlotTake, "one:two")})
        EXPECT_FALSE(actor->RunCommand(refused)) << refused;
}

TEST_F(EffectHandlerTest, TheTargetCommandRunsItsCommandWithTheDirectionBackFromTheTarget) {
    const auto actor = Creature("Crab");
    const auto aim = Notes(actor, {"aim"})[0];
    const auto target = Make("Target");
    // The target stands 2 units to the right of the actor, so the direction from target back to
    // actor is (-2, 0, 0).
    target->transform()->set_position(actor->transform()->position() + Vector3(2, 0, 0));
    struct Case {
        std::vector<Box> args;
        Vector3 back;
        bool withObject;
    };
    // A lone vector is read as the direction to the target and is reversed, (1, 0, 0) to (-1, 0,
    // 0). When object and vector are both given, the vector decides: the result is (0, -3, 0) and
    // not the (-2, 0, 0) of the positions.
    for (const Case& c : {Case{{Box(target)}, Vector3(-2, 0, 0), true}, Case{{Box(Vector3(1, 0, 0))}, Vector3(-1, 0, 0), false},
                          Case{{Box(target), Box(Vector3(0, 3, 0))}, Vector3(0, -3, 0), true}}) {
        aim->Heard.clear();
        const auto request = actor->RunCommand(Text(W::AtTarget, "aim"), c.args);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->State(), Request::Succeeded);
        ASSERT_EQ(aim->Heard.size(), 1u);
        const auto& args = *aim->Heard[0]->Args();
        // The inner command gets the object first, if there was one, and the direction last. With
        // a vector alone the direction is the sole argument.
        ASSERT_EQ(args.size(), c.withObject ? 2u : 1u);
        if (c.withObject) {
            EXPECT_EQ(args[0].As<Ref<engine::GameObject>>(), target);
        }
        EXPECT_EQ(args.back().As<Vector3>(), c.back);
    }
    // With neither object nor vector there is no direction to work out, so no request is made.
    EXPECT_FALSE(actor->RunCommand(Text(W::AtTarget, "aim")));
    EXPECT_FALSE(actor->RunCommand(Text(W::AtTarget, "aim:1"), std::vector<Box>{Box(target)}));
}

TEST_F(EffectHandlerTest, TheMessageCodeGoesToTheOneObjectArgument) {
    const auto target = Creature("Target", {}, {HitEntry(kHit, -1, "")});
    const auto actor = Creature("Crab");
    const auto health = target->GetModule<HealthLevel>();
    const Box object(target->gameObject());
    struct Case {
        std::string code;
        std::vector<Box> args;
        bool sent;
    };
    // A code may be given by name in any letter case or as its decimal number. The boxed arguments
    // must be exactly one game object: two, none, or an actor component in its place are refused.
    for (const Case& c : {Case{"Hit", {object}, true}, Case{"hIT", {object}, true}, Case{std::to_string(kHit), {object}, true},
                          Case{"Hit", {object, object}, false}, Case{"Hit", {}, false},
                          Case{"Hit", {Box(target)}, false}, Case{"NoSuchCode", {object}, false}}) {
        // Level and message records are reset so that no case depends on a message sent before it.
        health->SetLevel(5);
        MessageRouter::Instance()->Records.Clear();
        const auto request = actor->RunCommand(Text(W::SendCode, c.code), c.args);
        EXPECT_EQ(static_cast<bool>(request), c.sent) << c.code << " with " << c.args.size();
        // The hit entry takes 1 from the level, so 4 proves that the message arrived and 5 that
        // nothing was sent.
        EXPECT_EQ(health->Level(), c.sent ? 4 : 5) << c.code;
    }
    const size_t errors = Count(engine::LogType::Error);
    EXPECT_FALSE(actor->RunCommand(Text(W::SendCode, "NoSuchCode"), std::vector<Box>{object}));
    ASSERT_EQ(Count(engine::LogType::Error), errors + 1);
    EXPECT_NE(engine::Console::Lines().back().message.find("NoSuchCode"), std::string::npos);
}

TEST_F(EffectHandlerTest, AnEffectHandlerGivenARequestOfAnotherKindThrows) {
    const auto actor = Creature("Crab");
    for (const char* word : {W::SetState, W::Haptic, W::SendCode, W::Health, W::HitFlags, W::SlotTake, W::AtTarget}) {
        const auto handler = actor->Runner->FindHandler(word);
        ASSERT_TRUE(handler) << word;
        // The request carries the right handler and word and differs only in kind, so the
        // exception must come from the handler checking the type of request it is given.
        const auto foreign = Request::Create(handler, word, nullptr, {}, nullptr, {});
        EXPECT_THROW(handler->Execute(foreign), engine::ArgumentError) << word;
    }
}

} // namespace
} // namespace skarvel::testing
