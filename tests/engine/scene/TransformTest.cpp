/*
 * Builds small hierarchies, changes a parent, a link or a rectangle, and checks the poses read
 * back from the objects below. The expected numbers are worked out by hand and compared within a
 * tolerance, since rotations and divisions leave rounding errors. Several tests read a value first
 * so that it is cached, then change something above it, because a stale cache would otherwise go
 * unnoticed.
 */
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

// Both sides are widened to Vector3 the same way, so the shared three-component check can be
// reused.
void ExpectNear2(const Vector2& actual, const Vector2& expected, float tolerance) {
    mathtest::ExpectNear(Vector3(actual), Vector3(expected), tolerance);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldPoseFollowsTheParentAndItsCacheNoticesChangesAbove) {
    auto parent = Make("parent")->transform();
    auto child = Make("child", parent->gameObject())->transform();
    parent->set_position({10, 0, 0});
    parent->set_rotation(Quaternion::Euler(0, 90, 0));
    parent->set_localScale({2, 2, 2});
    child->set_localPosition({1, 0, 0});
    // Scale is applied first, then rotation, then translation: (1,0,0) doubles to (2,0,0), a 90
    // degree turn about y takes +x to -z giving (0,0,-2), and adding (10,0,0) gives (10,0,-2).
    mathtest::ExpectNear(child->position(), Vector3(10, 0, -2), 1e-5f);
    mathtest::ExpectNear(child->forward(), Vector3(1, 0, 0), 1e-5f);
    mathtest::ExpectNear(child->lossyScale(), Vector3(2, 2, 2), 1e-5f);
    (void)child->position();  // cached now
    // The child itself is not touched here, so its cached position has to be invalidated by the
    // change to its parent.
    parent->set_position({0, 5, 0});
    mathtest::ExpectNear(child->position(), Vector3(0, 5, -2), 1e-5f);

    // Setting the world position solves for the local one: the offset from the parent is (3,0,0),
    // the inverse turn makes it (0,0,3), and dividing by the scale of 2 leaves 1.5.
    child->set_position({3, 5, 0});
    mathtest::ExpectNear(child->localPosition(), Vector3(0, 0, 1.5f), 1e-5f);
    mathtest::ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), Vector3(1, 2, 3), 1e-4f);
    // A direction is rotated but keeps its length, while a vector is also scaled, hence 1 here and
    // 2 on the next line.
    mathtest::ExpectNear(parent->TransformDirection({0, 0, 1}), Vector3(1, 0, 0), 1e-5f);
    mathtest::ExpectNear(parent->TransformVector({0, 0, 1}), Vector3(2, 0, 0), 1e-5f);
    mathtest::ExpectNear(parent->InverseTransformVector({2, 0, 0}), Vector3(0, 0, 1), 1e-5f);
    const Matrix4x4 roundTrip = parent->localToWorldMatrix() * parent->worldToLocalMatrix();
    EXPECT_TRUE(roundTrip.isIdentity());
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    auto parent = Make("parent")->transform();
    parent->set_position({10, 0, 0});
    parent->set_localScale({2, 1, 1});
    auto kept = Make("kept")->transform();
    auto local = Make("local")->transform();
    for (auto& t : {kept, local}) t->set_position({1, 2, 3});
    // By default the world pose is kept and the local one recomputed: (1 - 10) / 2 = -4.5 in x.
    // Passing false keeps the local pose instead, so x becomes 10 + 1 * 2 = 12 in the world.
    kept->SetParent(parent);
    local->SetParent(parent, false);
    mathtest::ExpectNear(kept->position(), Vector3(1, 2, 3), 1e-5f);
    mathtest::ExpectNear(kept->localPosition(), Vector3(-4.5f, 2, 3), 1e-5f);
    mathtest::ExpectNear(kept->lossyScale(), Vector3(1, 1, 1), 1e-5f);
    mathtest::ExpectNear(local->localPosition(), Vector3(1, 2, 3), 1e-5f);
    mathtest::ExpectNear(local->position(), Vector3(12, 2, 3), 1e-5f);

    local->SetParent(nullptr);
    EXPECT_TRUE(local->parent().IsEmpty());
    mathtest::ExpectNear(local->position(), Vector3(12, 2, 3), 1e-5f);
    // An object without a parent still belongs to a scene as one of its roots.
    EXPECT_EQ(local->gameObject()->scene(), parent->gameObject()->scene());
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByNameOrPath) {
    auto root = Make("root");
    auto a = Make("a", root);
    auto b = Make("b", root);
    auto deep = Make("deep", b);
    deep->SetActive(false);
    auto t = root->transform();
    ASSERT_EQ(t->childCount(), 2);
    EXPECT_TRUE(t->GetChild(0) == a->transform());
    EXPECT_THROW((void)t->GetChild(2), ArgumentOutOfRangeError);
    EXPECT_TRUE(t->Find("b/deep") == deep->transform()) << "inactive children are found too";
    EXPECT_TRUE(t->Find("deep").IsEmpty()) << "only direct children by plain name";
    // Moving b to the front pushes a from index 0 to index 1.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_TRUE(deep->transform()->IsChildOf(t));
    EXPECT_TRUE(deep->transform()->root() == t);

    // Turns the hierarchy over: deep becomes a root and the old root goes below it. That makes a a
    // descendant of deep, so the next SetParent on deep would close a loop. It has to leave the
    // parent empty and log one error.
    deep->transform()->SetParent(nullptr);
    t->SetParent(deep->transform());
    EXPECT_TRUE(t->parent() == deep->transform());
    deep->transform()->SetParent(a->transform());  // a descendant: refused
    EXPECT_TRUE(deep->transform()->parent().IsEmpty());
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto hidden = Make("hidden");
    hidden->SetActive(false);
    auto object = Make("object");
    // Activity in the hierarchy depends on the ancestors as well as the object's own flag. The
    // flag is unchanged by the move, so detaching makes the object active again.
    object->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(object->activeInHierarchy());
    object->transform()->SetParent(nullptr);
    EXPECT_TRUE(object->activeInHierarchy());
}

