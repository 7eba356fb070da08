/*
 * Drops the arena creature prefab onto a floor whose top lies at y = 0 and checks how it behaves
 * alone and under a falling weight. The fixture builds the floor, spawns the creature and hooks a
 * recorder to the actor's event bus. Each test lets the creature settle before it starts
 * recording, so commands from the settling time do not count. Logged errors become test failures
 * at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/commands/ICommandHandler.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/CommandStartedArgs.h"
#include "actors/root/ActorRoot.h"
#include "bodies/ground/GroundContactModule.h"
#include "engine/animation/Animation.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/groups/TaggedObject.h"
#include "framework/tags/Tags.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class ArenaCreatureTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ContentFolder::set_Root("content");
        auto floor = Make("Floor");
        floor->transform()->set_position({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->set_size({30.0f, 1.0f, 4.0f});
    }
    // Gives back an empty reference when the prefab cannot be loaded, so a test must assert the
    // result before using it. The creature keeps the rotation stored in the prefab.
    Ref<GameObject> Creature(const Vector3& position) {
        const auto prefab = engine::Resources::Load<GameObject>("prefabs/ArenaCreature");
        if (!prefab) return {};
        return engine::Object::Instantiate(prefab, position, prefab->transform()->rotation());
    }
    /// The words the actor's commands started with, in order.
    static void RecordCommands(const Ref<ActorRoot>& actor, std::vector<std::string>& words) {
        // The handler holds words by reference, so the vector must outlive every step that can
        // still start a command.
        actor->Events->GetEvent<CommandStartedArgs>(ActorEvents::Name(ActorEvents::kCommandStarted))
            ->AddHandler(engine::EventHandler<CommandStartedArgs>::FromLambda(
                actor, [&words](const engine::Box&, const std::shared_ptr<CommandStartedArgs>& args) {
                    words.push_back(args->Handler()->Name());
                }));
    }
};

TEST_F(ArenaCreatureTest, StandsIdlesAndKeepsItsHealthWhenLeftAlone) {
    const auto creature = Creature({0.0f, 0.5f, 0.0f});
    ASSERT_TRUE(creature);
    const auto actor = creature->GetComponent<ActorRoot>();
    ASSERT_TRUE(actor);
    Step();
    std::vector<std::string> words;
    RecordCommands(actor, words);
    const auto body = creature->transform()->Find("Model/Body");
    ASSERT_TRUE(body);
    // Both bounds start on the wrong side of the expected range, so the first sample replaces them
    // both.
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        // Local height is sampled, so a creature that sinks or hops as a whole does not pass for
        // an idle motion.
        lowest = std::min(lowest, body->localPosition().y);
        highest = std::max(highest, body->localPosition().y);
    }
    EXPECT_TRUE(creature->GetComponentInChildren<engine::Animation>()->isPlaying());
    EXPECT_GT(highest - lowest, 0.04f) << "the idle clip loops the body up and down";
    EXPECT_TRUE(actor->GetModule<GroundContactModule>()->IsGrounded());
    EXPECT_EQ(actor->Health(), 3);
    EXPECT_NEAR(creature->transform()->position().x, 0.0f, 0.05f);
    EXPECT_TRUE(words.empty()) << "nothing to react to";
    for (const auto& line : Errors()) ADD_FAILURE() << line.message;
}

TEST_F(ArenaCreatureTest, LeapsAwayFromAHeavyBodyFallingOnIt) {
    const auto creature = Creature({0.0f, 0.5f, 0.0f});
    ASSERT_TRUE(creature);
    const auto actor = creature->GetComponent<ActorRoot>();
    StepSeconds(1.0);
    std::vector<std::string> words;
    RecordCommands(actor, words);
    auto weight = Make("Weight");
    weight->transform()->set_position({0.0f, 8.0f, 0.0f});
    weight->AddComponent<engine::BoxCollider>();
    weight->AddComponent<engine::Rigidbody>()->set_mass(5.0f);
    weight->AddComponent<TaggedObject>()->SetTag(Tags::Crusher);
    StepSeconds(3.0);
    // The whole list is compared, so a second jump or any other command fails as well.
    EXPECT_EQ(words, std::vector<std::string>{"jump"});
    // The creature starts at x = 0, and only a leap towards negative x passes.
    EXPECT_LT(creature->transform()->position().x, -1.0f) << "leapt away from the weight";
    EXPECT_LT(weight->transform()->position().y, 1.0f) << "the weight reached the floor";
    EXPECT_EQ(actor->Health(), 3);
    for (const auto& line : Errors()) ADD_FAILURE() << line.message;
}

} // namespace
} // namespace skarvel
