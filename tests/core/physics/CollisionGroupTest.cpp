/*
 * Checks that collision groups switch off contacts between their own colliders and those of the
 * groups they list by name. A group registers its colliders when enabled and looks up the names it
 * lists; groups that come later reach it through the RegistryChanged event. Both paths have to
 * give the same result whatever the order of enabling, and disabling a group undoes its pairs.
 */
#include <gtest/gtest.h>

#include "core/physics/CollisionGroup.h"
#include "core/physics/CollisionIgnore.h"
#include "engine/console/Console.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace skarvel {
namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Ref;

class CollisionGroupTest : public engine::testing::PhysicsTest {
protected:
    /// A group object with two colliders, enabled once its fields are set.
    Ref<CollisionGroup> Group(const std::string& name, const std::string& ignores, bool withColliders = true) {
        auto object = Make(name + "Object");
        // Inactive while it is built, so that enabling waits until the colliders, name and ignore
        // list are in place. On an active object the group would be enabled by AddComponent, with
        // its fields still unset.
        object->SetActive(false);
        if (withColliders) {
            object->AddComponent<BoxCollider>();
            object->AddComponent<engine::SphereCollider>();
        }
        auto group = object->AddComponent<CollisionGroup>();
        group->groupName = name;
        group->ignoreList = ignores;
        object->SetActive(true);
        return group;
    }
    // Compares every pair with the expected state in both the engine and CollisionIgnore, so the
    // two records must agree. With false it demands that no pair is ignored, which is stronger
    // than the negation of a call with true. If either group has no colliders the answer is true.
    static bool AllIgnored(const Ref<CollisionGroup>& a, const Ref<CollisionGroup>& b, bool expected) {
        for (const auto& x : a->GetComponentsInChildren<engine::Collider>())
            for (const auto& y : b->GetComponentsInChildren<engine::Collider>())
                if (Physics::GetIgnoreCollision(x, y) != expected || CollisionIgnore::IsIgnored(x, y) != expected)
                    return false;
        return true;
    }
    int Warnings() const {
        int count = 0;
        for (const auto& line : engine::Console::Lines())
            if (line.type == engine::LogType::Warning) ++count;
        return count;
    }
};

TEST_F(CollisionGroupTest, GroupsEnabledInEitherOrderEndWithEveryPairIgnored) {
    // Listing first exercises the event path, because B arrives after A has looked it up; listing
    // second exercises the registry lookup at enable.
    for (bool listerFirst : {true, false}) {
        Ref<CollisionGroup> lister, listed;
        if (listerFirst) {
            lister = Group("A", "B");
            listed = Group("B", "");
        } else {
            listed = Group("B", "");
            lister = Group("A", "B");
        }
        EXPECT_TRUE(AllIgnored(lister, listed, true)) << listerFirst;
        EXPECT_FALSE(AllIgnored(lister, lister, true)) << "a group does not ignore itself";
        (listerFirst ? lister : listed)->set_enabled(false);
        // The first round disables the group that lists, the second the group that is listed.
        EXPECT_TRUE(AllIgnored(lister, listed, false)) << "disabling either restores them";
        // Both names are used again in the next round, so the old groups have to be gone at once
        // rather than at the end of the frame.
        engine::Object::DestroyImmediate(lister->gameObject());
        engine::Object::DestroyImmediate(listed->gameObject());
    }
}

TEST_F(CollisionGroupTest, ASpawnedGroupKeepsItsNameAndIgnoreListAndStillIgnores) {
    auto listed = Group("B", "");
    auto lister = Group("A", "B");
    auto spawned = engine::Object::Instantiate(lister->gameObject())->GetComponent<CollisionGroup>();
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->groupName, "A");
    EXPECT_EQ(spawned->ignoreList, "B");
    EXPECT_TRUE(AllIgnored(spawned, listed, true));
}

TEST_F(CollisionGroupTest, RegistryNamesIgnoreCaseButTheEventHandlerDoesNot) {
    // This group is registered before the lister is enabled, so the lister finds it by lookup; the
    // later one can reach it only through the event.
    auto early = Group("Enemies", "");
    auto lister = Group("Player", "ENEMIES");
    EXPECT_TRUE(AllIgnored(lister, early, true)) << "found at enable through the case-insensitive registry";
    auto late = Group("enemies", "");
    EXPECT_TRUE(AllIgnored(lister, late, false)) << "the handler compares names exactly";
    ASSERT_NE(CollisionGroup::Registered("ENEMIES"), nullptr);
    // "Enemies" and "enemies" share one entry: two groups with two colliders each make 4.
    EXPECT_EQ(CollisionGroup::Registered("Enemies")->size(), 4u);
}

TEST_F(CollisionGroupTest, ObjectsWithoutCollidersNeverRegisterAndEmptyListsIgnoreEvents) {
    auto bare = Group("Bare", "Other", false);
    EXPECT_EQ(CollisionGroup::Registered("Bare"), nullptr);
    // Without colliders the group does not subscribe either, although its ignore list names
    // another group.
    EXPECT_FALSE(CollisionGroup::RegistryChanged().HasItems());
    auto quiet = Group("Quiet", "");
    EXPECT_NE(CollisionGroup::Registered("Quiet"), nullptr);
    EXPECT_TRUE(CollisionGroup::RegistryChanged().HasItems());
    auto other = Group("Other", "");
    EXPECT_TRUE(AllIgnored(quiet, other, false));
}

TEST_F(CollisionGroupTest, UnregisteringAnUnknownNameWarnsOnce) {
    // The difference is what counts, since the console may already hold warnings.
    const int before = Warnings();
    CollisionGroup::Unregister("Nobody", {});
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_EQ(CollisionGroup::Registered("Nobody"), nullptr);
}

TEST_F(CollisionGroupTest, SetIgnoredSkipsDisabledAndInactiveColliders) {
    auto a = Make("A")->AddComponent<BoxCollider>();
    auto b = Make("B")->AddComponent<BoxCollider>();
    auto off = Make("Off")->AddComponent<BoxCollider>();
    off->set_enabled(false);
    // The disabled collider and the empty Ref must be passed over one by one, without stopping the
    // usable pair in the same call from being ignored.
    CollisionGroup::SetIgnored(true, {a, off, Ref<engine::Collider>()}, {b});
    EXPECT_TRUE(CollisionIgnore::IsIgnored(a, b));
    EXPECT_FALSE(CollisionIgnore::IsIgnored(off, b));
    EXPECT_TRUE(Errors().empty());
    CollisionGroup::SetIgnored(false, {a}, {b});
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
}

} // namespace
} // namespace skarvel
