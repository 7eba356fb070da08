/*
 * Checks small level scripts that switch objects, pass on hit codes, spawn copies or hand out
 * rewards when something happens nearby. The tests feed them directly through HandleMessage,
 * SendTo or the trigger callbacks, publish on the global event bus, or destroy the objects they
 * watch. Results are read from the active state of other objects, health levels, answers and
 * logged lines. Several scripts remove themselves when done, and timed ones need steps, so some
 * tests keep their own references and check just before and just after a delay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/log/Log.h"
#include "engine/reflection/Registration.h"
#include "engine/console/Console.h"
#include "engine/physics/BoxCollider.h"
#include "framework/events/ChangeEventArgs.h"
#include "framework/events/GameEvents.h"
#include "framework/messages/MessageRouter.h"
#include "framework/tags/Tags.h"
#include "framework/tags/TagListSource.h"
#include "tests/world/HealthFixture.h"
#include "world/WorldWords.h"
#include "world/hits/HitResponse.h"
#include "world/level/AllGoneActivator.h"
#include "world/level/DelayedActivation.h"
#include "world/level/EventActivator.h"
#include "world/level/MessageRelay.h"
#include "world/level/PoolSpawnTrigger.h"
#include "world/level/TaggedActivator.h"
#include "world/level/TaggedMessageSender.h"

namespace skarvel::testing {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr int32_t kHit = 0x200064;

} // namespace

/// Gives its actor the recording word A as it wakes, so a copy has it too.
class WordGiver : public engine::MonoBehaviour {
public:
    // Runs for an active copy but not for the inactive prefab. It needs the ActorRoot on the same
    // object, since the result is used without a check.
    void Awake() override {
        const auto actor = GetComponent<ActorRoot>();
        actor->AddAction(CommandHandler::Make<RecordingWord>(actor, "A"));
    }
};

namespace {

class LevelEventsTest : public HealthTest {
protected:
    Ref<engine::Collider> Tagged(const std::string& name, const char* tag) {
        auto object = Make(name);
        // A null tag leaves out the tag list altogether, which gives a body with no tags at all.
        if (tag) object->AddComponent<TagListSource>()->Tags = {tag};
        return object->AddComponent<engine::BoxCollider>();
    }
    /// A set-up creature that answers hits.
    Ref<ActorRoot> Hittable(const std::string& name, int32_t level) {
        auto object = Make(name);
        // Inactive until the level is set, so that the health wakes with the right values. Levels
        // passed in should stay within the maximum of 3.
        object->SetActive(false);
        auto actor = object->AddComponent<ActorRoot>();
        auto setup = object->AddComponent<HealthLevelSetup>();
        setup->Level = level;
        setup->MaxLevel = 3;
        object->AddComponent<HitResponse>();
        object->SetActive(true);
        Step();
        return actor;
    }
    Ref<GameObject> Hidden(const std::string& name) {
        auto object = Make(name);
        // Starting out inactive, the object can show up as active only if the script under test
        // switched it on.
        object->SetActive(false);
        return object;
    }
};

TEST_F(LevelEventsTest, AnEventActivatorFiresOnCodesOfItsMaskAndAnswersALevelDrop) {
    auto activator = Make("Switch")->AddComponent<EventActivator>();
    activator->CodeMask = 0x2000000;
    // With Once off the same activator lives through all four cases.
    activator->Once = false;
    const auto shown = Hidden("Shown");
    activator->ActivateNow = shown;
    struct Case {
        int32_t code, answer;
    };
    // A code fires if it shares a bit with the mask: 0x2300064 & 0x2000000 is 0x2000000, while
    // 0x200064 & 0x2000000 is 0. The empty code matches nothing.
    for (const Case c : {Case{0x2000001, 0x400}, Case{0x2300064, 0x400}, Case{0x200064, 0}, Case{0, 0}}) {
        shown->SetActive(false);
        EXPECT_EQ(activator->HandleMessage(engine::Box(), c.code), c.answer) << std::hex << c.code;
        // The expected answer serves twice: 0x400 goes with a shown object and 0 with one left
        // hidden.
        EXPECT_EQ(shown->activeSelf(), c.answer != 0) << std::hex << c.code;
    }

    activator->Once = true;
    // The cases above have set the flag, which would block the single firing tested here.
    activator->Fired = false;
    shown->SetActive(false);
    EXPECT_EQ(activator->HandleMessage(engine::Box(), 0x2000001), 0x400);
    // Hidden again so that a second firing would be visible.
    shown->SetActive(false);
    EXPECT_EQ(activator->HandleMessage(engine::Box(), 0x2000001), 0x400) << "still answers once fired";
    EXPECT_FALSE(shown->activeSelf()) << "fired once";
    // The activator is removed only with the next step, which is why the second message above
    // could still reach it and get an answer.
    Step();
    EXPECT_FALSE(activator) << "and is gone";
}

TEST_F(LevelEventsTest, AnEventActivatorHearsItsGameEventFromActorsOnlyAndTaggedTriggers) {
    const auto creature = MakeCreature("Creature", 3, 3);
    auto listening = [&](int32_t eventId, const char* tag) {
        auto object = Make("Switch");
        // Inactive until the event id and tag are set, so that the activator starts listening with
        // the right ones.
        object->SetActive(false);
        auto activator = object->AddComponent<EventActivator>();
        activator->EventId = eventId;
        activator->Tag = tag;
        activator->Once = false;
        object->SetActive(true);
        return activator;
    };
    const auto publish = [](const engine::Box& sender) {
        GameEvents::Bus().Publish(GameEvents::kHealthDepleted, sender, std::make_shared<ChangeEventArgs>(1, 0));
    };
    // Id 0 is a real event, the one published here, and does not mean none; kNoEvent further down
    // is what turns listening off. For events the empty tag lets any actor through.
    auto anyActor = listening(0, "");
    publish(engine::Box(Make("Plain")));
    EXPECT_FALSE(anyActor->Fired) << "a plain object is no actor";
    publish(engine::Box(creature));
    EXPECT_TRUE(anyActor->Fired);
    anyActor->OnTriggerEnter(Tagged("Walker", WorldWords::ActivatorTag));
    // Cleared so that the next check tells about the contact alone and not the event before it.
    anyActor->Fired = false;
    anyActor->OnTriggerEnter(Tagged("Walker", WorldWords::ActivatorTag));
    EXPECT_FALSE(anyActor->Fired) << "an empty tag matches no contact";

    auto players = listening(0, WorldWords::ActivatorTag);
    publish(engine::Box(creature));
    EXPECT_FALSE(players->Fired) << "the creature lacks the tag";
    players->OnTriggerEnter(Tagged("Walker", WorldWords::ActivatorTag));
    EXPECT_TRUE(players->Fired);

    auto deaf = listening(EventActivator::kNoEvent, "");
    publish(engine::Box(creature));
    EXPECT_FALSE(deaf->Fired);
}

TEST_F(LevelEventsTest, TheActivationEffectSwitchesTellsAndActivatesLater) {
    auto activator = Make("Switch")->AddComponent<EventActivator>();
    activator->CodeMask = 0x2000000;
    activator->ActivateNow = Hidden("Now");
    activator->ActivateLater = Hidden("Later");
    activator->Delay = 2.0f;
    activator->Deactivate = Make("Gone");
    activator->BroadcastTo = Make("Told");
    activator->HandleMessage(engine::Box(), 0x2000001);
    EXPECT_TRUE(activator->ActivateNow->activeSelf());
    EXPECT_FALSE(activator->Deactivate->activeSelf());
    EXPECT_FALSE(activator->ActivateLater->activeSelf());
    // Copied because the activator is gone by the time the last checks run, and its fields cannot
    // be read through an empty reference.
    const auto later = activator->ActivateLater;
    // 1.9 s is just short of the delay of 2, and the 0.2 s added below brings it to 2.1.
    StepSeconds(1.9);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_TRUE(activator) << "stays until its effect is over";
    StepSeconds(0.2);
    EXPECT_TRUE(later->activeSelf());
    Step();
    EXPECT_FALSE(activator);
}

TEST_F(LevelEventsTest, ARelayAnswersTheOrOfItsTargetsEachUnderItsOwnCooldown) {
    const auto weak = Hittable("Weak", 1);
    const auto strong = Hittable("Strong", 3);
    auto relay = Make("Relay")->AddComponent<MessageRelay>();
    // The empty reference in the middle must be passed over without stopping the relay before it
    // reaches Strong.
    relay->Targets = {weak->gameObject(), Ref<GameObject>(), strong->gameObject()};
    const auto sender = Make("Spike");
    // Weak drops from 1 to 0 and answers 0x8400, Strong drops from 3 to 2 and answers 0x400;
    // together they give 0x8400. The mask limits the comparison to the low 16 bits.
    EXPECT_EQ(MessageRouter::Send(engine::Box(sender), relay->gameObject(), kHit) & 0xFFFF, 0x8400);
    EXPECT_EQ(HealthOf(weak)->Level(), 0);
    EXPECT_EQ(HealthOf(strong)->Level(), 2);
    EXPECT_EQ(relay->HandleMessage(engine::Box(), 0), 0) << "the empty code changes nothing";
    // With no targets there is nothing to combine, so the answer stays 0 even for a real hit.
    relay->Targets.clear();
    EXPECT_EQ(relay->HandleMessage(engine::Box(sender), kHit), 0);
}

TEST_F(LevelEventsTest, ATaggedSenderHitsOnlyTaggedBodies) {
    const auto creature = Hittable("Creature", 3);
    auto sender = Make("Spike")->AddComponent<TaggedMessageSender>();
    sender->Tag = Tags::Player;
    sender->Code = kHit;
    EXPECT_EQ(sender->SendTo(creature->gameObject()), 0);
    EXPECT_EQ(HealthOf(creature)->Level(), 3);
    // Here an empty tag accepts any body, unlike the contacts of EventActivator, where it matches
    // none.
    sender->Tag = "";
    EXPECT_NE(sender->SendTo(creature->gameObject()) & 0x400, 0);
    EXPECT_EQ(HealthOf(creature)->Level(), 2);
}

TEST_F(LevelEventsTest, APoolSpawnTriggerKeepsItsCooldown) {
    auto prefab = Make("Bat");
    prefab->SetActive(false);
    auto trigger = Make("Trap")->AddComponent<PoolSpawnTrigger>();
    trigger->Prefab = prefab;
    trigger->OnTrigger = true;
    trigger->Cooldown = 2.0f;
    const auto player = Tagged("Player", WorldWords::TriggerTag);
    trigger->OnTriggerEnter(Tagged("Stranger", nullptr));
    // Negative infinity lets the first spawn pass any cooldown, and finding it unchanged shows
    // that the untagged contact did not start one.
    EXPECT_EQ(trigger->LastSpawn, -std::numeric_limits<float>::infinity()) << "untagged";
    trigger->OnTriggerEnter(player);
    const float first = trigger->LastSpawn;
    StepSeconds(1.0);
    trigger->OnTriggerEnter(player);
    EXPECT_EQ(trigger->LastSpawn, first) << "cooling down";
    // Brings the time since the first spawn to 2.05 s, just past the cooldown of 2. The refused
    // contact at one second must not have restarted it.
    StepSeconds(1.05);
    trigger->OnTriggerEnter(player);
    EXPECT_GT(trigger->LastSpawn, first);
}

// The spawned instance at the perch, other than the prefab.
template <class T>
Ref<T> SpawnedAt(const engine::Vector3& perch) {
    // The position tells the copy from the prefab, which stays where it was made and not at the
    // perch.
    for (const auto& found : engine::Object::FindObjectsOfType<T>())
        if (found->transform()->position() == perch) return found;
    return {};
}

TEST_F(LevelEventsTest, ASpawnOnceRemovesTheTriggerAndTheActorStillRunsTheCommand) {
    auto prefab = Make("Bat");
    // The prefab sleeps, so its WordGiver does nothing; the copy receives its word when it wakes.
    prefab->SetActive(false);
    prefab->AddComponent<ActorRoot>();
    prefab->AddComponent<WordGiver>();
    const engine::Vector3 perch(4.0f, 2.0f, 0.0f);
    auto once = Make("Once")->AddComponent<PoolSpawnTrigger>();
    // Cooldown keeps its default, which is endless, so this trigger is used up after one spawn.
    once->Prefab = prefab;
    once->OnTrigger = true;
    once->Command = "A";
    once->SpawnAt = Make("Perch")->transform();
    once->SpawnAt->set_position(perch);
    CallLog::Clear();
    once->OnTriggerEnter(Tagged("Player", WorldWords::TriggerTag));
    ASSERT_TRUE(SpawnedAt<ActorRoot>(perch));
    // The steps give the new actor time to be set up and run the command, and the trigger time to
    // go. The logged A shows that the command does not get lost with the trigger.
    Step(3);
    EXPECT_FALSE(once) << "an endless cooldown spawns once";
    EXPECT_EQ(CallLog::Take(), std::vector<std::string>{"A"});

    // Has no ActorRoot, so there is nobody to run the command and a warning is expected instead.
    auto bare = Make("Bare");
    bare->SetActive(false);
    auto plain = Make("Plain")->AddComponent<PoolSpawnTrigger>();
    plain->Prefab = bare;
    plain->OnTrigger = true;
    plain->Command = "A";
    plain->OnTriggerEnter(Tagged("Player", WorldWords::TriggerTag));
    bool warned = false;
    for (const auto& line : engine::Console::Lines())
        warned |= line.type == engine::LogType::Warning && line.message.find("Bare") != std::string::npos &&
                  line.message.find("Plain") != std::string::npos;
    EXPECT_TRUE(warned) << "the warning names both objects";
}

TEST_F(LevelEventsTest, AllGoneRewardsFiveSecondsAfterTheLastItemUnlessTheGuardWentFirst) {
    for (const bool guardFirst : {false, true}) {
        auto activator = Make("Chest")->AddComponent<AllGoneActivator>();
        const auto a = Make("A");
        const auto b = Make("B");
        const auto guard = Make("Guard");
        activator->Items = {a, Ref<GameObject>(), b};
        activator->Guard = guard;
        activator->Reward = Make("Reward");
        Step();
        // The reward was made active, so it is the activator that hides it during the first step.
        EXPECT_FALSE(activator->Reward->activeSelf());
        // The guard goes before any item, which forfeits the reward. In the other round it stays
        // for good.
        if (guardFirst) engine::Object::Destroy(guard);
        engine::Object::Destroy(a);
        // One item is destroyed and the other just switched off; both count as gone, and the empty
        // entry does not hold things up.
        b->SetActive(false);
        Step(2);
        // The two waits add up to 5.1 s, one check on each side of the five seconds.
        StepSeconds(4.9);
        EXPECT_FALSE(activator->Reward->activeSelf());
        StepSeconds(0.2);
        EXPECT_EQ(activator->Reward->activeSelf(), !guardFirst) << "guard first: " << guardFirst;
    }

    struct Case {
        bool items, reward, guard;
        const char* error;
    };
    // Each row leaves out one of the three parts and expects the message for that part.
    for (const Case c : {Case{false, true, true, WorldWords::AllGoneNoItems},
                         Case{true, false, true, WorldWords::AllGoneNoReward},
                         Case{true, true, false, WorldWords::AllGoneNoGuard}}) {
        auto activator = Make("Chest")->AddComponent<AllGoneActivator>();
        if (c.items) activator->Items = {Make("A")};
        if (c.reward) activator->Reward = Make("Reward");
        if (c.guard) activator->Guard = Make("Guard");
        // Earlier rows have left their errors in the list, so the count shows that this setup adds
        // exactly one.
        const size_t before = Errors().size();
        Step();
        ASSERT_EQ(Errors().size(), before + 1) << c.error;
        EXPECT_NE(Errors().back().message.find(c.error), std::string::npos);
        EXPECT_FALSE(activator->enabled());
    }
}

TEST_F(LevelEventsTest, DelayedActivationDropsTheSecondsObjectThenFiresOnceAllAreGone) {
    auto watcher = Make("Watcher")->AddComponent<DelayedActivation>();
    const auto first = Make("First");
    const auto second = Make("Second");
    const auto third = Make("Third");
    watcher->WatchFirst = first;
    watcher->WatchSecond = second;
    watcher->WatchThird = third;
    watcher->DestroyOnSecond = Make("Door");
    watcher->ActivateNow = Hidden("Reward");
    // Copies, because the watcher removes itself and its fields could not be read at the end.
    const auto door = watcher->DestroyOnSecond;
    const auto reward = watcher->ActivateNow;
    Step();
    EXPECT_TRUE(door);
    // The second object goes first, so the door falls while the other two still hold back the
    // reward.
    engine::Object::Destroy(second);
    Step(2);
    EXPECT_FALSE(door);
    EXPECT_FALSE(reward->activeSelf());
    engine::Object::Destroy(first);
    engine::Object::Destroy(third);
    Step(2);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_FALSE(watcher) << "it removed itself";
}

TEST_F(LevelEventsTest, ATaggedActivatorShowsOnEnterAndHidesOnExit) {
    auto activator = Make("Lamp")->AddComponent<TaggedActivator>();
    const auto light = Hidden("Light");
    // The empty entry must not disturb showing or hiding the light.
    activator->Objects = {light, Ref<GameObject>()};
    activator->OnTriggerEnter(Tagged("Crate", Tags::Crate));
    EXPECT_FALSE(light->activeSelf());
    const auto player = Tagged("Player", WorldWords::TriggerTag);
    activator->OnTriggerEnter(player);
    EXPECT_TRUE(light->activeSelf());
    activator->OnTriggerExit(player);
    EXPECT_FALSE(light->activeSelf());
}

} // namespace
} // namespace skarvel::testing

// Awake needs no entry here, since it is a virtual override and is not called by name.
ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::WordGiver>("tests.WordGiver").Base<engine::MonoBehaviour>();
}
