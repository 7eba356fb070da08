/*
 * Checks which physic material a collider wears as named requests come and go. The module keeps
 * the requests in a list whose newest live entry decides the current id, and a table turns that id
 * into a material. The fixture puts id 0 in the scene's table and 1 to 3 in the actor's own set,
 * so the material worn shows which of them was used. The list also holds a base request with id 0,
 * which the expected sizes include.
 */
#include <gtest/gtest.h>

#include "actors/components/SceneSingleton.h"
#include "bodies/BodyTexts.h"
#include "bodies/materials/PhysicMaterialModule.h"
#include "engine/physics/BoxCollider.h"
#include "tests/audio/LogCapture.h"
#include "tests/bodies/BodyFixture.h"

namespace skarvel::testing {
namespace {

class PhysicMaterialModuleTest : public BodyTest {
protected:
    void SetUp() override {
        BodyTest::SetUp();
        for (int32_t id = 0; id < 4; ++id) materials_.push_back(engine::PhysicMaterial::Create("m" + std::to_string(id)));
        auto scene = Make("Scene")->AddComponent<SceneSingleton>();
        scene->Materials.push_back({0, materials_[0]});
        actor_ = MakeActor();
        collider_ = actor_->gameObject()->AddComponent<engine::BoxCollider>();
        auto set = actor_->gameObject()->AddComponent<PhysicMaterialSet>();
        for (int32_t id = 1; id < 4; ++id) set->Materials.push_back({id, materials_[static_cast<size_t>(id)]});
        Step();
    }
    engine::Ref<engine::PhysicMaterial> Worn() const { return collider_->sharedMaterial(); }

    std::vector<engine::Ref<engine::PhysicMaterial>> materials_;
    engine::Ref<ActorRoot> actor_;
    engine::Ref<engine::BoxCollider> collider_;
};

TEST_F(PhysicMaterialModuleTest, TheFirstApplyResolvesThroughTheSceneTableLaterOnesThroughTheActorsSet) {
    auto module = actor_->GetModule<PhysicMaterialModule>();
    EXPECT_EQ(module->CurrentId, 0);
    EXPECT_EQ(Worn(), materials_[0]);
    ASSERT_TRUE(module->MaterialSet);
    module->Push("air", 1, -1.0f);
    EXPECT_EQ(Worn(), materials_[1]);
}

TEST_F(PhysicMaterialModuleTest, TheNewestLiveRequestWinsAndTimedOnesExpire) {
    struct Case {
        double wait;
        int32_t expected;
    };
    for (const Case c : {Case{0.5, 2}, Case{1.5, 0}}) {
        auto module = actor_->GetModule<PhysicMaterialModule>();
        module->Push("A", 2, 1.0f);
        // A negative duration means no expiry, so B stays on top through both waits.
        module->Push("B", 3, -1.0f);
        EXPECT_EQ(module->CurrentId, 3);
        // A lasts 1 s. After 0.5 s it is still live and takes over when B goes; after 1.5 s it has
        // run out and the base id 0 returns.
        StepSeconds(c.wait);
        // Under the live top an expired request waits until it reaches the top.
        EXPECT_EQ(module->Requests.size(), 3u);
        module->Remove("B");
        EXPECT_EQ(module->CurrentId, c.expected) << c.wait;
        EXPECT_EQ(Worn(), materials_[static_cast<size_t>(c.expected)]);
        // Leaves the base request alone in the list, which the count of 3 in the next round relies
        // on.
        module->Remove("A");
    }
}

TEST_F(PhysicMaterialModuleTest, ATimedTopExpiresAtTheNextLateUpdate) {
    auto module = actor_->GetModule<PhysicMaterialModule>();
    module->Push("A", 2, 0.5f);
    // 0.4 s is short of the 0.5 s duration and the next 0.2 s goes past it. The request then
    // leaves the list without a Remove.
    StepSeconds(0.4);
    EXPECT_EQ(module->CurrentId, 2);
    StepSeconds(0.2);
    EXPECT_EQ(module->CurrentId, 0);
    EXPECT_EQ(module->Requests.size(), 1u);
}

TEST_F(PhysicMaterialModuleTest, ARepushKeepsItsIdAndOnlyAPositiveDurationRenewsIt) {
    auto module = actor_->GetModule<PhysicMaterialModule>();
    module->Push("A", 2, 1.0f);
    const float expiry = module->Requests.back().Expiry;
    // Pushing a name that is already listed never replaces its id, so 2 stays although 3 is asked
    // for. Zero and negative durations leave the expiry alone as well; the 5 s push moves the
    // expiry and nothing else.
    module->Push("A", 3, 0.0f);
    module->Push("A", 3, -1.0f);
    EXPECT_EQ(module->Requests.back().Expiry, expiry);
    EXPECT_EQ(module->Requests.back().Id, 2);
    module->Push("A", 3, 5.0f);
    EXPECT_EQ(module->Requests.back().Id, 2);
    EXPECT_GT(module->Requests.back().Expiry, expiry);
    EXPECT_EQ(module->CurrentId, 2);
    EXPECT_EQ(module->Requests.size(), 2u);
}

TEST_F(PhysicMaterialModuleTest, UnknownIdsAndAMissingColliderWarnAndChangeOnlyTheCurrentId) {
    auto module = actor_->GetModule<PhysicMaterialModule>();
    LogCapture log;
    // No table has id 9: it still becomes the current id, while the collider keeps the material it
    // wore.
    module->Push("odd", 9, -1.0f);
    EXPECT_EQ(module->CurrentId, 9);
    EXPECT_EQ(Worn(), materials_[0]);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Message, std::string(BodyTexts::MaterialMissingPrefix) + "9");
    // Refreshing with the same unknown id must not repeat the warning.
    module->Refresh();
    EXPECT_EQ(log.Entries().size(), 1u);

    // A found material and no collider: one warning, nothing worn.
    engine::Object::DestroyImmediate(collider_);
    module->Push("air", 1, -1.0f);
    EXPECT_EQ(module->CurrentId, 1);
    EXPECT_EQ(log.Entries().size(), 2u);
}

} // namespace
} // namespace skarvel::testing
