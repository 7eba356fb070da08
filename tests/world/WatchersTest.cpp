/*
 * Checks components that react to actors changing state, to bodies inside a zone and to the
 * player's distance. State changes are published on the global event bus, zone contacts are passed
 * in by calling the trigger methods directly, and the player's distance is changed by moving it
 * and stepping. The player is whatever object KeyObjects holds as primary, so the tests set it
 * before the watcher has to use it. Tables of cases run in order, and in the enabler test each
 * result also depends on the cases before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/root/ActorRoot.h"
#include "actors/states/ActorState.h"
#include "actors/states/ActorStateMachine.h"
#include "core/physics/PhysicsEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/GameEvents.h"
#include "framework/events/InteractionEventArgs.h"
#include "framework/events/ValueEventArgs.h"
#include "framework/objects/KeyObjects.h"
#include "tests/support/EngineTest.h"
#include "world/level/TaggedActivator.h"
#include "world/watchers/EventComponentEnabler.h"
#include "world/watchers/PlayerProximityNotifier.h"
#include "world/watchers/StateBreakTrigger.h"
#include "world/watchers/StateSwitchZone.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class WatchersTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // KeyObjects has to exist before a test calls SetPrimary.
        Make("Keys")->AddComponent<KeyObjects>();
    }
    /// A set-up actor with a body, a collider and the states Idle, Run and Hurt, at x.
    Ref<ActorRoot> Creature(const std::string& name, float x) {
        auto object = Make(name);
        // Collider, body and states are all added while the object is inactive, so the actor finds
        // them when it is set up. SetState comes after the step because it needs the finished
        // state machine.
        object->SetActive(false);
        object->transform()->set_position({x, 0.0f, 0.0f});
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        for (const char* state : {"Idle", "Run", "Hurt"}) object->AddComponent<ActorState>()->Name = state;
        auto actor = object->AddComponent<ActorRoot>();
        object->SetActive(true);
        Step();
        actor->StateMachine->SetState("Idle");
        return actor;
    }
    static std::string StateOf(const Ref<ActorRoot>& actor) {
        const auto& current = actor->StateMachine->Current();
        return current ? current->Name : "";
    }
    // Publishes the event alone; the actor's own state machine does not change, so a watcher has
    // to go by the event's values.
    static void Changed(const engine::Box& sender, const char* from, const char* to) {
        GameEvents::Bus().Publish(GameEvents::kActorStateChanged, sender,
                                  std::make_shared<ValueEventArgs>(engine::Box(from), engine::Box(to)));
    }
};

TEST_F(WatchersTest, AnEnablerFollowsTheLatestChangeOfAnyActorButThePlayer) {
    const auto player = Creature("Player", 0.0f);
    // Made primary before the enabler is set up, which looks the player's actor up and keeps it in
    // PlayerActor.
    KeyObjects::SetPrimary(player->gameObject());
    const auto creature = Creature("Creature", 3.0f);
    const auto other = Creature("Other", 6.0f);
    auto object = Make("Watcher");
    object->SetActive(false);
    auto enabler = object->AddComponent<EventComponentEnabler>();
    enabler->States = {"Run", "Hurt"};
    enabler->IgnorePlayer = true;
    enabler->Target = Make("Lamp")->AddComponent<TaggedActivator>();
    object->SetActive(true);
    Step();
    ASSERT_EQ(enabler->PlayerActor, player);

    struct Case {
        engine::Box sender;
        const char* state;
        bool enabled;
        const char* what;
    };
    // The player and the plain object both report a listed state while the target is off, so a
    // wrongly accepted sender would show up as switching it on. The last case then proves that the
    // enabler still listens.
    for (const Case& c : {Case{engine::Box(creature), "Run", true, "a listed state"},
                          Case{engine::Box(other), "Idle", false, "another actor's change wins"},
                          Case{engine::Box(player), "Hurt", false, "the player is left out"},
                          Case{engine::Box(Make("Plain")), "Run", false, "only actors count"},
                          Case{engine::Box(creature), "Hurt", true, "the latest change"}}) {
        Changed(c.sender, "Idle", c.state);
        EXPECT_EQ(enabler->Target->enabled(), c.enabled) << c.what;
    }
}

TEST_F(WatchersTest, ABreakTriggerBreaksOnEnteringOrLeavingTheListedStates) {
    const auto player = Creature("Player", 0.0f);
    KeyObjects::SetPrimary(player->gameObject());
    const auto creature = Creature("Creature", 3.0f);
    struct Case {
        bool onLeave;
        engine::Box sender;
        const char* from;
        const char* to;
        bool breaks;
        const char* what;
    };
    // An empty box stands for an actor that had no state before. Going from it to "Hurt" does not
    // break anything, although the same state entered from "Idle" does.
    const engine::Box none;
    for (const Case& c : {Case{false, engine::Box(creature), nullptr, "Hurt", false, "a first state"},
                          Case{false, engine::Box(player), "Idle", "Hurt", false, "the player"},
                          Case{false, engine::Box(creature), "Idle", "Hurt", true, "entering"},
                          Case{false, engine::Box(creature), "Hurt", "Run", false, "leaving"},
                          Case{true, engine::Box(creature), "Hurt", "Run", true, "leaving"},
                          Case{true, engine::Box(creature), "Idle", "Hurt", false, "entering"}}) {
        auto object = Make("Breaker");
        object->SetActive(false);
        auto trigger = object->AddComponent<StateBreakTrigger>();
        trigger->States = {"Hurt"};
        trigger->IgnorePlayer = true;
        trigger->OnLeave = c.onLeave;
        // A new pot and trigger per case, since a break destroys the pot. The reference tests as
        // empty once its object is destroyed, which is what !pot reads after the two steps.
        const auto pot = Make("Pot");
        trigger->Break.Objects = {pot};
        trigger->Break.DestroyObjects = true;
        object->SetActive(true);
        Step();
        GameEvents::Bus().Publish(GameEvents::kActorStateChanged, c.sender,
                                  std::make_shared<ValueEventArgs>(c.from ? engine::Box(c.from) : none, engine::Box(c.to)));
        Step(2);
        EXPECT_EQ(!pot, c.breaks) << c.what << (c.onLeave ? " on leave" : "");
        // The breaker has to be gone before the next case publishes, or it would react to that
        // event as well.
        engine::Object::Destroy(object);
        Step();
    }
}

// SetState puts the actor back to "Idle" between calls, so finding "Hurt" again proves a new
// switch. Without a reset volume each stay switches again until the exit; with one, the zone
// switches once and waits for the actor to stay in that volume.
TEST_F(WatchersTest, AZoneSwitchesStayingActorsEveryStepOrOnceUntilTheyStayInTheResetVolume) {
    const auto actor = Creature("Creature", 0.0f);
    const auto collider = actor->GetComponent<engine::Collider>();
    auto zone = Make("Zone")->AddComponent<StateSwitchZone>();
    zone->StateName = "Hurt";
    zone->OnTriggerEnter(collider);
    EXPECT_EQ(StateOf(actor), "Hurt");
    actor->StateMachine->SetState("Idle");
    zone->OnTriggerStay(collider);
    EXPECT_EQ(StateOf(actor), "Hurt") << "switched again while staying";
    zone->OnTriggerExit(collider);
    actor->StateMachine->SetState("Idle");
    zone->OnTriggerStay(collider);
    EXPECT_EQ(StateOf(actor), "Idle") << "gone from the zone";

    auto resetting = Make("Resetting")->AddComponent<StateSwitchZone>();
    resetting->StateName = "Hurt";
    auto volume = Make("Reset")->AddComponent<engine::BoxCollider>();
    volume->set_isTrigger(true);
    resetting->ResetVolume = volume;
    // The reset volume is assigned before this step, in which the zone connects to it through a
    // PhysicsEvents relay on the volume's object. The assertion below depends on that relay being
    // there.
    Step();
    resetting->OnTriggerEnter(collider);
    actor->StateMachine->SetState("Idle");
    resetting->OnTriggerStay(collider);
    EXPECT_EQ(StateOf(actor), "Idle") << "switched once";
    const auto relay = volume->GetComponent<PhysicsEvents>();
    ASSERT_TRUE(relay);
    relay->OnTriggerStay(collider);
    resetting->OnTriggerStay(collider);
    EXPECT_EQ(StateOf(actor), "Hurt") << "staying in the reset volume allows one more";

    // Destroys the zone component but not the volume, so the relay lives on and can still be
    // called.
    engine::Object::Destroy(resetting);
    Step();
    relay->OnTriggerStay(collider); // reaches no destroyed zone
}

TEST_F(WatchersTest, AZoneTestsTheReferenceSideAndTheStatesItSwitchesFrom) {
    const auto actor = Creature("Creature", 0.0f);
    const auto collider = actor->GetComponent<engine::Collider>();
    const auto player = Make("Player");
    KeyObjects::SetPrimary(player);
    struct Case {
        int32_t mode;
        float playerX;
        std::vector<std::string> from;
        bool switches;
        const char* what;
    };
    // The sign of playerX gives the player's side. An empty list of source states accepts the
    // actor's "Idle", {"Run"} refuses it and {"Run", "Idle"} accepts it. kNoTest leaves the side
    // out, so those two cases depend on the list alone.
    for (const Case& c : {Case{StateSwitchZone::kNotRight, 2.0f, {}, false, "player on the right"},
                          Case{StateSwitchZone::kNotRight, -2.0f, {}, true, "player on the left"},
                          Case{StateSwitchZone::kNotLeft, -2.0f, {}, false, "player on the left"},
                          Case{StateSwitchZone::kAbsent, 0.0f, {}, false, "player present"},
                          Case{StateSwitchZone::kNoTest, 0.0f, {"Run"}, false, "from another state"},
                          Case{StateSwitchZone::kNoTest, 0.0f, {"Run", "Idle"}, true, "from a listed state"}}) {
        actor->StateMachine->SetState("Idle");
        player->transform()->set_position({c.playerX, 0.0f, 0.0f});
        auto zone = Make("Zone")->AddComponent<StateSwitchZone>();
        zone->StateName = "Hurt";
        zone->UsePlayer = true;
        zone->Mode = c.mode;
        zone->FromStates = c.from;
        zone->OnTriggerEnter(collider);
        EXPECT_EQ(StateOf(actor), c.switches ? "Hurt" : "Idle") << c.what;
        engine::Object::Destroy(zone->gameObject());
    }
}

TEST_F(WatchersTest, AProximityNotifierPublishesNearAndFarOnceEach) {
    const auto player = Make("Player");
    player->transform()->set_position({6.0f, 0.0f, 0.0f});
    KeyObjects::SetPrimary(player);
    std::vector<bool> kinds;
    std::shared_ptr<InteractionEventArgs> last;
    auto bell = Make("Bell");
    bell->SetActive(false);
    auto notifier = bell->AddComponent<PlayerProximityNotifier>();
    notifier->Key = "bell";
    notifier->Radius = 5.0f;
    bell->SetActive(true);
    GameEvents::Bus().Subscribe<InteractionEventArgs>(
        GameEvents::kObjectInteraction,
        engine::EventHandler<InteractionEventArgs>::FromLambda(
            notifier, [&](const engine::Box&, const std::shared_ptr<InteractionEventArgs>& args) {
                kinds.push_back(args->Kind());
                last = args;
            }),
        true);
    // The player starts at 6, outside the radius of 5. Beginning far away is not a change, so
    // nothing is published.
    Step(3);
    EXPECT_TRUE(kinds.empty());
    // 4 reports near, 4.5 is still inside and reports nothing, 6 reports far and 4 reports near
    // again: three events from four moves.
    for (const float x : {4.0f, 4.5f, 6.0f, 4.0f}) {
        player->transform()->set_position({x, 0.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(kinds, (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Source().As<Ref<GameObject>>(), notifier->gameObject());
    EXPECT_EQ(last->Component().As<std::string>(), "bell");
    // The player is still at 4, so the notifier ends the open near report with a far one. No step
    // follows, so this happens within the call.
    notifier->set_enabled(false);
    EXPECT_EQ(kinds.back(), false) << "disabling while near reports far";
    EXPECT_EQ(kinds.size(), 4u);
}

} // namespace
} // namespace skarvel
