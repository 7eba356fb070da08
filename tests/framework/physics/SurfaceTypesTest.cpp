/*
 * Checks how an object is mapped to a surface id and name, and how ids, names and variants convert
 * into each other. A surface set on the physics object comes before the tags for the id, but the
 * tags come first for the name. Unknown names and ids give -1.
 */
#include <gtest/gtest.h>

#include "framework/physics/SurfaceTypes.h"
#include "framework/tags/Tags.h"
#include "tests/framework/physics/PhysicsObjectFixture.h"

namespace skarvel::testing {
namespace {

using engine::GameObject;
using engine::Ref;

class SurfaceTypesTest : public PhysicsObjectFixture {
protected:
    Ref<GameObject> Tagged(const std::string& name, std::vector<std::string> tags) {
        auto object = Make(name);
        // An empty list adds no tag component, so the object is truly untagged and gets the
        // fallback id 250.
        if (!tags.empty()) object->AddComponent<TagListSource>()->Tags = std::move(tags);
        return object;
    }
};

TEST_F(SurfaceTypesTest, IdsComeFromTheComponentThenTheTagsInTableOrder) {
    auto metal = Make("Plate");
    auto physics = metal->AddComponent<PhysicsObject>();
    // The tag alone would give 451, as the bare plate below shows, so 400 proves that the
    // component wins.
    physics->Surface = 400;
    physics->SetTag(Tags::MetalGround);
    EXPECT_EQ(SurfaceTypes::GetSurfaceId(metal), 400);
    EXPECT_EQ(SurfaceTypes::GetSurface(metal), std::string(Tags::MetalGround)) << "the name prefers the tags";

    EXPECT_EQ(SurfaceTypes::GetSurfaceId(Tagged("Bare plate", {Tags::MetalGround})), 451);
    EXPECT_EQ(SurfaceTypes::GetSurfaceId(Tagged("Untagged", {})), 250);
    EXPECT_EQ(SurfaceTypes::GetSurfaceId(Tagged("Item", {Tags::Item})), 200);
    EXPECT_EQ(SurfaceTypes::GetSurfaceId(Tagged("Beach", {SurfaceTypes::kSandGround, Tags::GrassGround})), 100);

    // A child collider counts as its body's object.
    auto body = Make("Body");
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<PhysicsObject>()->Surface = 500;
    // The arm has neither tags nor a physics object, so 500 can only come from the parent that
    // holds the rigidbody.
    auto arm = Make("Arm", body);
    arm->AddComponent<engine::BoxCollider>();
    EXPECT_EQ(SurfaceTypes::GetSurfaceId(arm), 500);
}

TEST_F(SurfaceTypesTest, NamesVariantsAndSuffixes) {
    EXPECT_EQ(SurfaceTypes::GetIndexById(451), 400);
    // -1 does not mean that an id is undefined: 200 is in use, as the id of Item.
    EXPECT_EQ(SurfaceTypes::GetIndexById(400), -1);
    EXPECT_EQ(SurfaceTypes::GetIndexById(200), -1);
    // The suffix is cut only when its case matches, and cutting all of the name leaves an empty
    // string. The lookup by name below ignores case.
    EXPECT_EQ(SurfaceTypes::StripVariantSuffix(Tags::Ground), "");
    EXPECT_EQ(SurfaceTypes::StripVariantSuffix(Tags::WoodGround), "Wood");
    EXPECT_EQ(SurfaceTypes::StripVariantSuffix("ground"), "ground") << "case-sensitive";
    EXPECT_EQ(SurfaceTypes::GetIdByName("woodground"), 450);
    EXPECT_EQ(SurfaceTypes::GetIdByName(SurfaceTypes::kHard), 200);
    // Checked before the unknown name, so the single error afterwards is known to come from it.
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(SurfaceTypes::GetIdByName("Lava"), -1);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SurfaceTypesTest, AnUndefinedSurfaceIsDroppedAtStart) {
    auto prop = Prop("Crate");
    // The assignment takes any number; the value is checked only when the object starts.
    prop->Surface = 123;
    Step();
    EXPECT_EQ(prop->Surface, -1);
}

} // namespace
} // namespace skarvel::testing
