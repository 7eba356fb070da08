/*
 * Checks state switching on a complete actor by comparing the ordered call log with the exact list
 * expected. The tests build states and parts, wake the creature, then drive it through SetState or
 * by writing StateName and stepping. The log is taken or cleared between phases, so that a
 * comparison covers one action. The cases also cover locks, shared parts, preloading, blockers,
 * late entries and the order of the actor's modules.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "actors/awareness/TargetAwareness.h"
#include "actors/events/ActorEventBus.h"
#include "actors/orientation/ActorOrientation.h"
#include "audio/actor/ActorSoundPlayer.h"
#include "bodies/constraints/ConstraintLockModule.h"
#include "world/contacts/TriggerContacts.h"
#include "engine/console/Console.h"
#include "engine/lang/Exceptions.h"
#include "tests/actors/StateFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::Ref;

class StateMachineTest : public StateTest {
protected:
    /// Idle switches a1 and a2, Run b1 and b2; the state sounds of both, a shared leave
    /// sound and Run's enter sound are registered.
    void TwoStates() {
        idle = State("Idle", {Part("a1"), Part("a2")});
        run = State("Run", {Part("b1"), Part("b2")});
        for (const char* name : {"StateIdle", "StateRun", "StateLeave", "StateRunEnter"}) Sound(name);
        // The actor wakes without entering a state, and the two steps give the sounds time to
        // register. A test's first SetState therefore starts from none with its sounds ready, and
        // the final Clear keeps this set-up out of the log.
        Wake("");
        Step(2);
        WatchChanges();
        CallLog::Clear();
    }

    Ref<ActorState> idle, run;
};

TEST_F(StateMachineTest, ASwitchTurnsTheOldPartsOffThenTheNewOnWithItsSoundsAndAnnouncesIt) {
    TwoStates();
    Machine()->SetState("Idle");
    EXPECT_EQ(CallLog::Take(), (Calls{"a1 on Idle", "a2 on Idle", "sound StateIdle", "actor none->Idle",
                                      "game Idle by Creature"}))
        << "the first switch has no leave sound and no old name";
    // Kept because StateSound points to Run's sound after the next switch, while the check below
    // asks whether Idle's own sound has stopped.
    const auto idleSound = Machine()->StateSound;
    ASSERT_NE(idleSound, nullptr);

    Machine()->SetState("Run");
    // The full order is old parts off, leave sound, new parts on, enter sound, state sound, the
    // actor's bus, then the game bus. The parts already log "Run" because StateName changes before
    // they go on. Idle logged no enter sound above because none is registered for it.
    EXPECT_EQ(CallLog::Take(), (Calls{"a1 off", "a2 off", "sound StateLeave", "b1 on Run", "b2 on Run",
                                      "sound StateRunEnter", "sound StateRun", "actor Idle->Run", "game Run by Creature"}));
    EXPECT_FALSE(actor->GetModule<ActorSoundPlayer>()->IsPlaying(idleSound));
    EXPECT_EQ(Machine()->Current(), run);
}

TEST_F(StateMachineTest, ALockHoldsTheCurrentStateQuietlyAndAnUnknownNameChangesNothing) {
    TwoStates();
    Machine()->SetState("Idle");
    CallLog::Clear();
    // The second argument asks for a lock. The name has to be resolved before the lock is taken,
    // or a refused request would leave the actor locked in Idle.
    Machine()->SetState("Nope", true);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_FALSE(Machine()->Locked);
    EXPECT_EQ(Machine()->Current(), idle);

    // Asking for the current state makes no switch but still applies the lock, and the lock then
    // turns away the request for Run.
    Machine()->SetState("Idle", true);
    EXPECT_TRUE(Machine()->Locked);
    Machine()->SetState("Run");
    EXPECT_EQ(Machine()->Current(), idle);
    EXPECT_EQ(CallLog::Take(), Calls{}) << "no sounds, no event, no switch";
}

TEST_F(StateMachineTest, AKeyBothStatesShareWithOnePartStaysOnUntouched) {
    auto shared = Part("shell");
    idle = State("Idle", {shared, Part("a1")});
    run = State("Run", {shared, Part("b1")});
    Wake("Idle");
    Step();
    // These blockers belong to Idle's entry and keep serving the shared part after the switch, so
    // their child count must stay the same while those of Run's entry stay empty.
    const auto blockers = idle->Entries[0]->Blockers;
    const int32_t children = blockers->Children.Count();
    CallLog::Clear();
    Machine()->SetState("run");
    EXPECT_EQ(CallLog::Take(), (Calls{"a1 off", "b1 on run"}));
    EXPECT_EQ(run->Entries[0]->Blockers->Children.Count(), 0) << "the shared part gets no new blockers";
    EXPECT_EQ(blockers->Children.Count(), children);
    EXPECT_EQ(Machine()->Current(), run) << "names match in any letter case";
    EXPECT_EQ(actor->StateName, "run") << "the caller's spelling is kept";
    // StateName now reads "run" while the state is called "Run". If the step compared the two by
    // exact spelling, it would see a new request here and switch again.
    Step(3);
    EXPECT_EQ(CallLog::Take(), Calls{}) << "the other spelling asks for the current state";
}

TEST_F(StateMachineTest, WritingStateNameSwitchesAtTheNextStepAndAnUnknownNameIsLoggedOnce) {
    TwoStates();
    Machine()->SetState("Idle");
    actor->StateName = "Run";
    EXPECT_EQ(Machine()->Current(), idle);
    Step();
    EXPECT_EQ(Machine()->Current(), run);

    // A cleared name is not a request to leave the state: the step writes the current state's name
    // back.
    actor->StateName.clear();
    Step();
    EXPECT_EQ(actor->StateName, "Run");

    actor->StateName = "Nope";
    // The unknown name stays in StateName for a hundred steps but gives one error. It is not given
    // up for good, because the switch happens once a state of that name is added below.
    Step(100);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Machine()->Current(), run);
    State("Nope", {});
    Step(2);
    EXPECT_EQ(Machine()->Current()->Name, "Nope");
}

TEST_F(StateMachineTest, EnablingEntersTheBaseStateThenTheNamedOneAndReenablingReplaysTheStateSound) {
    State(ActorRoot::kBaseStateName, {Part("frame")});
    State("Idle", {Part("face")});
    Wake("Idle");
    // "frame" belongs to the base state yet logs "Idle", since the recorder prints the actor's
    // StateName and not the state that owns the part.
    EXPECT_EQ(CallLog::Take(), (Calls{"frame on Idle", "face on Idle"}));
    Sound("StateIdle");
    Step(2);
    // The sound was not registered yet at the first switch: play it as a later switch would.
    Machine()->StateSound = actor->GetModule<ActorSoundPlayer>()->PlayFirst("StateIdle");
    CallLog::Clear();
    creature->SetActive(false);
    creature->SetActive(true);
    const Calls calls = CallLog::Take();
    // Switching the creature off and on also logs its parts, so the test searches for the sound
    // instead of comparing the whole list.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "sound StateIdle"), calls.end());
    EXPECT_EQ(Machine()->Current()->Name, "Idle");
}

TEST_F(StateMachineTest, PreloadingMakesTheObjectsOfTheNamedStateWithoutSwitchingThemOn) {
    State("Idle", {Part("face")});
    State("Run", {Prefab("Legs")});
    Wake("Idle");
    // No step runs between this write and the preload, so the machine is still in Idle when the
    // objects for Run are made.
    actor->StateName = "Run";
    actor->PreloadStates();
    const auto legs = actor->GetModule<StateObjectSet>()->Instances["Legs"];
    ASSERT_TRUE(legs);
    EXPECT_FALSE(legs->gameObject()->activeSelf());
    EXPECT_EQ(Machine()->Current()->Name, "Idle");
}

TEST_F(StateMachineTest, ABlockedEntryStaysOffUntilItsBlockersTurnFalse) {
    auto gate = std::make_shared<Toggle>();
    gate->On = true;
    idle = State("Idle", {Part("a1")});
    idle->Entries[0]->Conditions = std::make_shared<ConditionList>();
    // An entry's own conditions are used directly and not cloned, so the test can drive the entry
    // through gate itself. The conditions on a part are cloned, as the next test shows.
    idle->Entries[0]->Conditions->Items = {gate};
    Wake("Idle");
    EXPECT_EQ(CallLog::Take(), Calls{});
    gate->set_Value(false);
    EXPECT_EQ(CallLog::Take(), (Calls{"a1 on Idle"}));
    gate->set_Value(true);
    EXPECT_EQ(CallLog::Take(), (Calls{"a1 off"}));
}

TEST_F(StateMachineTest, EachSwitchOnReplacesThePartsConditionCopiesAndOldCopiesNoLongerReact) {
    auto a1 = Part("a1");
    a1->Conditions = std::make_shared<ConditionList>();
    a1->Conditions->Items = {std::make_shared<Toggle>()};
    auto own = std::make_shared<Toggle>();
    idle = State("Idle", {a1});
    idle->Entries[0]->Conditions = std::make_shared<ConditionList>();
    idle->Entries[0]->Conditions->Items = {own};
    State("Run", {Part("b1")});
    Wake("Idle");
    for (int round = 0; round < 4; ++round) {
        Machine()->SetState("Run");
        Machine()->SetState("Idle");
    }
    const auto& blockers = idle->Entries[0]->Blockers;
    // Wake switches a1 on once and the four rounds switch it on again, so its one condition is
    // cloned 1 + 4 = 5 times. The entry's own condition adds no copies.
    ASSERT_EQ(Toggle::Copies().size(), 5u);
    EXPECT_EQ(blockers->Children.Count(), 2) << "one set of copies and the entry's own condition";
    CallLog::Clear();
    // The first copy has been replaced and may already be destroyed, so it is locked with a check.
    // If it lives on, changing it must not reach the part.
    if (const auto old = Toggle::Copies().front().lock()) old->set_Value(true);
    EXPECT_EQ(CallLog::Take(), Calls{});
    Toggle::Copies().back().lock()->set_Value(true);
    EXPECT_EQ(CallLog::Take(), (Calls{"a1 off"}));
    // a1 is already off here, so a second blocker logs nothing. Releasing the copy next leaves own
    // as the one blocker that holds it off.
    own->set_Value(true);
    Toggle::Copies().back().lock()->set_Value(false);
    EXPECT_EQ(CallLog::Take(), Calls{}) << "the entry's own condition still blocks";
}

TEST_F(StateMachineTest, EntriesAddedOrEnabledLaterSwitchOnlyWhenTheirStateIsOn) {
    // This state sits on an object without an actor, and adding an entry there throws.
    auto early = MakeInactive("Loose")->AddComponent<ActorState>();
    EXPECT_THROW(early->AddEntry(Part("x")), engine::InvalidOperationError);

    idle = State("Idle", {});
    run = State("Run", {Part("b1")});
    Wake("Idle");
    CallLog::Clear();
    ASSERT_NE(idle->AddEntry(Part("hat")), nullptr);
    EXPECT_EQ(CallLog::Take(), (Calls{"hat on Idle"}));
    EXPECT_EQ(idle->AddEntry(Part("HAT")), nullptr) << "names are unique in any letter case";

    // Run is not the current state, so its entry's flag changes but b1 is not switched either
    // time.
    run->SetEntryEnabled(run->Entries[0], false);
    EXPECT_FALSE(run->Entries[0]->Enabled);
    run->SetEntryEnabled(run->Entries[0], true);
    EXPECT_EQ(CallLog::Take(), Calls{});
}

TEST_F(StateMachineTest, TheActorsSetUpMakesItsModulesInOrderWithInjectedOnesFirst) {
    Wake("");
    std::vector<std::type_index> order;
    for (const auto& entry : actor->Modules) order.push_back(entry.Key);
    // The lists are compared position by position, so adding a module to the actor's set-up or
    // changing the order of creation means updating this one too.
    const std::vector<std::type_index> expected{
        typeid(ActorEventBus),     typeid(CommandRunner),   typeid(StateObjectSet),
        typeid(ActorSoundPlayer),  typeid(ActorStateMachine), typeid(TargetAwareness),
        typeid(TriggerContacts),   typeid(ActorOrientation), typeid(ConstraintLockModule)};
    EXPECT_EQ(order, expected);
}

} // namespace
} // namespace skarvel::testing