TEST_F(TransformTest, RotateTranslateAndLookAt) {
    auto t = Make("t")->transform();
    t->Rotate(0, 90, 0);
    t->Translate(0, 0, 1);  // along its own forward, now +x
    mathtest::ExpectNear(t->position(), Vector3(1, 0, 0), 1e-5f);
    t->Translate(Vector3(0, 0, 1), Space::World);
    mathtest::ExpectNear(t->position(), Vector3(1, 0, 1), 1e-5f);
    t->Rotate(Vector3::up(), -90, Space::World);
    mathtest::ExpectNear(t->forward(), Vector3(0, 0, 1), 1e-5f);
    // The target is straight above (1,0,1), so the view direction is parallel to the usual up
    // vector. The forward axis must still come out exact in this degenerate case.
    t->LookAt(Vector3(1, 5, 1));
    mathtest::ExpectNear(t->forward(), Vector3(0, 1, 0), 1e-5f);
    t->set_eulerAngles({0, 180, 0});
    mathtest::ExpectNear(t->right(), Vector3(-1, 0, 0), 1e-5f);
}

TEST_F(TransformTest, RectTransformGeometry) {
    auto canvas = Make("canvas");
    auto panel = canvas->AddComponent<RectTransform>();
    ASSERT_TRUE(panel);
    // The new component takes the place of the plain transform, so the object's transform and the
    // panel are one and the same.
    EXPECT_TRUE(canvas->transform() == panel);
    panel->set_sizeDelta({200, 100});
    auto item = Make("item", canvas)->AddComponent<RectTransform>();
    item->set_anchorMin({0, 0});
    item->set_anchorMax({1, 1});
    // With anchors stretched to the parent's corners, the size delta is added to the parent's
    // size: 200 - 20 = 180 and 100 - 20 = 80.
    item->set_sizeDelta({-20, -20});
    item->set_anchoredPosition({5, 0});
    EXPECT_FLOAT_EQ(item->rect().width(), 180.0f);
    EXPECT_FLOAT_EQ(item->rect().height(), 80.0f);
    // Half of the size delta goes to each side of the anchored position: 5 + 10 = 15 and 5 - 10 =
    // -5 in x, 10 and -10 in y.
    ExpectNear2(item->offsetMin(), Vector2(15, 10), 1e-5f);
    ExpectNear2(item->offsetMax(), Vector2(-5, -10), 1e-5f);
    // Moving the upper corner leaves the lower one in place, so the size delta becomes 0 - 15 =
    // -15 and 0 - 10 = -10.
    item->set_offsetMax({0, 0});
    ExpectNear2(item->offsetMin(), Vector2(15, 10), 1e-5f);
    ExpectNear2(item->sizeDelta(), Vector2(-15, -10), 1e-5f);
    std::array<Vector3, 4> corners;
    // The panel now spans 900 to 1100 in x and -50 to 50 in y. Corner 0 is its lower left plus the
    // item's (15,10), corner 2 its upper right. The tolerance is looser because neighbouring
    // floats near 1000 are about 0.00006 apart.
    panel->transform()->set_position({1000, 0, 0});
    item->GetWorldCorners(corners);
    mathtest::ExpectNear(corners[0], Vector3(1000 - 100 + 15, -50 + 10, 0), 1e-3f);
    mathtest::ExpectNear(corners[2], Vector3(1000 + 100, 50, 0), 1e-3f);
    EXPECT_TRUE(canvas->AddComponent<RectTransform>().IsEmpty()) << "one transform per object";
}

TEST_F(TransformTest, ChildrenFollowATransformThatReplacedTheirParents) {
    auto parent = Make("parent");
    auto child = Make("child", parent)->transform();
    child->set_localPosition({1, 0, 0});
    mathtest::ExpectNear(child->position(), Vector3(1, 0, 0), 1e-5f);  // cached now
    // Replaces the parent's transform while the child already has a cached pose. The child must
    // follow the new one: 5 + 1 = 6.
    auto rect = parent->AddComponent<RectTransform>();
    ASSERT_TRUE(rect);
    rect->set_localPosition({5, 0, 0});
    mathtest::ExpectNear(child->position(), Vector3(6, 0, 0), 1e-5f);
}

} // namespace
} // namespace engine::testing
