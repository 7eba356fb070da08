/*
 * Runs contact, timed and event conditions on the actor of a contact scene by moving it through
 * volumes, stepping the clock and publishing events. Value() gives the state at a moment, while
 * the call log shows which notifications were sent and in what order. CallLog::Take also empties
 * the log, so each check sees only what came after the previous one. Further tests cover cloning,
 * loading from a scene file, the payload type bound to an event, and conditions dropped while
 * timers are pending.
 */
#include <gtest/gtest.h>

#include "actors/components/ActorPart.h"
#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/events/ContactInfo.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileReader.h"
#include "engine/scene/Lifecycle.h"
#include "tests/world/ContactScene.h"
#include "world/conditions/ContactCondition.h"
#include "world/conditions/EventCondition.h"
#include "world/conditions/TimedCondition.h"

namespace skarvel::testing {
namespace {

using Calls = std::vector<std::string>;
using engine::testing::CallLog;

// Adds a notification log, a clock helper and a test event to the contact scene.
class WorldConditionsTest : public ContactScene {
protected:
    /// Records "Activated" and "Deactivated" of the condition.
    template <class C>
    std::shared_ptr<C> Watched(std::shared_ptr<C> condition) {
        using Handler = ActorCondition::ConditionEvent::Handler;
        // The handlers capture nothing, so they do not keep the condition alive. They are added
        // before Initialize, which lets the tests see that taking on the initial state sends no
        // notification.
        condition->Activated.Add(Handler::FromFunction([](const std::shared_ptr<ActorCondition>&) { CallLog::Record("Activated"); }));
        condition->Deactivated.Add(
            Handler::FromFunction([](const std::shared_ptr<ActorCondition>&) { CallLog::Record("Deactivated"); }));
        return condition;
    }
    /// Steps until the stepped clock reads at least t.
    void StepTo(float t) {
        while (engine::Time::time() < t) Step();
    }
    void Poke() { actor->Events->Publish("Poke", engine::Box(), nullptr); }
};

// "door" matches both "Door" and "BackDoor", so letter case and position in the name do not
// matter. The volumes overlap: at 4.5 the actor is in the first, at 5.5 in both, at 6.5 only in
// the second.
TEST_F(WorldConditionsTest, AContactConditionFollowsTheVolumesWhoseNameMatches) {
    Volume("Door", 5.0f);
    Volume("BackDoor", 6.0f);
    auto outside = Watched(std::make_shared<ContactCondition>());
    outside->NamePart = "door";
    outside->Initialize(actor);
    EXPECT_TRUE(outside->Value()) << "not inside any door yet";

    MoveTo(4.5f);
    EXPECT_FALSE(outside->Value());
    MoveTo(5.5f);
    EXPECT_FALSE(outside->Value());
    // The second entry comes from entering BackDoor, although the value was already false: a
    // notification follows each matching contact, not each change of value.
    EXPECT_EQ(CallLog::Take(), (Calls{"Deactivated", "Deactivated"})) << "each matching volume reports";
    // Out of the first door but still inside the second.
    MoveTo(6.5f);
    EXPECT_FALSE(outside->Value());
    MoveTo(20.0f);
    EXPECT_TRUE(outside->Value());
    // Leaving the first door reports the unchanged false state again; only leaving the last one
    // activates the condition.
    EXPECT_EQ(CallLog::Take(), (Calls{"Deactivated", "Activated"}));
}

TEST_F(WorldConditionsTest, AContactConditionWithAVolumeHearsOnlyThatVolumeAndStartsFromTheContactsNow) {
    auto door = Volume("Door", 5.0f);
    Volume("Gate", 8.0f);
    // The actor is inside the door before Initialize, so no enter event will come and the value
    // has to be read from the current contacts.
    MoveTo(5.0f);
    auto inside = Watched(std::make_shared<ContactCondition>());
    inside->WhenInside = true;
    inside->Volume = door;
    inside->Initialize(actor);
    EXPECT_TRUE(inside->Value());
    // This leaves the door and enters the gate. An answer to the gate would add a second entry to
    // the log.
    MoveTo(8.0f);
    EXPECT_FALSE(inside->Value());
    EXPECT_EQ(CallLog::Take(), Calls{"Deactivated"}) << "the gate matches nothing";

    // The actor still stands in the gate here, so the false value comes from the missing name and
    // not from a lack of contacts.
    auto named = std::make_shared<ContactCondition>();
    named->NamePart = std::nullopt;
    named->WhenInside = true;
    named->Initialize(actor);
    EXPECT_FALSE(named->Value()) << "no name part matches no volume";
}

TEST_F(WorldConditionsTest, ATimedConditionTimesFromTheLatestEnableOfItsPart) {
    auto part = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    auto timed = Watched(std::make_shared<TimedCondition>());
    timed->Delay = 2.0f;
    timed->Duration = 1.0f;
    timed->Initialize(actor);
    timed->SetPart(part);
    // Half of the delay of 2 has passed when the part is disabled.
    StepTo(1.0f);
    part->gameObject()->SetActive(false);
    // Well past 2 and 3, where the first enable would have switched the condition on and off
    // again.
    StepTo(5.0f);
    EXPECT_EQ(CallLog::Take(), Calls{}) << "disabled before the delay ran out";

    // Enabled at about 5, the condition holds from 5 + 2 = 7 until 7 + 1 = 8. The samples lie 0.1
    // to either side, since the clock moves in whole steps.
    part->gameObject()->SetActive(true);
    StepTo(6.9f);
    EXPECT_FALSE(timed->Value());
    StepTo(7.1f);
    EXPECT_TRUE(timed->Value());
    StepTo(7.9f);
    EXPECT_TRUE(timed->Value());
    StepTo(8.1f);
    EXPECT_FALSE(timed->Value());
    EXPECT_EQ(CallLog::Take(), (Calls{"Activated", "Deactivated"}));
}

// An event flips the value and starts a timeout that flips it back; a newer event makes the older
// timeout void.
TEST_F(WorldConditionsTest, AToggledEventConditionFlipsBackAfterTheLatestEvent) {
    auto toggled = Watched(std::make_shared<EventCondition>());
    toggled->EventName = "Poke";
    toggled->Toggle = true;
    toggled->ValueOnEvent = true;
    toggled->Duration = 3.0f;
    toggled->Initialize(actor);
    // Before any event the value is the opposite of ValueOnEvent.
    EXPECT_FALSE(toggled->Value());

    Poke();
    EXPECT_TRUE(toggled->Value());
    StepTo(2.9f);
    EXPECT_TRUE(toggled->Value());
    StepTo(3.1f);
    EXPECT_FALSE(toggled->Value());

    StepTo(5.0f);
    // This event sets the value to true with a timeout at about 8; the one at 6 flips it to false
    // and moves the timeout to about 9.
    Poke();
    StepTo(6.0f);
    Poke();
    // Between the two timeouts: had the one at 8 still counted, the value would be true by now.
    StepTo(8.5f);
    EXPECT_FALSE(toggled->Value()) << "the timeout of the first event was overtaken";
    StepTo(9.1f);
    EXPECT_TRUE(toggled->Value());
    // In order: the event at 0, its timeout at 3, the events at 5 and 6, and the timeout at 9.
    EXPECT_EQ(CallLog::Take(), (Calls{"Activated", "Deactivated", "Activated", "Deactivated", "Activated"}));
}

TEST_F(WorldConditionsTest, AnEventConditionWithOnceAnswersOnlyTheFirstEvent) {
    auto once = std::make_shared<EventCondition>();
    once->EventId = ActorEvents::kLaunched;
    once->Toggle = true;
    once->Once = true;
    once->Initialize(actor);
    const std::string key = ActorEvents::Name(ActorEvents::kLaunched);
    actor->Events->Publish(key, engine::Box(), nullptr);
    // Without Once this second event would flip the value back to true.
    actor->Events->Publish(key, engine::Box(), nullptr);
    EXPECT_TRUE(once->Fired);
    EXPECT_FALSE(once->Value()) << "flipped once from true";
}

TEST_F(WorldConditionsTest, ClonesCopyTheConfigurationButNotWhatHappened) {
    auto fired = std::make_shared<EventCondition>();
    fired->EventName = "Poke";
    fired->EventId = 7;
    fired->ValueOnEvent = fired->Toggle = fired->Once = true;
    fired->Duration = 3.0f;
    fired->Initialize(actor);
    // Sent after Initialize, so the original has lived through an event before it is cloned.
    Poke();
    auto eventCopy = std::static_pointer_cast<EventCondition>(fired->Clone());
    // Comparing tuples of references checks all six settings at once; a new setting has to be
    // added to both sides.
    EXPECT_EQ(std::tie(eventCopy->EventName, eventCopy->EventId, eventCopy->ValueOnEvent, eventCopy->Toggle,
                       eventCopy->Once, eventCopy->Duration),
              std::tie(fired->EventName, fired->EventId, fired->ValueOnEvent, fired->Toggle, fired->Once,
                       fired->Duration));
    EXPECT_FALSE(eventCopy->Fired);
    // A clone has to be initialized on an actor of its own before it can react.
    EXPECT_FALSE(eventCopy->IsInitialized());

    auto contact = std::make_shared<ContactCondition>();
    contact->WhenInside = true;
    contact->NamePart = "door";
    contact->Volume = Volume("Door", 5.0f);
    auto contactCopy = std::static_pointer_cast<ContactCondition>(contact->Clone());
    EXPECT_TRUE(contactCopy->WhenInside);
    EXPECT_EQ(contactCopy->NamePart, "door");
    // The volume is the exception among the settings: the clone keeps the name part but not the
    // reference to the scene object.
    EXPECT_FALSE(contactCopy->Volume);

    auto timed = std::make_shared<TimedCondition>();
    timed->Delay = 2.0f;
    timed->Duration = 1.0f;
    auto timedCopy = std::static_pointer_cast<TimedCondition>(timed->Clone());
    EXPECT_EQ(std::pair(timedCopy->Delay, timedCopy->Duration), std::pair(2.0f, 1.0f));
}

TEST_F(WorldConditionsTest, ADroppedConditionNoLongerReacts) {
    auto timed = std::make_shared<TimedCondition>();
    timed->Delay = 1.0f;
    auto part = Make("Arm", actor->gameObject())->AddComponent<ActorPart>();
    auto event = std::make_shared<EventCondition>();
    event->EventName = "Poke";
    event->Duration = 2.0f;
    auto contact = std::make_shared<ContactCondition>();
    contact->NamePart = "";
    // The list holds extra shared references, but only until the loop ends, so they do not affect
    // the expiry check below.
    for (const std::shared_ptr<ActorCondition>& condition : std::initializer_list<std::shared_ptr<ActorCondition>>{timed, event, contact})
        condition->Initialize(actor);
    // Leaves a delay of 1 s pending, and the event after it starts a timeout of 2 s. Both are
    // still open when the conditions are dropped.
    timed->SetPart(part);
    Poke();
    // Taken before the resets, as these weak references are the only way left to see whether
    // something still owns a condition.
    const std::weak_ptr<ActorCondition> weak[] = {timed, event, contact};
    timed.reset();
    event.reset();
    contact.reset();
    for (const auto& condition : weak) EXPECT_TRUE(condition.expired()) << "nothing it listens to holds it";

    // Its subscriptions and pending timers find it gone.
    Volume("Door", 5.0f);
    // Now each source the conditions listened to fires once more: a contact, the event, both
    // timers by stepping to 3, and the part being disabled and enabled.
    MoveTo(5.0f);
    Poke();
    StepTo(3.0f);
    part->gameObject()->SetActive(false);
    part->gameObject()->SetActive(true);
    Step(2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(WorldConditionsTest, APartLoadedFromAFileAndItsCopyHandOutTheConditionsItNames) {
    auto roots = engine::SceneBuilder::Build(engine::SceneFileReader::ParseScene("scenes/Arm.json", R"({"objects": [
        {"name": "Arm", "active": false, "components": [{"type": "skarvel.ActorPart", "fields": {"Conditions": {"Items": [
            {"$type": "skarvel.ContactCondition", "WhenInside": true, "NamePart": "door"},
            {"$type": "skarvel.TimedCondition", "Delay": 2},
            {"$type": "skarvel.EventCondition", "EventId": 26, "Once": true}]}}}]}]})"));
    engine::Lifecycle::AddRoot(runtime().ActiveScene(), roots[0]);
    const engine::Ref<engine::GameObject> loaded(roots[0].get());
    // The same checks run on the loaded part and on a copy of it, so instantiating must carry over
    // the conditions with their types, settings and order.
    for (const auto& object : {loaded, engine::Object::Instantiate(loaded)}) {
        const auto conditions = object->GetComponent<ActorPart>()->CollectConditions();
        ASSERT_EQ(conditions.size(), 3u);
        auto contact = std::dynamic_pointer_cast<ContactCondition>(conditions[0]);
        // The cast gives null for any other type, so this checks the type named in the file and
        // guards the accesses below.
        ASSERT_TRUE(contact);
        EXPECT_TRUE(contact->WhenInside);
        EXPECT_EQ(contact->NamePart, "door");
        auto timed = std::dynamic_pointer_cast<TimedCondition>(conditions[1]);
        ASSERT_TRUE(timed);
        EXPECT_EQ(timed->Delay, 2.0f);
        auto event = std::dynamic_pointer_cast<EventCondition>(conditions[2]);
        ASSERT_TRUE(event);
        // The 26 in the file is the number of kLaunched.
        EXPECT_EQ(std::pair(event->EventId, event->Once), std::pair(ActorEvents::kLaunched, true));
    }
}

TEST_F(WorldConditionsTest, AnEventConditionBindsTheCataloguePayloadOrThePlainOne) {
    // A separate root, so that the conditions below are what binds the keys on its event bus.
    auto bare = Make("Bare")->AddComponent<ActorRoot>();
    auto byKey = std::make_shared<EventCondition>();
    byKey->EventName = ActorEvents::Name(ActorEvents::kTriggerEnter);
    byKey->Initialize(bare);
    // Asking for a key with a payload type other than the bound one would throw, so no exception
    // means that the condition chose this type.
    EXPECT_NO_THROW(bare->Events->GetEvent<RelayContactInfo>(byKey->EventName))
        << "the relay binds the key later with the catalogue's payload";
    auto byName = std::make_shared<EventCondition>();
    byName->EventName = "Poke";
    byName->Initialize(bare);
    EXPECT_NO_THROW(bare->Events->GetEvent<engine::EventArgs>("Poke"));

    auto unknown = std::make_shared<EventCondition>();
    unknown->EventId = 19;
    unknown->Initialize(bare);
    // Exactly one error also shows that the two conditions before it reported none.
    EXPECT_EQ(Errors().size(), 1u) << "an id outside the catalogue is reported";
}

} // namespace
} // namespace skarvel::testing
