/*
 * Loads the Arena scene, lets it run by itself to 20 seconds of engine time and then judges the
 * outcome of its chains, weights, creatures, crate and squisher. Jumps are counted by event
 * handlers and the squisher is polled after each step, so something that happened midway still
 * counts at the end. The other checks read the final state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/commands/ICommandHandler.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/root/ActorRoot.h"
#include "engine/content/ContentFolder.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/messages/MessageRouter.h"
#include "tests/support/EngineTest.h"
#include "world/absorb/AbsorbZone.h"
#include "world/squisher/Squisher.h"

namespace skarvel {
namespace {

using engine::GameObject;

class ArenaSceneTest : public engine::testing::EngineTest {};

TEST_F(ArenaSceneTest, EveryChainDropsItsWeightAndEachCreatureBelowLeapsOrIsCrushed) {
    // A fixed seed makes the random numbers repeat from run to run.
    engine::Random::InitState(1);
    engine::ContentFolder::set_Root("content");
    engine::SceneManager::LoadScene("Arena");
    Step();
    struct Watched {
        std::string name;
        engine::Ref<ActorRoot> actor;
        int leaps = 0;
    };
    // The handlers below keep references to these elements, so the vector must not grow or shrink
    // once they are added.
    std::vector<Watched> below = {{"Creature 2", {}, 0}, {"Creature 5", {}, 0}, {"Creature 8", {}, 0}};
    for (auto& creature : below) {
        const auto object = GameObject::Find(creature.name);
        ASSERT_TRUE(object) << creature.name;
        creature.actor = object->GetComponent<ActorRoot>();
        creature.actor->Events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted))
            ->AddHandler(engine::EventHandler<CommandStartedArgs>::FromLambda(
                creature.actor, [&creature](const engine::Box&, const std::shared_ptr<CommandStartedArgs>& args) {
                    if (args->Handler()->Name() == "jump") ++creature.leaps;
                }));
    }
    const auto penned = GameObject::Find("Penned Creature");
    const auto crate = GameObject::Find("Absorbing Crate")->GetComponent<AbsorbZone>();
    const auto squisher = GameObject::Find("Squisher")->GetComponent<Squisher>();
    ASSERT_TRUE(penned && crate && squisher);
    const auto ball = GameObject::Find("Ball")->GetComponent<engine::Rigidbody>();

    bool bounced = false;
    // The loop goes on to the full time even after the ball was held, because the later checks
    // need the end state.
    while (engine::Time::time() < 20.0f) {
        Step();
        bounced = bounced || squisher->Tracked.ContainsKey(ball);
    }
    EXPECT_TRUE(bounced) << "the squisher held the ball";
    for (const char* chain : {"Chain A", "Chain B", "Chain C"}) {
        const auto root = GameObject::Find(chain);
        ASSERT_TRUE(root) << chain;
        // The search starts at this chain's root, so links with the same name in the other chains
        // don't count.
        EXPECT_FALSE(root->transform()->Find("Link 2")) << chain << ": its middle link broke";
        EXPECT_FALSE(root->transform()->Find("Link 1")) << chain << ": the freed link was cleared away";
    }
    for (const char* weight : {"Weight A", "Weight B", "Weight C"}) {
        const auto object = GameObject::Find(weight);
        ASSERT_TRUE(object) << weight;
        EXPECT_LT(object->transform()->position().y, 2.0f) << weight << " came down";
    }
    // One jump is enough, and so is health below 3: no jumps with health 0 passes, no jumps with
    // health 3 fails.
    for (const auto& creature : below)
        EXPECT_TRUE(creature.leaps > 0 || creature.actor->Health() < 3)
            << creature.name << " neither leapt nor was crushed";
    EXPECT_EQ(crate->State, AbsorbZone::kLanded);
    MessageRecord record;
    // The record is filled by the lookup, so its code is read only after the lookup succeeded.
    EXPECT_TRUE(MessageRouter::Instance()->Records.TryGetValue(penned, record) && record.Code == AbsorbZone::kCaptureCode)
        << "the crate caught the creature below it";
    for (const auto& line : Errors()) ADD_FAILURE() << line.message;
}

} // namespace
} // namespace skarvel
