/*
 * Covers how part objects are copied, registered and blocked while states switch. The first tests
 * check that a prefab's copy is stored under its entry's key, that parts of the scene are used in
 * place, and that commands reach registered parts. The zone tests then put a trigger box beside
 * the creature and either move it through the box or call the trigger callbacks by hand, reading
 * the results from the log, the entry's blockers and the zone's Inside.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/base/ActorAction.h"
#include "actors/states/StateBlockZone.h"
#include "engine/console/Console.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflection/Registration.h"
#include "framework/groups/TaggedObject.h"
#include "tests/actors/StateFixture.h"

namespace skarvel::testing {

/// Answers "wave" and succeeds at once.
class WaveAction : public ActorAction {
public:
    WaveAction() { set_Name("wave"); }
    // Begin and Complete run in the same call, so the request is finished when Execute returns and
    // a test needs no steps to see it through.
    void Execute(const std::shared_ptr<Request>& request) override {
        Begin(request);
        Complete(request);
    }
};

namespace {

using Calls = std::vector<std::string>;
using engine::Ref;
using engine::Vector3;

// Counts whatever warnings the console holds, so a caller has to compare with a count taken
// beforehand rather than with zero.
size_t Warnings() {
    const auto lines = engine::Console::Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const engine::ConsoleLine& line) {
        return line.type == engine::LogType::Warning;
    }));
}

class StateObjectsTest : public StateTest {
protected:
    std::shared_ptr<StateObjectSet> Objects() const { return actor->GetModule<StateObjectSet>(); }
};

TEST_F(StateObjectsTest, TwoStatesNamingOnePrefabUnderOneKeyShareOneCopy) {
    auto shell = Prefab("Shell");
    State("Idle", {shell}, "Armor");
    State("Run", {shell}, "Armor");
    Wake("Idle");
    const auto copy = Objects()->Instances["Armor"];
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, shell);
    EXPECT_EQ(copy->gameObject()->name(), "Shell [Armor]");
    EXPECT_EQ(copy->transform()->parent(), Objects()->Holder);
    EXPECT_EQ(Objects()->Holder->parent(), actor->transform());
    EXPECT_FALSE(shell->gameObject()->activeSelf()) << "the prefab itself stays as it is";
    CallLog::Clear();
    Machine()->SetState("Run");
    // Both entries lead to the same copy, so it stays on through the switch and logs neither off
    // nor on. The child count of one below shows that Run made no second copy.
    EXPECT_EQ(CallLog::Take(), Calls{});
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    EXPECT_EQ(Objects()->Holder->childCount(), 1);
}

TEST_F(StateObjectsTest, AnActiveScenePartIsRecordedAndSwitchedOffWhenItsStateIsLeft) {
    auto rack = Make("Rack", creature);
    auto lamp = Part("Lamp", rack);
    State("Idle", {lamp});
    State("Run", {});
    Wake("");
    // The lamp is switched on by hand before any state is entered, and a step later it is
    // registered. Idle then takes this very object as its instance instead of a copy, and leaving
    // Idle turns it off.
    lamp->gameObject()->SetActive(true);
    Step();
    ASSERT_TRUE(Objects()->IsRegistered(lamp));
    Machine()->SetState("Idle");
    EXPECT_EQ(Objects()->Instances["Lamp"], lamp);
    CallLog::Clear();
    Machine()->SetState("Run");
    EXPECT_EQ(CallLog::Take(), (Calls{"Lamp off"}));
    EXPECT_EQ(lamp->transform()->parent(), rack->transform()) << "a scene part stays where the level put it";
}

TEST_F(StateObjectsTest, OnlyRegisteredPartsAnswerCommandsAndASecondRegistrationWarns) {
    auto hand = Part("Hand");
    hand->gameObject()->AddComponent<WaveAction>();
    State("Idle", {hand});
    Wake("Idle");
    Step();
    EXPECT_TRUE(Objects()->IsRegistered(hand));
    EXPECT_NE(actor->RunCommand("wave"), nullptr);
    const size_t warnings = Warnings();
    // The hand was registered by the step after waking, so this call is the duplicate, and it adds
    // exactly one warning.
    Objects()->RegisterPart(hand);
    EXPECT_EQ(Warnings(), warnings + 1);

    // Switching the object off ends its registration at once, without a step, and the command then
    // finds nobody to answer it.
    hand->gameObject()->SetActive(false);
    EXPECT_FALSE(Objects()->IsRegistered(hand));
    EXPECT_EQ(actor->RunCommand("wave"), nullptr);
}

/// A creature with a small trigger of its own, and a 2 m zone at x 5.
class StateBlockZoneTest : public StateObjectsTest {
protected:
    void SetUp() override {
        StateObjectsTest::SetUp();
        sphere = Body(creature);
        auto object = Make("Zone");
        object->transform()->set_position({5.0f, 0.0f, 0.0f});
        auto box = object->AddComponent<engine::BoxCollider>();
        // Centred on x 5 and 2 wide, the box spans x from 4 to 6. The creature's 0.1 sphere is
        // clear of it at x 0 and well inside at x 5.
        box->set_size({2.0f, 2.0f, 2.0f});
        box->set_isTrigger(true);
        zone = object->AddComponent<StateBlockZone>();
        zone->ActorTag = "Creature";
        zone->PartTags = {"weapon"};
    }

    Ref<engine::SphereCollider> Body(const Ref<engine::GameObject>& object) {
        auto collider = object->AddComponent<engine::SphereCollider>();
        collider->set_radius(0.1f);
        collider->set_isTrigger(true);
        // Without gravity the body stays where the test puts it, so contact depends on the
        // position set by MoveTo and not on falling.
        object->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        object->AddComponent<TaggedObject>()->SetTag("Creature");
        return collider;
    }

    void MoveTo(float x) {
        creature->transform()->set_position({x, 0.0f, 0.0f});
        Step(2);
    }

    Ref<engine::SphereCollider> sphere;
    Ref<StateBlockZone> zone;
};

TEST_F(StateBlockZoneTest, TaggedPartsGoOffInsideAndComeBackOutside) {
    auto claw = Part("Claw");
    claw->TagText = "weapon";
    // Tail has no tag, so it stays on inside the zone and is missing from both logs below.
    State("Idle", {claw, Part("Tail")});
    Wake("Idle");
    CallLog::Clear();
    MoveTo(5.0f);
    EXPECT_EQ(CallLog::Take(), (Calls{"Claw off"}));
    MoveTo(0.0f);
    EXPECT_EQ(CallLog::Take(), (Calls{"Claw on Idle"}));
}

TEST_F(StateBlockZoneTest, AnActorCountsOnceAndLeavingOrDisablingReleasesIt) {
    auto claw = Part("Claw");
    claw->TagText = "weapon";
    State("Idle", {claw});
    Wake("Idle");
    auto other = Make("Other");
    // At x -20 this actor is far from the box, so physics does not report it and the zone learns
    // of it through the direct call below.
    other->transform()->set_position({-20.0f, 0.0f, 0.0f});
    auto otherCollider = Body(other);
    other->AddComponent<ActorRoot>();
    // The second collider is on a child of the creature, so both colliders lead to the same actor
    // and must count as one.
    auto second = Make("Fin", creature)->AddComponent<engine::SphereCollider>();
    second->set_isTrigger(true);
    const auto& blockers = Machine()->GetState("Idle")->Entries[0]->Blockers;

    zone->OnTriggerEnter(sphere);
    zone->OnTriggerEnter(second);
    EXPECT_EQ(zone->Inside.size(), 1u);
    EXPECT_EQ(blockers->Children.Count(), 1);
    // The first collider never left, yet this exit frees the actor: the zone keeps no count of
    // colliders per actor.
    zone->OnTriggerExit(second);
    EXPECT_TRUE(zone->Inside.empty()) << "leaving through one collider releases";
    EXPECT_EQ(blockers->Children.Count(), 0);

    zone->OnTriggerEnter(sphere);
    zone->OnTriggerEnter(otherCollider);
    EXPECT_EQ(zone->Inside.size(), 2u);
    // Disabling must release both actors, because a blocker left behind would hold Claw off with
    // nothing to lift it.
    zone->set_enabled(false);
    EXPECT_TRUE(zone->Inside.empty());
    EXPECT_EQ(blockers->Children.Count(), 0);
}

TEST_F(StateBlockZoneTest, TheZonesPartsJoinItsStateOnlyWhileTheActorIsInContact) {
    zone->AddedParts = {Prefab("Banner")};
    const auto state = State(StateBlockZone::kDefaultStateName, {});
    Wake(StateBlockZone::kDefaultStateName);
    MoveTo(5.0f);
    ASSERT_TRUE(state->ContainsName("Banner"));
    EXPECT_TRUE(Objects()->IsActive("Banner"));
    // Leaving switches the banner off but keeps its entry in the state. Coming back uses that
    // entry again, so the count stays at one.
    MoveTo(0.0f);
    EXPECT_FALSE(Objects()->IsActive("Banner"));
    MoveTo(5.0f);
    EXPECT_TRUE(Objects()->IsActive("Banner"));
    EXPECT_EQ(state->Entries.size(), 1u) << "a later entry finds the part by name";
}

} // namespace
} // namespace skarvel::testing

ENGINE_REGISTRATION {
    engine::Registration::Class<skarvel::testing::WaveAction>("tests.WaveAction").Base<skarvel::ActorAction>();
}
