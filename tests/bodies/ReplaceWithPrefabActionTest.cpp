/*
 * Replaces an actor by a copy of a prefab and checks both halves of the exchange: what the copy
 * takes over during the command, and what happens to the old actor and the object it holds one
 * step later. SetUp builds the moving actor and an ordinary scene object that serves as the
 * prefab. Tests run the command through Replace and reach the copy through Replacement. Where a
 * Step stands between the checks matters, because release and destruction come only with it.
 */
#include <gtest/gtest.h>

#include "bodies/replace/ReplaceWithPrefabAction.h"
#include "core/physics/CollisionIgnore.h"
#include "framework/objects/KeyObjects.h"
#include "tests/actions/AttachmentFixture.h"
#include "tests/audio/LogCapture.h"

namespace skarvel::testing {
namespace {

using engine::Ref;
using engine::Vector3;

class ReplaceTest : public AttachmentTest {
protected:
    void SetUp() override {
        AttachmentTest::SetUp();
        body = actor->gameObject()->AddComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        actor->gameObject()->AddComponent<engine::BoxCollider>();
        actor->transform()->set_position(Vector3(4.0f, 2.0f, 0.0f));
        replacer = actor->gameObject()->AddComponent<ReplaceWithPrefabAction>();
        Make("Keys")->AddComponent<KeyObjects>();
        wreck = Make("Wreck");
        // Far from the actor, so the template touches nothing and a copy left at the template's
        // place would fail the position check.
        wreck->transform()->set_position(Vector3(40.0f, 0.0f, 0.0f));
        wreck->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        wreck->AddComponent<engine::BoxCollider>();
        replacer->Prefab = wreck;
        Step();
        // Set after the step, or the actor would have drifted from (4, 2, 0), which a test
        // compares with the copy's position.
        body->set_velocity(Vector3(3.0f, 1.0f, 0.0f));
    }
    void Replace() { actor->RunCommand(replacer->Name(), {}); }

    Ref<engine::Rigidbody> body;
    Ref<ReplaceWithPrefabAction> replacer;
    Ref<engine::GameObject> wreck;
};

TEST_F(ReplaceTest, TheNewObjectTakesThePlaceVelocityAndRolesInTheSameFrame) {
    const auto self = actor->gameObject();
    KeyObjects::SetPrimary(self);
    KeyObjects::SetFocus(self);
    const Vector3 velocity = body->velocity();
    Replace();
    const auto replacement = replacer->Replacement();
    ASSERT_TRUE(replacement);
    // The copy must be a new object, with the template left as it was.
    EXPECT_NE(replacement, wreck);
    EXPECT_EQ(KeyObjects::GetPrimary(), replacement);
    EXPECT_EQ(KeyObjects::GetFocus(), replacement);
    EXPECT_EQ(replacement->transform()->position(), Vector3(4.0f, 2.0f, 0.0f));
    const auto newBody = replacement->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(newBody->velocity(), velocity);
    // Old and new body share one place until the old one is destroyed, and would push each other
    // apart if they collided.
    EXPECT_TRUE(CollisionIgnore::IsIgnored(body, newBody));
}

TEST_F(ReplaceTest, AHeldObjectIsLetGoAfterOneStepNeverMeetsTheNewObjectAndTheActorGoes) {
    auto crate = MakeCrate("Crate");
    slots->Place(1, crate, slots->Attach(1, crate, false), Vector3::zero());
    ASSERT_TRUE(slots->IsAttached(1));
    // Capturing starts after the crate is attached, so the single warning expected below belongs
    // to the replacement.
    LogCapture log;
    Replace();
    const auto replacement = replacer->Replacement();
    ASSERT_TRUE(replacement);
    // Right after the command the crate is still held and the actor still exists; both change with
    // the next step.
    EXPECT_TRUE(slots->IsAttached(1));
    EXPECT_TRUE(actor);
    Step();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warn);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_TRUE(CollisionIgnore::IsIgnored(replacement, crate));
    EXPECT_FALSE(actor);
}

TEST_F(ReplaceTest, WithoutAPrefabOnlyTheReleaseAndTheDestructionHappen) {
    replacer->Prefab = Ref<engine::GameObject>();
    const auto before = engine::Object::FindObjectsOfType<engine::Rigidbody>().size();
    Replace();
    EXPECT_FALSE(replacer->Replacement());
    Step();
    EXPECT_FALSE(actor);
    // One body fewer accounts for the actor alone, which shows that nothing was created in its
    // place.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Rigidbody>().size(), before - 1);
}

} // namespace
} // namespace skarvel::testing
