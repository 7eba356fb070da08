/*
 * Checks physics materials stored as files: their values are read by name, colliders in a scene
 * share the one loaded object, and a bad file is refused with its name and field.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {
namespace {

class MaterialFileTest : public ContentTest {};

TEST_F(MaterialFileTest, AMaterialFileLoadsOnceAndAColliderSharesIt) {
    auto ice = Assets::Load("resources/materials/Ice.json").As<PhysicMaterial>();
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->name(), "Ice");
    EXPECT_FLOAT_EQ(ice->dynamicFriction(), 0.05f);
    EXPECT_FLOAT_EQ(ice->staticFriction(), 0.1f);
    EXPECT_FLOAT_EQ(ice->bounciness(), 0.2f);
    EXPECT_EQ(ice->frictionCombine(), PhysicMaterialCombine::Minimum);
    EXPECT_EQ(ice->bounceCombine(), PhysicMaterialCombine::Maximum);

    auto roots = SceneBuilder::Build(SceneFileReader::ParseScene("scenes/Ice.json", R"({"objects": [{"name": "Slab",
        "components": [{"type": "engine.BoxCollider", "fields": {"sharedMaterial": {"asset": "resources/materials/Ice.json"}}}]}]})"));
    auto box = roots.at(0)->GetComponent<BoxCollider>();
    // Comparing references shows that the collider holds the loaded asset itself, not a second
    // material with equal values.
    EXPECT_TRUE(box->sharedMaterial() == ice);
    // Its own material is a copy; the shared asset is left alone.
    box->material()->set_dynamicFriction(0.9f);
    // Asking for material() gave the collider a copy of its own, and sharedMaterial() now answers
    // with that copy. The new friction of 0.9 goes there, while the asset keeps 0.05 for other
    // users.
    EXPECT_FALSE(box->sharedMaterial() == ice);
    EXPECT_FLOAT_EQ(ice->dynamicFriction(), 0.05f);
}

TEST_F(MaterialFileTest, ABadMaterialFileNamesTheFileAndTheField) {
    // One file has a known field with a value that is refused, the other a misspelt field name,
    // which is reported as the file spells it.
    const std::pair<const char*, const char*> cases[] = {{"resources/materials/BadCombine.json", "bounceCombine"},
                                                         {"resources/materials/Typo.json", "dynamicFrictoin"}};
    for (const auto& [file, field] : cases) {
        SCOPED_TRACE(file);
        try {
            Assets::Load(file);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.file(), file);
            EXPECT_EQ(error.field(), field);
        }
    }
}

} // namespace
} // namespace engine::testing
