/*
 * Exercises the rules of scene objects through their public calls: looking up components by class,
 * interface or runtime type, finding objects by name or path, limits on layers and transforms, and
 * what survives a scene change. A test builds a small hierarchy with Make, changes it and checks
 * the result, running Step where a deferred effect has to be given its chance. Refused operations
 * show up either as a thrown ArgumentError or as an entry in the error list.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/lang/Type.h"
#include "engine/math/Vector3.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingScript.h"

namespace engine::testing {
namespace {

struct IMarker {
    virtual ~IMarker() = default;
};
class Marked : public MonoBehaviour, public IMarker {};
class Other : public MonoBehaviour {};

using Calls = std::vector<std::string>;

class GameObjectTest : public EngineTest {};

TEST_F(GameObjectTest, ComponentQueriesByClassAndInterface) {
    auto root = Make("root");
    auto first = root->AddComponent<Marked>();
    auto second = root->AddComponent<Marked>();
    // Disabling a component does not hide it from queries; what hides it, further down, is an
    // inactive object.
    second->set_enabled(false);
    auto child = Make("child", root);
    auto onChild = child->AddComponent<Marked>();
    auto hidden = Make("hidden", root);
    auto onHidden = hidden->AddComponent<Marked>();
    hidden->SetActive(false);

    EXPECT_TRUE(root->GetComponent<IMarker>() == first);
    EXPECT_EQ(root->GetComponents<Marked>().size(), 2u);
    EXPECT_EQ(root->GetComponents().size(), 3u) << "the transform comes first";
    EXPECT_TRUE(root->GetComponents()[0] == root->transform());
    EXPECT_TRUE(root->GetComponent<Other>().IsEmpty());
    // Two on root, one of them disabled, plus one on child make 3. Passing true also takes in the
    // inactive object, which makes 4.
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>().size(), 3u);
    EXPECT_EQ(root->GetComponentsInChildren<IMarker>(true).size(), 4u);
    EXPECT_TRUE(root->GetComponentsInChildren<Marked>(true).back() == onHidden);
    // The upward search begins at the object itself, so child finds its own component before
    // root's.
    EXPECT_TRUE(child->GetComponentInParent<Marked>() == onChild);
    EXPECT_TRUE(hidden->GetComponentInParent<Marked>() == first) << "inactive objects are skipped";
    EXPECT_TRUE(onChild->GetComponentInChildren<Marked>() == onChild);
}

TEST_F(GameObjectTest, FindLooksAtActiveObjectsByNameOrPath) {
    auto level = Make("Level");
    auto door = Make("Door", level);
    auto lockedDoor = Make("Door", Make("Vault"));
    auto off = Make("Off");
    off->SetActive(false);
    // Two active objects share this name; the bare name gives the one under Level, which was made
    // first.
    EXPECT_TRUE(GameObject::Find("Door") == door);
    EXPECT_TRUE(GameObject::Find("Vault/Door") == lockedDoor);
    // A leading slash ties the path to a root object. That is why "/Door" finds nothing below:
    // both doors have a parent.
    EXPECT_TRUE(GameObject::Find("/Level/Door") == door);
    EXPECT_TRUE(GameObject::Find("/Door").IsEmpty());
    EXPECT_TRUE(GameObject::Find("Off").IsEmpty());
    EXPECT_TRUE(Object::FindObjectOfType<GameObject>() == level);
    off->AddComponent<Other>();
    // The one Other so far sits on an inactive object, so the type search passes over it. Adding
    // one to door then gives a count of 1, not 2.
    EXPECT_TRUE(Object::FindObjectOfType<Other>().IsEmpty());
    door->AddComponent<Other>();
    EXPECT_EQ(Object::FindObjectsOfType<Other>().size(), 1u);
}

TEST_F(GameObjectTest, LayerTagAndTransformRules) {
    auto object = Make("o");
    object->set_layer(31);
    // 31 is the highest layer accepted; 32 and -1 throw.
    EXPECT_EQ(object->layer(), 31);
    EXPECT_THROW(object->set_layer(32), ArgumentError);
    EXPECT_THROW(object->set_layer(-1), ArgumentError);
    EXPECT_TRUE(object->CompareTag("Untagged"));
    object->set_tag("Player");
    // The tag belongs to the object, and its components answer for it.
    EXPECT_TRUE(object->transform()->CompareTag("Player"));

    Object::Destroy(object->transform());
    // Destroy is deferred, so a frame has to pass before the surviving transform proves that the
    // request was refused.
    Step();
    EXPECT_TRUE(object->transform());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].message.find("Destroying the transform component is not allowed"), std::string::npos);
}

TEST_F(GameObjectTest, SceneChangeKeepsOnlyPersistentObjects) {
    // Lets the scene called Second be found by name further down.
    ContentFolder::set_Root("tests/engine/content");
    auto keeper = Make("keeper");
    keeper->AddComponent<RecordingScript>();
    Object::DontDestroyOnLoad(keeper);
    // Made after keeper became persistent, the child still joins keeper's scene through its
    // parent.
    auto child = Make("child", keeper);
    auto level = Make("level");
    level->AddComponent<RecordingScript>();
    const Scene first = SceneManager::GetActiveScene();
    // Moves the level clock off zero; otherwise the check that loading resets it would prove
    // nothing.
    Step(3);
    const float before = Time::timeSinceLevelLoad();
    CallLog::Clear();

    const Scene second = SceneManager::LoadScene("Second");
    // No Step lies between the load and this check: called outside a frame, LoadScene destroys the
    // old scene before it returns. Keeper carries the same kind of script, and its absence from
    // the log shows that it was left alone.
    EXPECT_EQ(CallLog::Take(), (Calls{"level.OnDisable", "level.OnDestroy"}));
    EXPECT_FALSE(level);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(second.name(), "Second");
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(child->scene(), keeper->scene());
    EXPECT_GT(before, 0.0f);
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    EXPECT_EQ(Make("new")->scene(), second);
    EXPECT_TRUE(GameObject::Find("keeper/child") == child);
}

TEST_F(GameObjectTest, PlayingStateFollowsTheRuntime) {
    EXPECT_TRUE(Application::isPlaying());
    Make("a")->AddComponent<RecordingScript>();
    Step();
    Application::Quit();
    EXPECT_FALSE(Application::isPlaying());
    EXPECT_TRUE(runtime().HasQuit());
}

TEST_F(GameObjectTest, AddComponentByTypeMakesCreatableKindsAndRefusesOthers) {
    auto arm = Make("arm");
    auto body = arm->AddComponent<Rigidbody>();
    const Ref<Component> added = arm->AddComponent(Type::Of<FixedJoint>());
    ASSERT_FALSE(added.IsEmpty());
    const Ref<FixedJoint> joint = added.As<FixedJoint>();
    ASSERT_FALSE(joint.IsEmpty()) << "the kind asked for";
    // Joint is a base of FixedJoint, so asking for the base class finds the added component.
    EXPECT_TRUE(arm->GetComponent<Joint>() == joint);
    EXPECT_TRUE(joint->connectedBody().IsEmpty());
    EXPECT_TRUE(Errors().empty());

    struct Case {
        Type type;
        const char* error;
    };
    // Joint is a component kind that cannot be created because it is abstract, while Vector3 and
    // GameObject are not components at all, hence the two messages.
    for (const Case& c : {Case{Type::Of<Joint>(), "because it is abstract"},
                          Case{Type::Of<Vector3>(), "AddComponent asking for invalid type"},
                          Case{Type::Of<GameObject>(), "AddComponent asking for invalid type"}}) {
        // Errors pile up over the loop, so the counts are taken afresh for each case: a refusal
        // must add exactly one error and no component.
        const size_t before = Errors().size();
        const size_t components = arm->GetComponents().size();
        EXPECT_TRUE(arm->AddComponent(c.type).IsEmpty()) << c.type.FullName();
        EXPECT_EQ(arm->GetComponents().size(), components);
        ASSERT_EQ(Errors().size(), before + 1) << c.type.FullName();
        EXPECT_NE(Errors().back().message.find(c.error), std::string::npos) << Errors().back().message;
        // Ties the error to the object that was asked to add the component.
        EXPECT_EQ(Errors().back().contextId, arm->GetInstanceID());
    }
}

} // namespace
} // namespace engine::testing
