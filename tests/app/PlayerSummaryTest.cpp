/*
 * Checks the text lines that sum up game events and actors, first from hand-made values and then
 * from a live actor. Summarize reads an actor into a plain summary that ActorLine prints, while
 * GameEventCount gathers events from the bus for GameEventsLine.
 */
#include <gtest/gtest.h>

#include "actors/locks/LockRegistry.h"
#include "actors/root/ActorRoot.h"
#include "app/PlayerSummary.h"
#include "tests/support/EngineTest.h"
#include "world/health/HealthLevel.h"

namespace skarvel {
namespace {

// An empty list and a list of zeros both read "none"; in the mixed case the zero drops out and the
// rest keep their given order.
TEST(PlayerSummaryLines, GameEventsKeepTableOrderAndLeaveOutZeroCounts) {
    const struct {
        std::vector<std::pair<std::string, long>> counts;
        std::string line;
    } cases[] = {
        {{}, "summary: game events none"},
        {{{"PlayerDied", 0}, {"HealthDepleted", 0}}, "summary: game events none"},
        {{{"SceneLoaded", 1}, {"HealthDepleted", 0}, {"HealthDecreased", 3}, {"ActorStateChanged", 12}},
         "summary: game events SceneLoaded 1, HealthDecreased 3, ActorStateChanged 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameEventsLine(c.counts), c.line);
}

// Missing health or state is left out together with its label, and a level below zero is printed
// as it is.
TEST(PlayerSummaryLines, AnActorShowsWhatItHasAndAlwaysItsLockedKeys) {
    using Health = ActorSummary::Health;
    const struct {
        ActorSummary actor;
        std::string line;
    } cases[] = {
        {{"Keeper", std::nullopt, std::nullopt, {}}, "summary: actor Keeper: locked keys none"},
        {{"Creature", Health{0, 3}, "Fainted", {}}, "summary: actor Creature: health 0/3, state Fainted, locked keys none"},
        {{"Player", Health{-2, 3}, std::nullopt, {"Tumble", "Settle"}},
         "summary: actor Player: health -2/3, locked keys Tumble, Settle"},
        {{"Dodger", std::nullopt, "Idle", {"Move"}}, "summary: actor Dodger: state Idle, locked keys Move"},
    };
    for (const auto& c : cases) EXPECT_EQ(ActorLine(c.actor), c.line);
}

class PlayerSummaryTest : public engine::testing::EngineTest {};

TEST_F(PlayerSummaryTest, AnActorIsReadWithoutMakingModulesAndTheBusCountsEachEvent) {
    // Has to exist before the health changes, or their events would be missed.
    const GameEventCount events;
    const auto actor = Make("Creature")->AddComponent<ActorRoot>();
    Step();
    // GetModule makes a module on demand, so the count shows whether the summary asked for one.
    const auto modules = actor->Modules.Count();
    const auto bare = Summarize(*actor);
    EXPECT_EQ(actor->Modules.Count(), modules) << "reading the actor made a module";
    EXPECT_FALSE(bare.health);
    EXPECT_FALSE(bare.state) << "an actor without states";

    const auto health = actor->GetModule<HealthLevel>();
    health->set_MaxLevel(3);
    // Going to 3, 1 and 0 makes one increase, two decreases and one depletion.
    health->SetLevel(3);
    health->SetLevel(1);
    health->SetLevel(0);
    const auto locks = actor->GetModule<LockRegistry>();
    // The last request for a key decides, whoever makes it: relay frees the Tumble that fall had
    // locked, so Settle and Turn remain.
    locks->Request("fall", "Tumble", false);
    locks->Request("fall", "Move", true);
    locks->Request("hurt", "Settle", false);
    locks->Request("relay", "Tumble", true);
    locks->Request("hurt", "Turn", false);
    const auto summary = Summarize(*actor);
    EXPECT_EQ(ActorLine(summary), "summary: actor Creature: health 0/3, locked keys Settle, Turn");
    EXPECT_EQ(GameEventsLine(events.Counts()),
              "summary: game events HealthDepleted 1, HealthDecreased 2, HealthIncreased 1");
}

} // namespace
} // namespace skarvel
