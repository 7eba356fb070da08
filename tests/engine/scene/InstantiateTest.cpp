/*
 * Checks that instantiating copies a whole object tree, and which values come across with it.
 * Turret supplies the telling case: its CopyFieldsFrom carries over the stored fields and passes
 * object references through a RemapTable, so that references inside the tree lead to the copies
 * while others stay as they were. The remaining tests cover the pose and parent overloads, copying
 * by way of a component, and when Awake and OnEnable reach a copy.
 */
#include <gtest/gtest.h>

#include "engine/scene/RemapTable.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingScript.h"

namespace engine::testing {
namespace {

class Turret : public RecordingScript {
public:
    int ammo = 5;                 // stored
    Ref<GameObject> barrel;       // stored, inside the tree
    Ref<GameObject> target;       // stored, outside the tree
    int shotsFired = 0;           // not stored: keeps its constructor value

    // Runs on the new component, with the copied one as source. A field that is not assigned here
    // keeps its constructor value in the copy, so a new stored field needs its own line.
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override {
        RecordingScript::CopyFieldsFrom(source, remap);
        // The cast is unchecked: source must really be a Turret.
        const auto& from = static_cast<const Turret&>(source);
        ammo = from.ammo;
        // Map gives the counterpart of an object inside the copied tree and hands back a reference
        // to anything outside it unchanged.
        barrel = remap.Map(from.barrel);
        target = remap.Map(from.target);
    }
};

using Calls = std::vector<std::string>;

class InstantiateTest : public EngineTest {};

TEST_F(InstantiateTest, DeepCopiesTheTreeAndRemapsReferencesInsideIt) {
    auto target = Make("target");
    auto prefab = Make("Turret");
    auto barrel = Make("Barrel", prefab);
    barrel->set_layer(8);
    barrel->set_tag("Gun");
    auto turret = prefab->AddComponent<Turret>();
    turret->label = "turret";
    // Both numbers differ from their constructor values, 5 and 0, so the copy shows which field
    // was carried over: ammo arrives as 9, shotsFired is back at 0.
    turret->ammo = 9;
    turret->shotsFired = 3;
    turret->barrel = barrel;
    turret->target = target;
    turret->set_enabled(false);
    CallLog::Clear();

    auto copy = Object::Instantiate(prefab);
    EXPECT_EQ(copy->name(), "Turret(Clone)");
    auto copied = copy->GetComponent<Turret>();
    ASSERT_TRUE(copied);
    EXPECT_FALSE(copied == turret);
    EXPECT_EQ(copied->ammo, 9);
    EXPECT_EQ(copied->shotsFired, 0);
    EXPECT_FALSE(copied->enabled());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    auto copiedBarrel = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copiedBarrel->name(), "Barrel");
    EXPECT_EQ(copiedBarrel->layer(), 8);
    EXPECT_TRUE(copiedBarrel->CompareTag("Gun"));
    EXPECT_TRUE(copied->barrel == copiedBarrel);
    EXPECT_TRUE(copied->target == target);
    // Disabled: Awake inside the call, no OnEnable.
    EXPECT_EQ(CallLog::Take(), Calls{"Turret(Clone).Awake"});
}

TEST_F(InstantiateTest, PoseAndParentOverloads) {
    auto prefab = Make("p");
    prefab->transform()->set_position({1, 2, 3});
    prefab->transform()->set_rotation(Quaternion::Euler(0, 45, 0));
    auto parent = Make("parent")->transform();
    parent->set_position({10, 0, 0});

    auto same = Object::Instantiate(prefab);
    mathtest::ExpectNear(same->transform()->position(), {1, 2, 3});
    auto placed = Object::Instantiate(prefab, Vector3(5, 0, 0), Quaternion::identity());
    mathtest::ExpectNear(placed->transform()->position(), {5, 0, 0});
    mathtest::ExpectSameRotation(placed->transform()->rotation(), Quaternion::identity());
    auto local = Object::Instantiate(prefab, parent);
    // Without the flag the prefab's position is taken as local to the parent, which puts this copy
    // at (11, 2, 3) in the world.
    mathtest::ExpectNear(local->transform()->localPosition(), {1, 2, 3});
    auto world = Object::Instantiate(prefab, parent, true);
    // With true the world position is kept instead, whatever the parent's offset.
    mathtest::ExpectNear(world->transform()->position(), {1, 2, 3});
    auto both = Object::Instantiate(prefab, Vector3(11, 0, 0), Quaternion::identity(), parent);
    // An explicit position is in world space even with a parent: 11 less the parent's 10 leaves 1.
    mathtest::ExpectNear(both->transform()->localPosition(), {1, 0, 0});
    EXPECT_TRUE(both->transform()->parent() == parent);
}

TEST_F(InstantiateTest, CopyingAComponentCopiesItsObjectAndReturnsTheCopysComponent) {
    auto prefab = Make("p");
    prefab->AddComponent<Turret>();
    // With two components of the same class, returning simply the first would be wrong; ammo 1
    // against the default 5 tells them apart.
    auto second = prefab->AddComponent<Turret>();
    second->ammo = 1;
    auto copy = Object::Instantiate(second);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy == second);
    EXPECT_EQ(copy->ammo, 1);
    EXPECT_TRUE(copy->GetComponents<Turret>()[1] == copy);
    EXPECT_THROW(Object::Instantiate(Ref<GameObject>()), ArgumentError);
}

TEST_F(InstantiateTest, ACopyOfAnInactivePrefabStaysAsleep) {
    auto prefab = Make("p");
    prefab->AddComponent<RecordingScript>();
    prefab->SetActive(false);
    CallLog::Clear();
    auto copy = Object::Instantiate(prefab);
    EXPECT_FALSE(copy->activeSelf());
    // Awake is held back along with OnEnable, and both arrive when the copy is first activated.
    EXPECT_EQ(CallLog::Take(), Calls{});
    copy->SetActive(true);
    EXPECT_EQ(CallLog::Take(), (Calls{"p(Clone).Awake", "p(Clone).OnEnable"}));
}

} // namespace
} // namespace engine::testing
