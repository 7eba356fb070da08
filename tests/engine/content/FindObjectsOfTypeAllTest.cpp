/*
 * Checks which objects a search by type finds: assets loaded from files, objects made in code,
 * components on a loaded prefab's root and components in the scene.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {
namespace {

class FindObjectsOfTypeAllTest : public ContentTest {};

TEST_F(FindObjectsOfTypeAllTest, FindsLoadedAssetsPrefabRootsCodeAssetsAndSceneComponents) {
    Assets::Load("resources/texts/hello.txt");
    Assets::Load("resources/prefabs/Crate.json");
    const auto made = PhysicMaterial::Create("Made");
    Make("Live")->AddComponent<Probe>();

    const auto texts = Resources::FindObjectsOfTypeAll<TextAsset>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->name(), "hello");
    const auto materials = Resources::FindObjectsOfTypeAll<PhysicMaterial>();
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_TRUE(materials[0] == made);
    // The prefab's root component (not its child's), then the scene's.
    const auto probes = Resources::FindObjectsOfTypeAll<Probe>();
    // Two results, with the asset before the scene object. The prefab also has a Probe on a child,
    // which must not be counted.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "crate");
    EXPECT_EQ(probes[1]->gameObject()->name(), "Live");

    Object::Destroy(made);
    // The result is checked one frame after Destroy, not straight after the call.
    Step();
    EXPECT_TRUE(Resources::FindObjectsOfTypeAll<PhysicMaterial>().empty());
}

} // namespace
} // namespace engine::testing
