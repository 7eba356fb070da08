/*
 * Plays the "Turning" scene from the content folder and checks one reaction from start to end: the
 * creature starts turned away from the ball, takes it as its target and finishes turned to it.
 */
#include <gtest/gtest.h>

#include "actions/turning/TurnAction.h"
#include "actors/awareness/TargetAwareness.h"
#include "actors/root/ActorRoot.h"
#include "engine/content/ContentFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class TurnDemoSceneTest : public engine::testing::EngineTest {};

TEST_F(TurnDemoSceneTest, TheCreatureNoticesTheBallRollingInFromTheLeftAndTurnsToIt) {
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("Turning");
    StepSeconds(0.2);
    const auto creature = engine::GameObject::Find("Creature");
    const auto ball = engine::GameObject::Find("Ball");
    ASSERT_TRUE(creature && ball);
    const auto actor = creature->GetComponent<ActorRoot>();
    const auto yaw = [&] { return creature->transform()->eulerAngles().y; };
    EXPECT_NEAR(yaw(), 91, 0.01f) << "facing right, away from the ball";

    // Polls every 0.1 s for at most 100 rounds, ten simulated seconds. The loop also ends when the
    // ball is never noticed, so the target is checked again after it.
    for (int i = 0; i < 100 && actor->GetModule<TargetAwareness>()->Target() != ball; ++i) StepSeconds(0.1);
    EXPECT_EQ(actor->GetModule<TargetAwareness>()->Target(), ball);
    EXPECT_LT(ball->transform()->position().x, creature->transform()->position().x);
    // Gives the turn a second to finish, so that the yaw has settled and TurningTo is None.
    StepSeconds(1.0);
    EXPECT_NEAR(yaw(), 269, 0.01f);
    EXPECT_EQ(creature->GetComponentInChildren<TurnAction>()->TurningTo, FacingDirection::None);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
