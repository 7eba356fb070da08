/*
 * Checks how ObjectRoots creates, caches and replaces its root objects, and how Attach renames and
 * reparents an object. A root is made on first access in play mode and handed back until its
 * object is gone, after which the next access makes another. The scene and service roots go with
 * their scene, while the persistent one outlives a load.
 */
#include <gtest/gtest.h>

#include "core/objects/ObjectNames.h"
#include "core/objects/ObjectRoots.h"
#include "engine/app/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;

class ObjectRootsTest : public engine::testing::EngineTest {};

TEST_F(ObjectRootsTest, SceneRootsAreRecreatedAfterASceneChangeAndThePersistentRootSurvives) {
    auto scene = ObjectRoots::SceneRoot();
    auto service = ObjectRoots::ServiceRoot();
    auto persistent = ObjectRoots::PersistentRoot();
    ASSERT_TRUE(scene && service && persistent);
    EXPECT_EQ(scene->name(), ObjectNames::kSceneRoot);
    EXPECT_TRUE(ObjectRoots::SceneRoot() == scene) << "cached";

    engine::ContentFolder::set_Root("tests/engine/content");
    engine::SceneManager::LoadScene("Second");
    // The step lets the requested load take place; before it the old roots would still be alive.
    Step();
    // The Ref is still held, but it tests false once its object is destroyed, which is how a stale
    // cached root can be told from a usable one.
    EXPECT_FALSE(scene);
    auto again = ObjectRoots::SceneRoot();
    EXPECT_TRUE(again);
    EXPECT_FALSE(again == scene);
    EXPECT_EQ(again->name(), ObjectNames::kSceneRoot);
    EXPECT_FALSE(ObjectRoots::ServiceRoot() == service);
    EXPECT_TRUE(ObjectRoots::PersistentRoot() == persistent);

    // Destroying the persistent root by hand covers the one way it can vanish here, since the load
    // left it alone.
    engine::Object::DestroyImmediate(persistent);
    auto recreated = ObjectRoots::PersistentRoot();
    EXPECT_TRUE(recreated);
    EXPECT_EQ(recreated->scene().name(), "DontDestroyOnLoad");
}

TEST_F(ObjectRootsTest, AnActiveObjectOfTheRootsNameIsAdopted) {
    auto existing = GameObject::Create(ObjectNames::kServiceRoot);
    EXPECT_TRUE(ObjectRoots::ServiceRoot() == existing);
    auto inactive = GameObject::Create(ObjectNames::kSceneRoot);
    // An inactive object is not adopted, so the root handed back is a different object even though
    // the names are equal.
    inactive->SetActive(false);
    EXPECT_FALSE(ObjectRoots::SceneRoot() == inactive);
}

TEST_F(ObjectRootsTest, OutsidePlayModeNothingIsCreated) {
    engine::Application::set_isPlaying(false);
    EXPECT_TRUE(ObjectRoots::SceneRoot().IsEmpty());
    EXPECT_TRUE(ObjectRoots::PersistentRoot().IsEmpty());
    EXPECT_EQ(runtime().ActiveScene().roots.size(), 0u);
    engine::Application::set_isPlaying(true);
    // The empty result from outside play mode must not be cached, or this access would still
    // return nothing.
    EXPECT_TRUE(ObjectRoots::SceneRoot()) << "retried on the next access";
}

TEST_F(ObjectRootsTest, AttachRemovesExactlyTheCloneSuffixAndKeepsTheLocalPose) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // One suffix is cut, and only at the very end: "Crate(Clone)(Clone)" becomes "Crate(Clone)",
    // while "Crate (Clone)x" does not end in it and stays whole. A name that is nothing but the
    // suffix becomes empty.
    for (const Case& c : {Case{"Crate(Clone)", "Crate"}, Case{"Crate(Clone)(Clone)", "Crate(Clone)"},
                          Case{"Crate (Clone)x", "Crate (Clone)x"}, Case{"(Clone)", ""}}) {
        auto object = GameObject::Create(c.name);
        ObjectRoots::Attach(object, ObjectRoots::DefaultParent());
        EXPECT_EQ(object->name(), c.expected) << c.name;
        EXPECT_TRUE(object->transform()->parent().IsEmpty());
    }
    auto parent = GameObject::Create("parent");
    parent->transform()->set_position({10, 0, 0});
    auto object = GameObject::Create("child(Clone)");
    // Keeping the local pose moves the object in the world: at (1, 2, 3) under a parent at x = 10
    // it lands at (11, 2, 3). Keeping the world pose would have made the local x -9.
    object->transform()->set_localPosition({1, 2, 3});
    ObjectRoots::Attach(object->transform(), parent);
    EXPECT_TRUE(object->transform()->parent() == parent->transform());
    mathtest::ExpectNear(object->transform()->localPosition(), {1, 2, 3});
    EXPECT_EQ(object->name(), "child");
    EXPECT_THROW(ObjectRoots::Attach(Ref<engine::Object>(), parent), engine::NullReferenceError);
}

TEST_F(ObjectRootsTest, MatchesMode) {
    // Mode 0 accepts both values, 1 wants true and 2 wants false. The last two rows show modes
    // outside that range matching neither the true nor the false they are given.
    const struct {
        int mode;
        bool value;
        bool expected;
    } cases[] = {{0, false, true}, {0, true, true},  {1, false, false}, {1, true, true},
                 {2, false, true}, {2, true, false}, {3, true, false},  {-1, false, false}};
    for (const auto& c : cases) EXPECT_EQ(ObjectRoots::MatchesMode(c.mode, c.value), c.expected) << c.mode << c.value;
}

} // namespace
} // namespace skarvel
