/*
 * Plays the loaded Health scene from its start until a creature has lost all its health. The
 * keeper's "hit" command delivers the hits, and handlers on the process-wide event bus write state
 * changes and the depletion to CallLog. The log then proves their order, while the creature's
 * state machine and the scene's objects show the outcome.
 */
#include <gtest/gtest.h>

#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "engine/content/ContentFolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/GameEvents.h"
#include "framework/events/ValueEventArgs.h"
#include "tests/support/EngineTest.h"
#include "world/health/HealthLevel.h"
#include "world/locks/RandomBlink.h"

namespace skarvel {
namespace {

using engine::testing::CallLog;

class HealthDemoSceneTest : public engine::testing::EngineTest {};

TEST_F(HealthDemoSceneTest, ThreeHitsEmptyTheCreatureAndItsThresholdSwitchesItsState) {
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("Health");
    // Lets the scene settle, so the creature is in its starting state when that is checked.
    StepSeconds(0.5);
    const auto creature = engine::GameObject::Find("Creature");
    const auto keeper = engine::GameObject::Find("Keeper")->GetComponent<ActorRoot>();
    ASSERT_TRUE(creature && keeper);
    const auto actor = creature->GetComponent<ActorRoot>();
    ASSERT_EQ(actor->StateMachine->Current()->Name, "Upright");
    // Both subscriptions come after the settling time, so nothing raised while the scene loads can
    // reach the log.
    GameEvents::Bus().Subscribe<ChangeEventArgs>(
        GameEvents::kHealthDepleted,
        engine::EventHandler<ChangeEventArgs>::FromLambda(
            actor, [](const engine::Box&, const std::shared_ptr<ChangeEventArgs>& args) {
                CallLog::Record("depleted at " + std::to_string(args->NewValue()));
            }),
        true);
    GameEvents::Bus().Subscribe<ValueEventArgs>(
        GameEvents::kActorStateChanged,
        engine::EventHandler<ValueEventArgs>::FromLambda(
            actor, [](const engine::Box&, const std::shared_ptr<ValueEventArgs>& args) {
                CallLog::Record("state " + args->Value.ToString());
            }),
        true);

    // The level script's part: three command texts that send the creature a hit each.
    for (int i = 0; i < 3; ++i) {
        // The keeper runs the command and the creature is its argument, so the hit lands on the
        // creature. The half second after it lets one hit play out before the next.
        ASSERT_TRUE(keeper->RunCommand("hit", std::vector<engine::Box>{engine::Box(creature)}));
        StepSeconds(0.5);
    }
    EXPECT_EQ(actor->Health(), 0);
    // The threshold runs as the level falls to 0, before the level announces it.
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"state Fainted", "depleted at 0"}));
    EXPECT_EQ(actor->StateMachine->Current()->Name, "Fainted");
    EXPECT_TRUE(actor->StateMachine->Locked);
    // Find returns only one of the two crests now, which shows that the faint swapped them.
    EXPECT_FALSE(engine::GameObject::Find("Standing Crest"));
    EXPECT_TRUE(engine::GameObject::Find("Slumped Crest"));
    EXPECT_EQ(creature->GetComponent<RandomBlink>()->Renderers.size(), 1u) << "the eye blinks";
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
