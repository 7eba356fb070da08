#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/ContentFolder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "framework/messages/MessageRouter.h"
#include "tests/support/EngineTest.h"
#include "world/absorb/AbsorbZone.h"
#include "world/squisher/Squisher.h"

namespace skarvel {
namespace {

using engine::GameObject;

class HazardsSceneTest : public engine::testing::EngineTest {};

TEST_F(HazardsSceneTest, EveryHazardCatchesWhatFallsIntoIt) {
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("Hazards");
    Step();
    const auto ball = GameObject::Find("Ball");
    const auto squisher = GameObject::Find("Squisher")->GetComponent<Squisher>();
    const auto crate = GameObject::Find("Absorbing Crate")->GetComponent<AbsorbZone>();
    const auto creature = GameObject::Find("Penned Creature");
    ASSERT_TRUE(ball && squisher && crate && creature);
    ASSERT_TRUE(squisher->enabled()) << "found its visual";

    const auto body = ball->GetComponent<engine::Rigidbody>();
    bool held = false;
    float fastestUp = 0.0f;
    float highestAfterHold = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        held = held || squisher->Tracked.ContainsKey(body);
        if (!held) continue;
        fastestUp = std::max(fastestUp, body->velocity().y);
        highestAfterHold = std::max(highestAfterHold, ball->transform()->position().y);
    }
    EXPECT_TRUE(held);
    EXPECT_GT(fastestUp, 7.0f) << "launched at least as fast as it fell in";
    EXPECT_GT(highestAfterHold, 3.5f) << "bounced back up";

    EXPECT_EQ(crate->State, AbsorbZone::kLanded);
    MessageRecord record;
    ASSERT_TRUE(MessageRouter::Instance()->Records.TryGetValue(creature, record));
    EXPECT_EQ(record.Code, AbsorbZone::kCaptureCode);
    for (const auto& line : Errors()) ADD_FAILURE() << line.message;
}

} // namespace
} // namespace skarvel
