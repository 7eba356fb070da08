/*
 * Checks how parts, components and scene singletons find their place under an actor, and what
 * happens when they or the actor are switched on and off. The tests build small hierarchies, step
 * the engine, and read the order of callbacks from the call log. A component that is enabled again
 * listens at once but starts only with a step, so checks stand on both sides of Step. The last
 * tests cover relayed messages, routines and a scene settings prefab loaded from content.
 */
#include <gtest/gtest.h>

#include "actors/components/ActorLookup.h"
#include "actors/components/ActorPart.h"
#include "actors/components/SceneSingleton.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/Routine.h"
#include "tests/actors/ActorFixture.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::Box;
using engine::Ref;

class ComponentsTest : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        // With frame and fixed time equal, a frame has room for one physics step, which keeps the
        // effect of Step(n) predictable.
        runtime().time().frameTime = runtime().time().fixedDeltaTime;
    }
};

TEST_F(ComponentsTest, ActionsMatchTheirWordExactlyAndTheFirstOfANameStays) {
    auto actor = MakeActor();
    auto jump = std::make_shared<WordHandler>("Jump");
    actor->AddAction(jump);
    actor->AddAction(std::make_shared<WordHandler>("Jump"));
    // The lookup uses the word before the colon, or the whole text when there is none. The handler
    // added first answers, since the second one with the same word was ignored.
    EXPECT_EQ(actor->FindHandler("Jump:1", actor), jump);
    EXPECT_EQ(actor->FindHandler("Jump", actor), jump);
    EXPECT_EQ(actor->FindHandler("jump:1", actor), nullptr);
    EXPECT_EQ(actor->Actions.Count(), 1);
    actor->RemoveAction(std::make_shared<WordHandler>("Jump"));
    EXPECT_EQ(actor->Actions.Count(), 1) << "only the registered handler itself is removed";
    actor->RemoveAction(jump);
    EXPECT_EQ(actor->FindHandler("Jump", actor), nullptr);
    // Parts ignore case.
    auto part = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    part->AddAction(jump);
    // The same handler and the same text gave null on the actor above; only the part's comparison
    // differs.
    EXPECT_EQ(part->FindHandler("jump:1", actor), jump);
}

TEST_F(ComponentsTest, TheFirstUniqueComponentStaysWhenASecondIsRefusedAndDeactivated) {
    auto actor = MakeActor();
    auto first = Make("First", actor->gameObject())->AddComponent<ProbeUnique>();
    auto second = Make("Second", actor->gameObject())->AddComponent<ProbeUnique>();
    Step();
    EXPECT_TRUE(actor->GetUniqueComponent<ProbeUnique>() == first);
    EXPECT_TRUE(second->Registered) << "a refused component still counts itself registered";
    // Switching off the refused component must not remove the entry of the first one, or the actor
    // would lose a unique component that is still active.
    second->set_enabled(false);
    EXPECT_TRUE(actor->GetUniqueComponent<ProbeUnique>() == first);
    first->set_enabled(false);
    // Nothing moves up when the holder leaves: the second component was refused earlier and is
    // disabled by now.
    EXPECT_FALSE(actor->HasUniqueComponent(engine::Type::Of<ProbeUnique>()));
}

TEST_F(ComponentsTest, AComponentFindsItsOwnerUpTheHierarchy) {
    // Nothing above: one error, and the component switches itself off.
    auto stray = Make("Stray")->AddComponent<ProbeComponent>();
    EXPECT_FALSE(stray->enabled());
    EXPECT_EQ(Errors().size(), 1u);

    // A part and a root on one object: the part takes it.
    auto object = MakeInactive("Actor", Make("World"));
    auto part = object->AddComponent<ActorPart>();
    auto actor = object->AddComponent<ActorRoot>();
    auto here = object->AddComponent<ProbeComponent>();
    object->SetActive(true);
    Step();
    EXPECT_TRUE(here->Part() == part);
    EXPECT_TRUE(here->Actor() == actor);

    // Below a part without parent the component waits, and reaches the actor with the part as owner.
    auto loose = Make("Loose");
    auto loosePart = loose->AddComponent<ActorPart>();
    // The part has no actor yet, so the new component is parked in its Pending list instead of
    // reporting an error as the stray one did.
    auto below = Make("Below", loose)->AddComponent<ProbeComponent>();
    EXPECT_EQ(loosePart->Pending.size(), 1u);
    // The actor has to be known before Initialize, which lets the waiting component reach it; the
    // step then empties the list.
    loosePart->set_Actor(actor);
    loosePart->Initialize();
    Step();
    EXPECT_TRUE(loosePart->Pending.empty());
    EXPECT_TRUE(below->Actor() == actor);
    EXPECT_TRUE(below->Part() == loosePart);
}

