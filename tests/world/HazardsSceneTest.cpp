/*
 * Plays one loaded scene in which several hazards act at the same time, then checks what each did
 * to its victim. A handler collects the codes that one creature receives, and the frame loop
 * follows the ball through the squisher. The other outcomes are read after the loop, from the
 * components' state and the message router's records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "framework/messages/InteractionCode.h"
#include "framework/messages/MessageRouter.h"
#include "tests/support/EngineTest.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/MessageReceivedEventArgs.h"
#include "actors/root/ActorRoot.h"
#include "world/absorb/AbsorbZone.h"
#include "world/rig/JointedRig.h"
#include "world/squisher/Squisher.h"

namespace skarvel {
namespace {

using engine::GameObject;

class HazardsSceneTest : public engine::testing::EngineTest {
protected:
    // Gives 0 when the router has no record for the target, so an object that got no message does
    // not look like a captured one.
    static int32_t LastCode(const engine::Ref<GameObject>& target) {
        MessageRecord record;
        return MessageRouter::Instance()->Records.TryGetValue(target, record) ? record.Code : 0;
    }
};

TEST_F(HazardsSceneTest, EveryHazardCatchesWhatFallsIntoIt) {
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("Hazards");
    Step();
    const auto ball = GameObject::Find("Ball");
    const auto squisher = GameObject::Find("Squisher")->GetComponent<Squisher>();
    const auto crate = GameObject::Find("Absorbing Crate")->GetComponent<AbsorbZone>();
    const auto creature = GameObject::Find("Penned Creature");
    const auto speared = GameObject::Find("Speared Creature");
    const auto rig = GameObject::Find("Pit")->GetComponent<JointedRig>();
    const auto pitCrate = GameObject::Find("Pit Crate");
    ASSERT_TRUE(ball && squisher && crate && creature && speared && rig && pitCrate);
    // Find passes over a hidden object, so the same lookup can show the marker missing now and
    // present after the death.
    EXPECT_FALSE(GameObject::Find("Kill Marker")) << "hidden until a creature dies";
    std::vector<int32_t> spearedCodes;
    const auto spearedActor = speared->GetComponent<ActorRoot>();
    // Attached before the frames run, so codes that arrive during the loop are not missed.
    spearedActor->Events->GetEvent<MessageReceivedEventArgs>(ActorEvents::Name(ActorEvents::kMessageReceived))
        ->AddHandler(engine::EventHandler<MessageReceivedEventArgs>::FromLambda(
            spearedActor, [&](const engine::Box&, const std::shared_ptr<MessageReceivedEventArgs>& args) {
                spearedCodes.push_back(args->Code());
            }));
    ASSERT_TRUE(squisher->enabled()) << "found its visual";

    const auto body = ball->GetComponent<engine::Rigidbody>();
    bool held = false;
    float fastestUp = 0.0f;
    float highestAfterHold = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        // Once true it stays true, even after the squisher lets the ball go. Frames before the
        // catch are skipped, so the height the ball drops from cannot pass for its bounce.
        held = held || squisher->Tracked.ContainsKey(body);
        if (!held) continue;
        fastestUp = std::max(fastestUp, body->velocity().y);
        highestAfterHold = std::max(highestAfterHold, ball->transform()->position().y);
    }
    EXPECT_TRUE(held);
    EXPECT_GT(fastestUp, 7.0f) << "launched at least as fast as it fell in";
    EXPECT_GT(highestAfterHold, 3.5f) << "bounced back up";

    // Compares the whole list: a second Fall, or any other code, would fail.
    EXPECT_EQ(spearedCodes, std::vector<int32_t>{static_cast<int32_t>(InteractionCode::Fall)}) << "killed once by the volley";
    EXPECT_LE(spearedActor->Health(), 0);
    EXPECT_TRUE(GameObject::Find("Kill Marker")) << "shown by the death event";

    engine::Ref<engine::ConfigurableJoint> hold;
    // Being listed is not enough; the joint stored for the crate must exist as well.
    EXPECT_TRUE(rig->Caught.TryGetValue(pitCrate, hold) && hold) << "the pit holds the crate";

    EXPECT_EQ(crate->State, AbsorbZone::kLanded);
    EXPECT_EQ(LastCode(creature), AbsorbZone::kCaptureCode);
    // Turns each logged error into a failure of its own, with its text.
    for (const auto& line : Errors()) ADD_FAILURE() << line.message;
}

} // namespace
} // namespace skarvel
