/*
 * Checks how named locks on an actor are set, overridden and handed back, and how two components
 * react to them. Owners place entries under a key, through text commands or direct registry calls,
 * and the newest entry decides whether the key is free. The fixtures start from the shared
 * creature setup; the blink tests also keep a creature, a renderer and a blink component with
 * fixed timings as members.
 */
#include <gtest/gtest.h>

#include "actors/locks/LockNames.h"
#include "actors/locks/LockRegistry.h"
#include "engine/lang/Exceptions.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "tests/world/HealthFixture.h"
#include "world/locks/LockCommand.h"
#include "world/locks/LockObjectSet.h"
#include "world/locks/RandomBlink.h"

namespace skarvel::testing {
namespace {

class LockTest : public HealthTest {
protected:
    /// Runs a text through a second lock word, as another owner.
    std::shared_ptr<Request> RunAs(const std::shared_ptr<LockCommand>& command, const std::string& text) {
        auto request = command->CreateRequest(text, nullptr, std::nullopt);
        // A text the command rejects yields no request. Returning that null lets callers assert on
        // the rejection.
        if (request) command->Execute(request);
        return request;
    }
};

TEST_F(LockTest, TheLatestOwnerDecidesAndAReleaseHandsBack) {
    auto actor = MakeCreature("Creature", 5, 5);
    auto first = CommandHandler::Make<LockCommand>(actor, engine::Ref<ActorPart>());
    auto second = CommandHandler::Make<LockCommand>(actor, engine::Ref<ActorPart>());
    // The name is the word that opens the general word:mode:key form, so the text below starts
    // with "other".
    second->set_Name("other");
    auto locks = actor->GetModule<LockRegistry>();
    ASSERT_TRUE(RunAs(first, "locked:K"));
    EXPECT_FALSE(locks->IsFree("K"));
    ASSERT_TRUE(RunAs(second, "other:FREE:K")) << "the general form, mode names ignore case";
    EXPECT_TRUE(locks->IsFree("K"));
    ASSERT_TRUE(RunAs(second, "release:K"));
    EXPECT_FALSE(locks->IsFree("K")) << "the first owner's lock decides again";
    // In turn: no separator, one part too many, an unknown word and an unknown mode.
    for (const char* bad : {"K", "lock:a:b:c", "open:K", "lock:shut:K"}) EXPECT_FALSE(RunAs(first, bad)) << bad;
    EXPECT_THROW(first->Execute(std::make_shared<Request>()), engine::InvalidCastError);
}

TEST_F(LockTest, TheActorsWordTableReachesTheLockCommandByEachOfItsWords) {
    auto actor = MakeCreature("Creature", 5, 5);
    Step();
    auto locks = actor->GetModule<LockRegistry>();
    ASSERT_TRUE(actor->RunCommand("locked:Door"));
    EXPECT_FALSE(locks->IsFree("Door"));
    ASSERT_TRUE(actor->RunCommand("lock:free:Door"));
    EXPECT_TRUE(locks->IsFree("Door"));
    // One release clears what both commands before it set, so they act as a single owner.
    ASSERT_TRUE(actor->RunCommand("release:Door"));
    EXPECT_TRUE(locks->IsFree("Door")) << "no entry left means free";
}

TEST_F(LockTest, ALockObjectSetFollowsItsKey) {
    auto actor = MakeCreature("Creature", 5, 5);
    auto holder = Make("Lamp", actor->gameObject());
    auto child = Make("Bulb", holder);
    auto light = holder->AddComponent<engine::MeshRenderer>();
    auto set = holder->AddComponent<LockObjectSet>();
    set->Key = "Light";
    Step();
    auto locks = actor->GetModule<LockRegistry>();
    locks->Request(std::string("a"), "light", false);
    EXPECT_TRUE(child->activeSelf()) << "both switches off: nothing changes";
    EXPECT_TRUE(light->enabled());
    set->ToggleChildren = true;
    set->ToggleComponents = true;
    // Freeing the key first makes the next request a real change for the set to follow. Keys match
    // in any letter case.
    locks->Request(std::string("a"), "light", true);
    locks->Request(std::string("a"), "LIGHT", false);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(light->enabled());
    EXPECT_TRUE(set->enabled()) << "never switches itself";
}

class BlinkTest : public LockTest {
protected:
    void SetUp() override {
        LockTest::SetUp();
        actor = MakeCreature("Creature", 2, 5);
        eye = Make("Eye", actor->gameObject())->AddComponent<engine::MeshRenderer>();
        blink = actor->gameObject()->AddComponent<RandomBlink>();
        // Equal bounds leave the random draw a single value: 10 seconds between blinks, 0.5 for
        // each.
        blink->IntervalMin = blink->IntervalMax = 10.0f;
        blink->BlinkMin = blink->BlinkMax = 0.5f;
        Step();
    }
    engine::Ref<ActorRoot> actor;
    engine::Ref<engine::MeshRenderer> eye;
    engine::Ref<RandomBlink> blink;
};

TEST_F(BlinkTest, TheIntervalIsShortestBelowAWholeFullLevel) {
    ASSERT_EQ(blink->Renderers.size(), 1u);
    Step();
    EXPECT_NEAR(blink->NextBlink - engine::Time::time(), 10.0f * 0.2f, 0.05f) << "2 / 5 is 0 in whole numbers";
    EXPECT_FALSE(eye->enabled()) << "blinking";
    // 0.6 outlasts the 0.5 second blink but ends well before the next one, due after 10 * 0.2 = 2
    // seconds.
    StepSeconds(0.6);
    EXPECT_TRUE(eye->enabled());
    struct Case {
        int32_t full, level;
        float factor;
    };
    // The cases fit a whole-number level / full held between 0.2 and 1: 12 / 5 gives 2 and is cut
    // to 1, -3 / -1 gives 3 and is cut to 1, 0 / -1 is raised to 0.2. A full level of 0 gives 0.2.
    for (const Case& c : {Case{5, 5, 1.0f}, Case{5, 12, 1.0f}, Case{0, 9, 0.2f}, Case{-1, -3, 1.0f}, Case{-1, 0, 0.2f}}) {
        blink->FullLevel = c.full;
        EXPECT_FLOAT_EQ(blink->IntervalFactor(c.level), c.factor) << c.full << " " << c.level;
    }
}

TEST_F(BlinkTest, AHeldLockKeepsTheRenderersHiddenThroughARunningBlink) {
    Step();
    EXPECT_FALSE(eye->enabled());
    auto locks = actor->GetModule<LockRegistry>();
    locks->Request(std::string("a"), std::string(LockNames::At(6)), false);
    StepSeconds(0.6);
    EXPECT_FALSE(eye->enabled()) << "the blink's end does not show it";
    EXPECT_FALSE(blink->Shown);
    // Releasing shows the renderer within the call itself; no frame runs in between.
    locks->Release(std::string("a"), std::string(LockNames::At(6)));
    EXPECT_TRUE(eye->enabled());
}

} // namespace
} // namespace skarvel::testing