TEST_F(ComponentsTest, ListeningFollowsTheComponentAndItsActor) {
    auto actor = MakeActor();
    auto probe = Make("Probe", actor->gameObject())->AddComponent<ProbeComponent>();
    Step();
    CallLog::Clear();
    probe->set_enabled(false);
    probe->set_enabled(true);
    // Switching only the component off logs no OnStop. That call appears further down, when the
    // actor itself is disabled.
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.Listen(false)", "Probe.Listen(true)"}));
    EXPECT_FALSE(probe->IsStarted());
    Step();
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.Start"}));

    // Disabling the actor stops the listening; enabling brings it back before the actor's set-up.
    actor->set_enabled(false);
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.Listen(false)", "Probe.OnStop"}));
    EXPECT_FALSE(probe->IsStarted());
    actor->set_enabled(true);
    // OnStart comes without a step here, unlike the start after the component's own re-enabling,
    // which needed one.
    EXPECT_EQ(CallLog::Take(), (Calls{"Probe.Listen(true)", "Probe.OnStart"}));
}

TEST_F(ComponentsTest, PartTagsAndHealthTargets) {
    auto actor = MakeActor();
    auto part = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    // No tag has been set, so the match comes from the object's name, Arm, compared without case.
    EXPECT_TRUE(part->HasAnyTag({"arm"}));
    EXPECT_FALSE(part->HasAnyTag({"leg"}));
    part->TagText = "Limb";
    // Tags is emptied so that the new TagText is used. "LIMB" then matches "Limb", and one hit
    // among the listed tags is enough.
    part->Tags.clear();
    EXPECT_TRUE(part->HasAnyTag({"leg", "LIMB"}));

    auto target = Make("Target");
    EXPECT_TRUE(ActorLookup::FindImplementer(target).IsEmpty());
    auto health = target->AddComponent<HealthProbe>();
    auto found = ActorLookup::FindImplementerOnObject(health);
    ASSERT_FALSE(found.IsEmpty());
    // Written through the found reference and read back from the component, which shows that both
    // are the same object.
    found->set_Health(3);
    EXPECT_EQ(health->Health(), 3);
}

TEST_F(ComponentsTest, TheNewestSceneSingletonWinsWithOneError) {
    auto first = Make("First")->AddComponent<SceneSingleton>();
    EXPECT_TRUE(SceneSingleton::Instance() == first);
    auto second = Make("Second")->AddComponent<SceneSingleton>();
    EXPECT_TRUE(SceneSingleton::Instance() == second);
    ASSERT_EQ(Errors().size(), 1u);
    engine::Object::DestroyImmediate(second->gameObject());
    // The earlier singleton is not put back when the newest one is destroyed, although its object
    // still exists.
    EXPECT_TRUE(SceneSingleton::Instance().IsEmpty());
}

// Never returns, so it ends only when its owner stops it. It counts through a pointer, and the
// counter must therefore outlive the routine.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_yield Box();
    }
}

TEST_F(ComponentsTest, RelayedMessagesAndRoutinesFollowTheActorsStart) {
    auto actor = MakeActor();
    std::vector<std::string> senders;
    actor->RelayedEvent1->AddHandler(engine::EventHandler<engine::EventArgs>::FromFunction(
        [&](const Box& sender, const std::shared_ptr<engine::EventArgs>&) { senders.push_back(sender.ToString()); }));
    // The relay method is found by its name, and the value sent along arrives as the sender of the
    // event.
    actor->gameObject()->SendMessage("RelayMessage1", Box(std::string("bell")));
    EXPECT_EQ(senders, std::vector<std::string>{"bell"});

    int frames = 0;
    actor->StartCoroutine(CountFrames(&frames));
    Step(2);
    const int running = frames;
    actor->set_enabled(false);
    actor->gameObject()->SendMessage("RelayMessage1", Box(std::string("quiet")));
    // Still one entry: a disabled actor drops the message instead of relaying it.
    EXPECT_EQ(senders.size(), 1u);
    Step(2);
    EXPECT_EQ(frames, running) << "the routine ended with the actor";
}

TEST_F(ComponentsTest, ASceneSettingsPrefabHoldsMaterialsByPathThatItsCollidersShare) {
    // The resource paths below are resolved against this root, so it is set before the first load.
    engine::ContentFolder::set_Root("content");
    auto prefab = engine::Assets::Load("resources/prefabs/SceneSettings.json").As<engine::GameObject>();
    ASSERT_TRUE(prefab);
    auto settings = engine::Object::Instantiate(prefab)->GetComponent<SceneSingleton>();
    EXPECT_TRUE(SceneSingleton::Instance() == settings);
    ASSERT_EQ(settings->Materials.size(), 2u);
    // Loaded again by path to compare references. Equality with the list entry and with the
    // collider's material means one shared object, not equal copies.
    const auto ice = engine::Assets::Load("resources/materials/Ice.json").As<engine::PhysicMaterial>();
    EXPECT_EQ(settings->Materials[0].Id, 1);
    EXPECT_TRUE(settings->Materials[0].Material == ice);
    EXPECT_EQ(settings->Materials[1].Material->name(), "Rubber");
    EXPECT_FLOAT_EQ(settings->Materials[1].Material->bounciness(), 0.8f);
    auto rink = settings->transform()->GetChild(0)->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(rink->sharedMaterial() == ice);
    ASSERT_EQ(settings->HitEntries.size(), 1u);
    EXPECT_EQ(settings->HitEntries[0].Tag, "Creature");
}

} // namespace
} // namespace skarvel::testing
