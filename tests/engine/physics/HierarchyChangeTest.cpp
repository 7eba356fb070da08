#include <gtest/gtest.h>

#include "tests/engine/physics/ContactRecorder.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace engine::testing {
namespace {

// Layer changes, re-parenting and child colliders moving after the colliders entered the world.
class HierarchyChangeTest : public PhysicsTest {
protected:
    /// A body with a unit box on its own object and, when below is set, a second unit box on a child.
    Ref<Rigidbody> Walker(const std::string& name, const Vector3& position, Ref<BoxCollider>* below = nullptr) {
        auto body = Crate(name, position);
        if (below) {
            auto foot = Make(name + " Foot", body->gameObject());
            foot->transform()->set_localPosition({0.0f, -1.0f, 0.0f});
            *below = foot->AddComponent<BoxCollider>();
        }
        return body;
    }
};

TEST_F(HierarchyChangeTest, ALayerChangeIsFilteredFromTheNextStep) {
    Physics::IgnoreLayerCollision(0, 8);
    Ground();
    auto ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    auto recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    Ref<BoxCollider> foot;
    auto walker = Walker("Walker", {5.0f, 1.5f, 0.0f}, &foot);
    Step(20);
    ASSERT_NEAR(ball->position().y, 0.5f, 0.02f);
    ASSERT_NEAR(walker->position().y, 1.5f, 0.02f);

    // A whole body, and one part of a body made of several colliders.
    ball->gameObject()->set_layer(8);
    foot->gameObject()->set_layer(8);
    Step(40);
    EXPECT_LT(ball->position().y, -1.0f);
    EXPECT_EQ(recorder->Count("CollisionExit"), 1);
    EXPECT_NEAR(walker->position().y, 0.5f, 0.02f) << "the body rests on its other part";

    // A change queued for a collider that leaves the world before the step is dropped with it.
    walker->gameObject()->set_layer(8);
    Object::DestroyImmediate(walker->gameObject());
    Step();
}

TEST_F(HierarchyChangeTest, ATriggerChangingLayerExitsAndEntersAgain) {
    Physics::IgnoreLayerCollision(0, 8);
    auto volume = Make("Volume");
    auto trigger = volume->AddComponent<BoxCollider>();
    trigger->set_size({2.0f, 2.0f, 2.0f});
    trigger->set_isTrigger(true);
    auto ball = Ball("Ball", Vector3::zero(), 0.25f);
    ball->set_useGravity(false);
    auto recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    Step(3);
    ASSERT_EQ(recorder->Count("TriggerEnter"), 1);

    volume->set_layer(8);
    Step(3);
    EXPECT_EQ(recorder->Count("TriggerExit"), 1);
    const int stays = recorder->Count("TriggerStay");
    Step(3);
    EXPECT_EQ(recorder->Count("TriggerStay"), stays) << "no Stay while the layers ignore each other";

    volume->set_layer(0);
    Step(3);
    EXPECT_EQ(recorder->Count("TriggerEnter"), 2);
}

TEST_F(HierarchyChangeTest, AColliderReparentedUnderOrAwayFromABodyFollows) {
    Ground();
    auto walker = Walker("Walker", {0.0f, 3.0f, 0.0f});
    walker->set_useGravity(false);
    auto part = Make("Part");
    part->transform()->set_position({0.0f, 2.0f, 0.0f});
    auto box = part->AddComponent<BoxCollider>();
    Step();
    ASSERT_TRUE(box->attachedRigidbody() == nullptr);

    part->transform()->SetParent(walker->transform());
    Step();
    EXPECT_TRUE(box->attachedRigidbody() == walker);
    // Two equal boxes: the centre of mass lies half way between them.
    EXPECT_NEAR(walker->centerOfMass().y, -0.5f, 1e-4f);
    walker->set_useGravity(true);
    Step(60);
    EXPECT_NEAR(part->transform()->position().y, 0.5f, 0.02f) << "the part carries the body on the ground";
    EXPECT_NEAR(walker->position().y, 1.5f, 0.02f);

    // Taken away again, the part stays behind as a static collider and the body, moved off it, drops.
    part->transform()->SetParent({});
    walker->transform()->set_position({3.0f, 1.5f, 0.0f});
    Step(60);
    EXPECT_TRUE(box->attachedRigidbody() == nullptr);
    EXPECT_NEAR(walker->centerOfMass().y, 0.0f, 1e-4f);
    EXPECT_NEAR(walker->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(part->transform()->position().y, 0.5f, 0.02f);

    // Handed from one body to another.
    auto other = Walker("Other", {6.0f, 0.5f, 0.0f});
    part->transform()->SetParent(walker->transform());
    Step();
    part->transform()->SetParent(other->transform());
    Step();
    EXPECT_TRUE(box->attachedRigidbody() == other);
    EXPECT_NEAR(walker->centerOfMass().y, 0.0f, 1e-4f);
}

TEST_F(HierarchyChangeTest, ABodyReparentedUnderAnotherBodyFallsWithIt) {
    // Made first, the inner body would be written back before its new parent and dragged along.
    auto inner = Ball("Inner", {2.0f, 10.0f, 0.0f});
    auto outer = Ball("Outer", {0.0f, 10.0f, 0.0f});
    Step(5);
    inner->transform()->SetParent(outer->transform());
    Step(20);
    EXPECT_NEAR(inner->position().y, outer->position().y, 1e-3f);
    EXPECT_NEAR(inner->velocity().y, outer->velocity().y, 1e-3f);
}

TEST_F(HierarchyChangeTest, AKinematicBodyCarriedByAFallingBodyIsFoundWhereItWasCarried) {
    auto carrier = Ball("Carrier", {0.0f, 10.0f, 0.0f});
    auto rider = Crate("Rider", {5.0f, 10.0f, 0.0f});
    rider->set_isKinematic(true);
    rider->transform()->SetParent(carrier->transform());
    Step(50);
    const Vector3 at = rider->transform()->position();
    ASSERT_LT(at.y, 8.0f) << "carried down by its parent";
    const auto found = Physics::OverlapSphere(at, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "Rider");
}

TEST_F(HierarchyChangeTest, AChildColliderMovedRelativeToItsBodyMovesItsShape) {
    Ground();
    Ref<BoxCollider> foot;
    auto walker = Walker("Walker", {0.0f, 1.5f, 0.0f}, &foot);
    Step(20);
    ASSERT_NEAR(walker->position().y, 1.5f, 0.02f);
    ASSERT_NEAR(walker->centerOfMass().y, -0.5f, 1e-4f);

    // Drawn up beside the body: both boxes rest on the ground.
    foot->transform()->set_localPosition({1.0f, 0.0f, 0.0f});
    Step(60);
    EXPECT_NEAR(walker->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(walker->centerOfMass().x, 0.5f, 1e-3f);
    EXPECT_NEAR(walker->centerOfMass().y, 0.0f, 1e-3f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({1.0f, 5.0f, 0.0f}, Vector3::down(), hit));
    EXPECT_TRUE(hit.collider() == foot);
    EXPECT_NEAR(hit.point().y, 1.0f, 0.05f);
}

} // namespace
} // namespace engine::testing
