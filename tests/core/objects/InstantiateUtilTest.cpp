/*
 * Checks the name, parent and pose that copies get when they are made through InstantiateUtil. The
 * tests start from the fixture's prefab, turned 30 degrees about y and carrying an empty
 * component, spawn it through one of the overloads and read the copy's transform. The parent comes
 * from the caller or from ObjectRoots, which depends on play mode.
 */
#include <gtest/gtest.h>

#include "core/objects/InstantiateUtil.h"
#include "core/objects/ObjectNames.h"
#include "engine/app/Application.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

class Pickup : public engine::MonoBehaviour {};

class InstantiateUtilTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefab = GameObject::Create("Pickup");
        // The turn sets the prefab's rotation apart from identity, so a copy that kept it can be
        // told from one whose rotation was replaced.
        prefab->transform()->set_rotation(Quaternion::Euler(0, 30, 0));
        pickup = prefab->AddComponent<Pickup>();
    }
    Ref<GameObject> prefab;
    Ref<Pickup> pickup;
};

TEST_F(InstantiateUtilTest, SpawnInSceneGivesThePrefabsNameUnderTheSceneRoot) {
    auto copy = InstantiateUtil::SpawnInScene(prefab);
    EXPECT_EQ(copy->name(), "Pickup");
    EXPECT_TRUE(copy->transform()->parent() == ObjectRoots::SceneRoot()->transform());
    // A position without a rotation means identity: the prefab's 30 degrees must not carry over to
    // the copy.
    auto atPose = InstantiateUtil::InstantiateAt(prefab, Vector3(1, 2, 3));
    mathtest::ExpectSameRotation(atPose->transform()->rotation(), Quaternion::identity());
    mathtest::ExpectNear(atPose->transform()->position(), {1, 2, 3});
}

TEST_F(InstantiateUtilTest, UnderAParentThePoseIsReadRelativeToIt) {
    auto parent = GameObject::Create("parent");
    parent->transform()->set_position({10, 0, 0});
    auto copy = InstantiateUtil::InstantiateAt(prefab, parent, Vector3(1, 0, 0));
    mathtest::ExpectNear(copy->transform()->localPosition(), {1, 0, 0});
    mathtest::ExpectNear(copy->transform()->position(), {11, 0, 0});

    auto anchor = GameObject::Create("anchor")->transform();
    anchor->set_position({0, 5, 0});
    // The anchor's position is taken as an offset under the parent: (10, 0, 0) plus (0, 5, 0)
    // gives (10, 5, 0), not the anchor's own world position.
    auto anchored = InstantiateUtil::InstantiateAt(prefab, parent, anchor);
    mathtest::ExpectNear(anchored->transform()->position(), {10, 5, 0});
}

TEST_F(InstantiateUtilTest, NullParentAndNullArguments) {
    auto copy = InstantiateUtil::InstantiateUnder(prefab, ObjectRoots::DefaultParent());
    EXPECT_EQ(copy->name(), "Pickup");
    EXPECT_TRUE(copy->transform()->parent().IsEmpty());
    // Counted after the prefab and the first copy exist, so that a copy left behind by either
    // throwing call would push the total past roots + 1.
    const size_t roots = runtime().ActiveScene().roots.size();
    EXPECT_THROW(InstantiateUtil::InstantiateAt(prefab, Ref<engine::Transform>()), engine::NullReferenceError);
    EXPECT_THROW(InstantiateUtil::SpawnInScene(Ref<GameObject>()), engine::ArgumentError);
    EXPECT_EQ(runtime().ActiveScene().roots.size(), roots + 1) << "only the scene root was created";
}

TEST_F(InstantiateUtilTest, CopyingAComponentReturnsTheCopysComponent) {
    auto copy = InstantiateUtil::SpawnInScene(pickup);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy == pickup);
    EXPECT_EQ(copy->name(), "Pickup");
    EXPECT_TRUE(copy->transform()->parent() == ObjectRoots::SceneRoot()->transform());
}

TEST_F(InstantiateUtilTest, OutsidePlayModeTheCopyHasNoParent) {
    engine::Application::set_isPlaying(false);
    auto copy = InstantiateUtil::SpawnInScene(prefab);
    EXPECT_TRUE(copy->transform()->parent().IsEmpty());
    EXPECT_EQ(copy->name(), "Pickup");
}

} // namespace
} // namespace skarvel
