/*
 * Moves an actor through colliders and checks which of them its TriggerContacts module keeps, how
 * they are found by name, and where the module stands among the actor's modules. Contacts arrive
 * while MoveTo runs, so the set is read after it, both inside the volumes and once the actor is
 * far away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/events/ActorEventBus.h"
#include "actors/events/ActorEvents.h"
#include "actors/root/ActorRoot.h"
#include "tests/world/ContactScene.h"
#include "world/contacts/TriggerContacts.h"

namespace skarvel::testing {
namespace {

class TriggerContactsTest : public ContactScene {};

TEST_F(TriggerContactsTest, TheActorsSetUpMakesTheModuleAfterItsBusAndRunner) {
    std::vector<std::string> order;
    for (const auto& entry : actor->Modules) order.push_back(engine::Type(entry.Key).Name());
    // A name that is not found gives the size of the list, so being below that size means the
    // module is present.
    const auto position = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order[0], "ActorEventBus");
    EXPECT_LT(position("TriggerContacts"), static_cast<std::ptrdiff_t>(order.size()));
    if (position("CommandRunner") < static_cast<std::ptrdiff_t>(order.size())) {
        EXPECT_LT(position("CommandRunner"), position("TriggerContacts")) << "the runner comes first";
    }
}

TEST_F(TriggerContactsTest, OnlyTriggerVolumesAreKeptAndNamesMatchIgnoringCase) {
    auto door = Volume("Door", 5.0f);
    auto wall = Volume("Wall", 5.0f, false);
    std::vector<std::string> entered;
    actor->Events->Listen<RelayContactInfo>(
        ActorEvents::Name(ActorEvents::kTriggerEnter),
        engine::EventHandler<RelayContactInfo>::FromFunction(
            [&entered](const engine::Box&, const std::shared_ptr<RelayContactInfo>& contact) {
                entered.push_back(contact->Collider()->name());
            }),
        true);
    MoveTo(5.0f);
    std::sort(entered.begin(), entered.end());
    ASSERT_EQ(entered, (std::vector<std::string>{"Door", "Wall"})) << "both reach the actor's trigger event";
    EXPECT_EQ(contacts->Contacts.Count(), 1);
    EXPECT_TRUE(contacts->Contains(door));
    EXPECT_FALSE(contacts->Contains(wall)) << "the actor touches the wall, which is no volume";
    // Part of a name is enough and case does not matter; an empty name matches whatever is held.
    // The wall would match "wall", so its absence shows it was not kept.
    EXPECT_TRUE(contacts->ContainsNamed("DOO"));
    EXPECT_TRUE(contacts->ContainsNamed(""));
    EXPECT_FALSE(contacts->ContainsNamed("wall"));
    MoveTo(20.0f);
    EXPECT_EQ(contacts->Contacts.Count(), 0);
}

TEST_F(TriggerContactsTest, ADestroyedVolumeLeavesTheSetWhenItIsWalked) {
    auto door = Volume("Door", 5.0f);
    MoveTo(5.0f);
    engine::Object::DestroyImmediate(door->gameObject());
    Step(2);
    // Asked before the count on purpose: this search walks the set, and the walk is what drops the
    // destroyed volume.
    EXPECT_FALSE(contacts->ContainsNamed("door"));
    EXPECT_EQ(contacts->Contacts.Count(), 0);
}

} // namespace
} // namespace skarvel::testing
