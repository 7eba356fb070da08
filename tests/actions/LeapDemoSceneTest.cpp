/*
 * Plays the Leap scene from the content folder without any input and watches the creature cross
 * the gap, hit the target and come to rest on the far side. The loop records progress step by
 * step, and the final position is checked after a pause.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentFolder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

class LeapDemoSceneTest : public engine::testing::EngineTest {};

TEST_F(LeapDemoSceneTest, TheCreatureLeapsTheGapLandsOnTheFarPlatformAndShootsTheTarget) {
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("Leap");
    StepSeconds(0.02);
    const auto creature = engine::GameObject::Find("Creature");
    const auto target = engine::GameObject::Find("Target");
    // Loading errors are reported before the objects are required, so a missing object comes with
    // its cause.
    for (const auto& line : Errors()) ADD_FAILURE() << line.message;
    ASSERT_TRUE(creature && target);
    const auto position = [](const engine::Ref<engine::GameObject>& object) { return object->transform()->position(); };
    // Any body but the creature's within a unit of the target is a shot that reached it.
    const auto shotAtTarget = [&] {
        for (const auto& body : engine::Object::FindObjectsOfType<engine::Rigidbody>())
            if (body->gameObject() != creature && (position(body->gameObject()) - position(target)).magnitude() < 1.0f)
                return true;
        return false;
    };
    bool crossed = false, hit = false;
    float lowest = position(creature).y;
    // Stops as soon as both goals are met, or after 400 steps of 0.02 s, which is 8 seconds.
    for (int i = 0; i < 400 && !(crossed && hit); ++i) {
        StepSeconds(0.02);
        lowest = std::min(lowest, position(creature).y);
        crossed = crossed || position(creature).x > 3.5f;
        // A shot counts only once the creature has crossed. Both flags stay set after that.
        hit = hit || (crossed && shotAtTarget());
    }
    EXPECT_TRUE(crossed) << "still at x = " << position(creature).x;
    EXPECT_TRUE(hit);
    EXPECT_GT(lowest, 0.3f) << "fell into the gap";
    StepSeconds(0.5);
    EXPECT_GT(position(creature).x, 3.5f);
    EXPECT_LT(position(creature).x, 11.5f);
    EXPECT_NEAR(position(creature).y, 0.5f, 0.05f) << "standing on the far platform";
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace skarvel
