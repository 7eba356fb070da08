/*
 * Checks helpers that search, relabel, strip and destroy object trees and convert between local
 * spaces. The fixture builds a tree in which several objects are named x and one branch is
 * inactive, so results depend on search order and on activity. Some component types are registered
 * with reflection, so that stripping can see the marker and the destroy message can find its
 * handler. Destruction is largely deferred, which is why tests look at the objects both before and
 * after stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include "core/objects/ComponentMarkerAttribute.h"
#include "core/objects/GameObjectUtil.h"
#include "core/objects/ObjectNames.h"
#include "core/objects/ObjectUtil.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Registration.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

class Script : public engine::MonoBehaviour {};
class Kept : public engine::MonoBehaviour {};
class KeptToo : public Kept {};  // the marker is inherited
// Writes its object's name to the call log, so a test can see who got the destroy message and in
// which order.
class Listener : public engine::MonoBehaviour {
public:
    void Notified() { engine::testing::CallLog::Record(name()); }
};

} // namespace
} // namespace skarvel

// KeptToo gets no attribute of its own, which leaves inheritance from Kept as the reason it
// survives a strip. Binding Notified to the destroy message's name is what lets a message sent by
// name reach it.
ENGINE_REGISTRATION {
    using namespace skarvel;
    engine::Registration::Class<Kept>("tests.Kept").Base<engine::MonoBehaviour>().Attribute(ComponentMarkerAttribute::kName);
    engine::Registration::Class<KeptToo>("tests.KeptToo").Base<Kept>();
    engine::Registration::Class<Listener>("tests.Listener")
        .Base<engine::MonoBehaviour>()
        .Method(ObjectNames::kDestroyMessage, &Listener::Notified);
}

namespace skarvel {
namespace {

// Each test gets a fresh tree. Sibling order follows the order of the Make calls, and the expected
// search results depend on it.
class GameObjectUtilTest : public engine::testing::EngineTest {
protected:
    // root ─ a ─ a1 (named "x")
    //      │   └ x (inactive) ─ deep "x"
    //      └ x
    void SetUp() override {
        EngineTest::SetUp();
        root = Make("root");
        auto a = Make("a", root);
        Make("x", a);
        auto hidden = Make("x", a);
        Make("x", hidden);
        hidden->SetActive(false);
        Make("x", root);
    }
    // Adds a star to the paths of objects that are inactive in the hierarchy. This tells apart
    // siblings that share a path, such as the two at root/a/x.
    std::vector<std::string> Paths(const std::vector<Ref<Transform>>& found) {
        std::vector<std::string> paths;
        for (const auto& t : found) paths.push_back(GameObjectUtil::GetPath(t) + (t->gameObject()->activeInHierarchy() ? "" : "*"));
        return paths;
    }
    Ref<GameObject> root;
};

TEST_F(GameObjectUtilTest, ChildSearchIsDepthFirstPreOrderAndNeverTheStart) {
    using Paths_ = std::vector<std::string>;
    EXPECT_EQ(Paths(GameObjectUtil::FindChildren(root->transform(), std::string("x"), false)),
              (Paths_{"root/a/x", "root/x"}));
    // The object under the hidden one is active itself but gets a star, as its parent is inactive.
    // A subtree is finished before the next sibling, so root/x comes last.
    EXPECT_EQ(Paths(GameObjectUtil::FindChildren(root->transform(), std::string("x"), true)),
              (Paths_{"root/a/x", "root/a/x*", "root/a/x/x*", "root/x"}));
    engine::Regex pattern("^[ax]$");
    EXPECT_EQ(Paths(GameObjectUtil::FindChildren(root->transform(), &pattern, false)),
              (Paths_{"root/a", "root/a/x", "root/x"}));
    // The start has this name but is not a candidate. An absent name or a null pattern matches
    // nothing; the cast picks the regex overload.
    EXPECT_TRUE(GameObjectUtil::FindChild(root->transform(), std::string("root"), true).IsEmpty());
    EXPECT_TRUE(GameObjectUtil::FindChild(root->transform(), std::nullopt, true).IsEmpty());
    EXPECT_TRUE(GameObjectUtil::FindChild(root->transform(), static_cast<const engine::Regex*>(nullptr), true).IsEmpty());
    auto first = GameObjectUtil::FindChild(root->transform(), std::string("x"), false);
    EXPECT_EQ(GameObjectUtil::GetPath(first), "root/a/x");
    root->SetActive(false);
    EXPECT_TRUE(GameObjectUtil::FindChild(root->transform(), std::string("x"), false).IsEmpty());
    EXPECT_FALSE(GameObjectUtil::FindChild(root->transform(), std::string("x"), true).IsEmpty());
}

TEST_F(GameObjectUtilTest, PathsAncestorsAndChildren) {
    // Index 2 is the third match in pre-order: the object inside the hidden x, three levels below
    // the root.
    auto deep = GameObjectUtil::FindChildren(root->transform(), std::string("x"), true)[2];
    EXPECT_EQ(GameObjectUtil::GetPath(root->transform()), "root");
    EXPECT_EQ(Paths(GameObjectUtil::GetAncestors(deep, false)), (std::vector<std::string>{"root", "root/a", "root/a/x*"}));
    EXPECT_TRUE(GameObjectUtil::GetAncestors(root->transform(), false).empty());
    EXPECT_EQ(GameObjectUtil::GetAncestors(root->transform(), true).size(), 1u);
    EXPECT_EQ(GameObjectUtil::GetChildArray(root->transform()).size(), 2u);
    EXPECT_EQ(GameObjectUtil::GetFirstChild(root->transform())->name(), "a");
    EXPECT_TRUE(GameObjectUtil::GetFirstChild(deep).IsEmpty());
    GameObjectUtil::SetChildrenActive(root, false);
    EXPECT_FALSE(GameObjectUtil::GetFirstChild(root->transform())->gameObject()->activeSelf());
    // The search has to include inactive objects because the parent, a, has just been switched
    // off; x keeps its own active flag.
    EXPECT_TRUE(GameObjectUtil::FindChild(root->transform(), std::string("x"), true)->gameObject()->activeSelf())
        << "grandchildren are not touched";
}

TEST_F(GameObjectUtilTest, DestroyChildrenRemovesEveryChildAtTheEndOfTheFrame) {
    GameObjectUtil::DestroyChildren(root);
    EXPECT_EQ(root->transform()->childCount(), 2) << "deferred";
    Step();
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_TRUE(root);
    GameObjectUtil::DestroyChildren({});
}

TEST_F(GameObjectUtilTest, LayersAndCollisionMasks) {
    EXPECT_EQ(GameObjectUtil::GetCollisionMask(5), -1);
    engine::Physics::IgnoreLayerCollision(5, 9);
    // The mask starts as -1, with every bit set; ignoring the pair clears bit 9 for layer 5 and
    // bit 5 for layer 9.
    EXPECT_EQ(GameObjectUtil::GetCollisionMask(5), ~(1 << 9));
    EXPECT_EQ(GameObjectUtil::GetCollisionMask(9), ~(1 << 5));

    auto all = GameObjectUtil::FindChildren(root->transform(), std::string("x"), true);
    all[0]->gameObject()->set_layer(5);
    all[2]->gameObject()->set_layer(5);  // deep under an object on layer 0
    // The last argument limits the change to objects on layer 5. The walk still goes below objects
    // on other layers, so the deep x changes to 7 while its parent stays on 0.
    GameObjectUtil::SetLayerRecursively(root, 7, 5);
    EXPECT_EQ(all[0]->gameObject()->layer(), 7);
    EXPECT_EQ(all[1]->gameObject()->layer(), 0);
    EXPECT_EQ(all[2]->gameObject()->layer(), 7);
    EXPECT_EQ(root->layer(), 0);
    GameObjectUtil::SetLayerRecursively(root, 3);
    EXPECT_EQ(GameObjectUtil::GetCollisionMask(all[1]->gameObject()), -1);
    EXPECT_EQ(all[1]->gameObject()->layer(), 3);
}

TEST_F(GameObjectUtilTest, StripComponentsDestroysJointsAtOnceTheRestAtFrameEndAndNeverTheTransform) {
    auto child = GameObjectUtil::GetFirstChild(root->transform())->gameObject();
    auto script = child->AddComponent<Script>();
    auto kept = child->AddComponent<Kept>();
    auto keptToo = child->AddComponent<KeptToo>();
    auto hinge = root->AddComponent<engine::HingeJoint>();
    GameObjectUtil::StripComponents(root);
    // Nothing has been stepped yet: the joint is gone already, while the script lives on until the
    // frame ends.
    EXPECT_FALSE(hinge);
    EXPECT_TRUE(script);
    Step();
    EXPECT_FALSE(script);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptToo);

    auto other = Make("other");
    auto a = other->AddComponent<Kept>();
    GameObjectUtil::StripComponents(other, nullptr);  // no filter: everything but the transform
    Step();
    EXPECT_FALSE(a);
    EXPECT_TRUE(other->transform());
    EXPECT_TRUE(Errors().empty()) << "the transform is never even tried";
    EXPECT_FALSE(GameObjectUtil::IsStrippable(other->transform()));
}

TEST_F(GameObjectUtilTest, TheDefaultStripLeavesAVisualCopy) {
    auto object = Make("copy");
    auto filter = object->AddComponent<engine::MeshFilter>();
    auto renderer = object->AddComponent<engine::MeshRenderer>();
    auto collider = object->AddComponent<engine::BoxCollider>();
    auto body = object->AddComponent<engine::Rigidbody>();
    auto joint = object->AddComponent<engine::FixedJoint>();
    auto panel = Make("panel", object);
    auto rect = panel->AddComponent<engine::RectTransform>();
    auto canvas = panel->AddComponent<engine::Canvas>();
    auto group = panel->AddComponent<engine::CanvasGroup>();
    // The joint is destroyed at once and the body at the end of the frame, so the body is no
    // longer in use by a joint when it goes and no error is logged.
    GameObjectUtil::StripComponents(object);
    Step();
    for (const Ref<engine::Component>& kept : std::vector<Ref<engine::Component>>{filter, renderer, rect, canvas, group})
        EXPECT_TRUE(kept) << "kept";
    EXPECT_FALSE(collider);
    EXPECT_FALSE(body) << "after its joint";
    EXPECT_FALSE(joint);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameObjectUtilTest, DestroyWithMessageTellsTheTreeThenDestroysAtFrameEnd) {
    root->AddComponent<Listener>();
    GameObjectUtil::GetFirstChild(root->transform())->gameObject()->AddComponent<Listener>();
    GameObjectUtil::DestroyWithMessage(root);
    // The parent hears the message before its child, and objects without a listener are passed
    // over without an error.
    EXPECT_EQ(engine::testing::CallLog::Take(), (std::vector<std::string>{"root", "a"}));
    EXPECT_TRUE(root);
    Step();
    EXPECT_FALSE(root);
    auto quiet = Make("quiet");
    // With a delay, one step leaves the object alive, and half a second more removes it.
    GameObjectUtil::DestroyWithMessage(quiet, 0.5f);
    Step();
    EXPECT_TRUE(quiet);
    StepSeconds(0.5);
    EXPECT_FALSE(quiet);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameObjectUtilTest, EnabledStateIndexAndSpaceHelpers) {
    auto child = GameObjectUtil::GetFirstChild(root->transform())->gameObject();
    auto script = child->AddComponent<Script>();
    EXPECT_TRUE(GameObjectUtil::IsEffectivelyEnabled(script));
    // A transform has no enabled flag, so the activity of its object decides. Scripts, colliders
    // and renderers count their own flag as well, and an empty reference counts as disabled.
    EXPECT_TRUE(GameObjectUtil::IsEffectivelyEnabled(child->transform()));
    script->set_enabled(false);
    EXPECT_FALSE(GameObjectUtil::IsEffectivelyEnabled(script));
    EXPECT_FALSE(GameObjectUtil::IsEffectivelyEnabled(Ref<engine::Component>()));
    auto collider = child->AddComponent<engine::SphereCollider>();
    auto renderer = child->AddComponent<engine::MeshRenderer>();
    auto filter = child->AddComponent<engine::MeshFilter>();
    collider->set_enabled(false);
    EXPECT_FALSE(GameObjectUtil::IsEffectivelyEnabled(collider));
    EXPECT_TRUE(GameObjectUtil::IsEffectivelyEnabled(renderer));
    renderer->set_enabled(false);
    EXPECT_FALSE(GameObjectUtil::IsEffectivelyEnabled(renderer));
    EXPECT_TRUE(GameObjectUtil::IsEffectivelyEnabled(filter)) << "no enabled flag";
    child->SetActive(false);
    EXPECT_FALSE(GameObjectUtil::IsEffectivelyEnabled(filter));
    child->SetActive(true);
    EXPECT_EQ(GameObjectUtil::GetComponentIndex(script), 1);
    EXPECT_EQ(GameObjectUtil::GetComponentIndex(child->transform()), 0);
    EXPECT_EQ(ObjectUtil::GetInstanceIdString(script), std::to_string(script->GetInstanceID()));

    root->transform()->set_localScale({2, 3, 4});
    root->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    mathtest::ExpectNear(GameObjectUtil::GetWorldScale(child->transform()), {2, 3, 4}, 1e-4f);
    auto other = Make("other")->transform();
    other->set_position({5, 0, 0});
    // The first transform is the target and the second the source. The root scales x = 1 to 2 and
    // turns it to z = -2; seen from the target at x = 5 that is (-5, 0, -2).
    const Vector3 local = GameObjectUtil::TransformPointTo(other, root->transform(), {1, 0, 0});
    mathtest::ExpectNear(local, {-5, 0, -2}, 1e-4f);
    // Directions are turned but neither scaled nor moved, so the length stays 1.
    mathtest::ExpectNear(GameObjectUtil::TransformDirectionTo(other, root->transform(), {1, 0, 0}), {0, 0, -1}, 1e-5f);
    Vector3 direction(1, 0, 0);
    mathtest::ExpectNear(GameObjectUtil::TransformDirectionTo(other, root->transform(), direction), {0, 0, -1}, 1e-5f);
    EXPECT_EQ(direction, Vector3(1, 0, 0)) << "the by-reference entry point leaves its argument";
}

} // namespace
} // namespace skarvel
