/*
 * Covers the health level and what reacts to it: thresholds, the setup component, the range
 * activator, the branch action, change requests and band conditions. Most tests build a creature,
 * move its level through the module and compare the CallLog with the expected entries in order.
 * Take empties the log, so each comparison covers what happened since the one before. The numbers
 * are chosen to sit on and next to the limits.
 */
#include <gtest/gtest.h>

#include "framework/objects/KeyObjects.h"
#include "tests/world/HealthFixture.h"
#include "world/health/HealthBandCondition.h"
#include "world/health/HealthBranchAction.h"
#include "world/health/HealthChangeRequest.h"
#include "world/health/LevelRangeActivator.h"

namespace skarvel::testing {
namespace {

using Entries = std::vector<std::string>;

TEST_F(HealthTest, AFallRaisesItsEventsInOrderAndRunsOnlyTheFirstThresholdCrossed) {
    auto actor = MakeCreature("Creature", 3, 3, {{2, "A"}, {1, "B"}});
    Words(actor, {"A", "B"});
    RecordHealthEvents(actor);
    auto health = HealthOf(actor);

    health->SetLevel(3);
    EXPECT_TRUE(CallLog::Take().empty()) << "the current value raises nothing";

    // The fall from 3 to 0 passes both thresholds, yet only A, the first in the list, runs. Its
    // command comes after the Decreased events and before the Depleted ones.
    health->SetLevel(0);
    EXPECT_EQ(CallLog::Take(), (Entries{"Decreased 3>0", "global HealthDecreased from actor", "A", "Depleted 3>0",
                                        "global HealthDepleted from actor"}));
    health->SetLevel(-1);
    EXPECT_EQ(CallLog::Take(), (Entries{"Decreased 0>-1", "global HealthDecreased from actor", "Depleted 0>-1",
                                        "global HealthDepleted from actor"}))
        << "a fall below 0 is depleted again";
    health->SetLevel(2);
    EXPECT_EQ(CallLog::Take(), (Entries{"Increased -1>2", "global HealthIncreased from actor"})) << "a rise runs no threshold";
    // Lowering the maximum pulls the level from 2 down to 1, which counts as a fall. Threshold 1
    // runs because reaching it is enough; threshold 2 does not, as the level already stood there.
    health->set_MaxLevel(1);
    EXPECT_EQ(health->Level(), 1);
    EXPECT_EQ(CallLog::Take(), (Entries{"Decreased 2>1", "global HealthDecreased from actor", "B"}));
}

TEST_F(HealthTest, AddKeepsTheCapTheSourceAndTheNoDecreaseRule) {
    auto actor = MakeCreature("Creature", 3, 5);
    auto health = HealthOf(actor);
    // Takes the level from 3 to 2 and stores 42 as the source, which the next calls must leave
    // alone.
    health->Add(-1, engine::Box(actor), 42);
    health->Add(0, engine::Box(), 7);
    EXPECT_EQ(health->Level(), 2);
    EXPECT_EQ(health->SourceId(), 42) << "a zero change leaves the source";
    health->set_NoDecrease(true);
    // While decreases are barred, a refused fall changes neither the level nor the source.
    health->Add(-5, engine::Box(), 1);
    EXPECT_EQ(health->Level(), 2);
    EXPECT_EQ(health->SourceId(), 42);
    // Rises still go through: 2 + 9 would be 11 and stops at 5.
    health->Add(9, engine::Box(), 2);
    EXPECT_EQ(health->Level(), 5) << "a rise stops at the maximum";
    RecordHealthEvents(actor);
    // Already at the maximum, so nothing changes and no event may be raised.
    health->Add(3, engine::Box(), 3);
    EXPECT_TRUE(CallLog::Take().empty());
    EXPECT_EQ(actor->Health(), 5);
    actor->set_Health(8);
    EXPECT_EQ(actor->Health(), 5) << "the actor's accessor caps at the maximum";
}

TEST_F(HealthTest, FlagsAreCollectedOnlyWhileCollecting) {
    auto health = HealthOf(MakeCreature("Creature", 3, 3));
    // Counted first, so that the error from the next call can be told from any logged during
    // creation.
    const size_t errors = Errors().size();
    // Outside collecting, the flags are dropped and one error is logged.
    health->AddResultFlags(0x400);
    EXPECT_EQ(health->ResultFlags(), 0);
    EXPECT_EQ(Errors().size(), errors + 1);
    EXPECT_EQ(errors, 0u) << "a creature with a setup logs nothing";
    health->set_Collecting(true);
    health->AddResultFlags(0x10000);
    health->AddResultFlags(0x20000);
    EXPECT_EQ(health->ResultFlags(), 0x30000);
    // Collecting is already on, so this call must not clear what has been gathered.
    health->set_Collecting(true);
    EXPECT_EQ(health->ResultFlags(), 0x30000) << "only switching on clears";
}

TEST_F(HealthTest, TheSetupWritesTheModuleAndFollowsIt) {
    // Starts at 7 with a maximum of 4, to show that the module caps the level it is given.
    auto actor = MakeCreature("Creature", 7, 4, {{1, "A"}});
    auto health = HealthOf(actor);
    auto setup = actor->GetComponent<HealthLevelSetup>();
    EXPECT_EQ(health->MaxLevel(), 4);
    EXPECT_EQ(health->Level(), 4) << "the start level is capped";
    EXPECT_EQ(health->Thresholds, setup->Thresholds);
    EXPECT_EQ(health->Setup, setup);
    // A change in the module shows in the setup at once, whereas edits to the setup's fields below
    // take a step to reach the module.
    health->SetLevel(2);
    EXPECT_EQ(setup->Level, 2);
    // The new maximum of 1 also pulls the level down from 2, and the capped value is written back
    // to the setup.
    setup->MaxLevel = 1;
    setup->Thresholds.push_back({0, "B"});
    Step();
    EXPECT_EQ(health->MaxLevel(), 1);
    EXPECT_EQ(health->Level(), 1);
    EXPECT_EQ(setup->Level, 1);
    EXPECT_EQ(health->Thresholds.size(), 2u);
    setup->Level = 0;
    Step();
    EXPECT_EQ(health->Level(), 0);
}

TEST_F(HealthTest, AMissingSetupIsReportedAndTheModuleKeepsItsDefaults) {
    auto actor = Make("Bare")->AddComponent<ActorRoot>();
    Step();
    auto health = HealthOf(actor);
    EXPECT_EQ(health->Level(), 0);
    EXPECT_EQ(health->MaxLevel(), 0);
    EXPECT_EQ(Errors().size(), 1u);
    // The count check above does not stop the test, so the empty case is caught here before the
    // first entry is read.
    EXPECT_TRUE(Errors().empty() || Errors()[0].message.find("Bare") != std::string::npos);
}

TEST_F(HealthTest, TheRangeActivatorShowsChildrenInsideTheRangeAndScalesTheCompanion) {
    auto actor = MakeCreature("Creature", 3, 9);
    auto eye = Make("Eye", actor->gameObject());
    auto glow = Make("Glow", eye);
    auto probe = eye->AddComponent<ScaledProbe>();
    auto activator = eye->AddComponent<LevelRangeActivator>();
    activator->MinLevel = 2;
    activator->MaxLevel = 4;
    activator->ScaleFirst = true;
    activator->FirstAtMin = 0.0f;
    activator->FirstAtMax = 2.0f;
    activator->ScaleSecond = true;
    activator->SecondAtMin = 1.0f;
    activator->SecondAtMax = 3.0f;
    Step();
    auto health = HealthOf(actor);
    struct Case {
        int32_t level;
        bool shown;
    };
    // Level 4 is the upper limit and still counts as inside. Ending on 3 leaves the level halfway
    // between 2 and 4 for the value checks after the loop.
    for (const Case& c : {Case{4, true}, Case{5, false}, Case{1, false}, Case{3, true}}) {
        health->SetLevel(c.level);
        EXPECT_EQ(glow->activeSelf(), c.shown) << "level " << c.level;
        EXPECT_EQ(activator->ChildrenShown, c.shown) << "level " << c.level;
    }
    // At level 3 the first value is halfway from 0 to 2, so 1, and the second halfway from 1 to 3,
    // so 2. Each is written to one slot, and its partner keeps the ratio it started with: slots 2
    // and 3 began as 2 and 4 and become 1 and 2, while slots 0 and 1 began as 1 and 2 and become 2
    // and 4.
    EXPECT_FLOAT_EQ(probe->Values[2], 1.0f) << "midpoint of the first pair";
    EXPECT_FLOAT_EQ(probe->Values[3], 2.0f) << "kept at its ratio";
    EXPECT_FLOAT_EQ(probe->Values[0], 2.0f);
    EXPECT_FLOAT_EQ(probe->Values[1], 4.0f);
    EXPECT_TRUE(probe->On);
    // Level 2 is the lower limit, where the first value is exactly 0.
    health->SetLevel(2);
    EXPECT_FALSE(probe->On) << "a first value of 0 switches the effect off";
}

TEST_F(HealthTest, TheBranchActionPicksItsCommandByTheLevel) {
    auto actor = MakeCreature("Creature", 1, 9);
    Words(actor, {"below", "between", "above"});
    auto branch = actor->gameObject()->AddComponent<HealthBranchAction>();
    branch->set_Name("branch");
    branch->Low = 2;
    branch->High = 4;
    branch->BelowCommand = "below";
    branch->BetweenCommand = "between";
    branch->AboveCommand = "above";
    Step();
    // Both limits belong to the middle: 2 and 4 give "between", 1 gives "below" and 5 gives
    // "above".
    for (const int32_t level : {1, 2, 4, 5}) {
        HealthOf(actor)->SetLevel(level);
        ASSERT_TRUE(actor->RunCommand("branch"));
    }
    EXPECT_EQ(CallLog::Take(), (Entries{"below", "between", "between", "above"}));
}

TEST_F(HealthTest, AHealthChangeRequestSetsAddsOrSubtracts) {
    struct Case {
        int32_t amount, mode, expected;
    };
    // Each case starts at 3 of 5. Set 7 is capped to 5, set 2 gives 2, subtracting 3 and adding -3
    // both give 0, and adding 9 would give 12 but stops at 5.
    for (const Case& c : {Case{7, HealthChangeRequest::kSet, 5}, Case{2, HealthChangeRequest::kSet, 2},
                          Case{3, HealthChangeRequest::kSubtract, 0}, Case{-3, HealthChangeRequest::kAdd, 0},
                          Case{9, HealthChangeRequest::kAdd, 5}}) {
        auto health = HealthOf(MakeCreature("Creature", 3, 5));
        const HealthChangeRequest request(c.amount, c.mode);
        request.ApplyTo(*health);
        EXPECT_EQ(health->Level(), c.expected) << c.amount << " mode " << c.mode;
        // The mode constants double as the sign, so Sign hands back the mode unchanged.
        EXPECT_EQ(request.Sign(), c.mode);
    }
}

TEST_F(HealthTest, ABandConditionTurnsOnOutsideItsBand) {
    auto actor = MakeCreature("Creature", 3, 9);
    auto condition = std::make_shared<HealthBandCondition>();
    condition->Low = 2;
    condition->High = 4;
    condition->Initialize(actor);
    condition->Activated.Add(ActorCondition::ConditionEvent::Handler::FromLambda(
        actor, [](const std::shared_ptr<ActorCondition>&) { CallLog::Record("on"); }));
    condition->Deactivated.Add(ActorCondition::ConditionEvent::Handler::FromLambda(
        actor, [](const std::shared_ptr<ActorCondition>&) { CallLog::Record("off"); }));
    EXPECT_FALSE(condition->Value());
    // The level starts at 3, inside the band. 4 is still inside, 5 turns the condition on, 6
    // changes nothing, 2 is inside again and turns it off, and 1 turns it on. Six would add an
    // entry if events came with every level instead of every change.
    for (const int32_t level : {4, 5, 6, 2, 1}) HealthOf(actor)->SetLevel(level);
    EXPECT_EQ(CallLog::Take(), (Entries{"on", "off", "on"}));
    // The original is on at level 1, but its clone starts out off.
    EXPECT_TRUE(condition->Clone()->Value() == false);
}

TEST_F(HealthTest, APlayerBandConditionOfADestroyedActorIsNeverCalled) {
    Make("Keys")->AddComponent<KeyObjects>();
    auto player = MakeCreature("Player", 5, 9);
    // Names the player before the condition is initialized, as that is when the condition looks
    // for whose level to follow.
    KeyObjects::SetPrimary(player->gameObject());
    auto watcher = MakeCreature("Watcher", 5, 9);
    auto condition = std::make_shared<HealthBandCondition>();
    condition->UsePlayer = true;
    condition->Low = 1;
    condition->Initialize(watcher);
    // The handlers are bound to the player, which outlives the watcher. Silence after the watcher
    // is gone therefore comes from the condition and not from handlers that died with their owner.
    condition->Activated.Add(ActorCondition::ConditionEvent::Handler::FromLambda(
        player, [](const std::shared_ptr<ActorCondition>&) { CallLog::Record("on"); }));
    condition->Deactivated.Add(ActorCondition::ConditionEvent::Handler::FromLambda(
        player, [](const std::shared_ptr<ActorCondition>&) { CallLog::Record("off"); }));
    HealthOf(watcher)->SetLevel(0);
    EXPECT_TRUE(CallLog::Take().empty()) << "only the player's level counts";
    HealthOf(player)->SetLevel(0);
    EXPECT_EQ(CallLog::Take(), (Entries{"on"}));
    engine::Object::Destroy(watcher->gameObject());
    // The destruction has taken effect once this step has run.
    Step();
    // A condition still listening would record "off" here and "on" at the next line.
    HealthOf(player)->SetLevel(5);
    HealthOf(player)->SetLevel(0);
    EXPECT_TRUE(CallLog::Take().empty());
    EXPECT_TRUE(condition->Value()) << "untouched since its actor went";

    const size_t errors = Errors().size();
    auto self = std::make_shared<HealthBandCondition>();
    self->UsePlayer = true;
    // Here the actor is itself the player, which is reported as one error.
    self->Initialize(player);
    EXPECT_EQ(Errors().size(), errors + 1) << "the player cannot watch itself";
}

} // namespace
} // namespace skarvel::testing
