/*
 * Loads scenes and prefabs by name and compares the resulting objects with the expected values,
 * numeric ranges and references included. Two helpers turn instance ids into positions in a tree,
 * so that a prefab or scene object can be compared with its instantiated copy although the two
 * consist of different objects. The remaining tests use bad input: inline texts go straight to the
 * parser and builder and must yield an error that names file, object and field, while a broken
 * scene loaded through SceneManager must leave the active scene as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/console/Console.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/object/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/RegistryWalk.h"

namespace engine::testing {
namespace {

using mathtest::ExpectNear;
using Calls = std::vector<std::string>;

class SceneFileTest : public ContentTest {};

TEST_F(SceneFileTest, SceneLoadsExactlyWhatItDescribes) {
    SceneManager::LoadScene("Showcase");
    const Scene scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.name(), "Showcase");
    EXPECT_EQ(scene.path(), "scenes/Showcase.json");
    EXPECT_EQ(scene.buildIndex(), 3);
    ASSERT_EQ(scene.rootCount(), 3);
    auto roots = scene.GetRootGameObjects();
    EXPECT_EQ(roots[0]->name(), "World");
    EXPECT_EQ(roots[1]->name(), "Crate A");
    EXPECT_EQ(roots[2]->name(), "Other");

    auto player = GameObject::Find("World/Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    ExpectNear(player->transform()->localPosition(), Vector3(1, 2, 3));
    // The angles get an explicit tolerance because converting between Euler angles and a rotation
    // is not exact.
    ExpectNear(player->transform()->localEulerAngles(), Vector3(0, 90, 0), 1e-3f);
    ExpectNear(player->transform()->localScale(), Vector3(1, 2, 1));
    auto hidden = roots[0]->transform()->Find("Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());

    auto probe = player->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->flag);
    // The integers are chosen so that a read through a narrower or wrongly signed type would show.
    // For example, 60000 is above the signed 16-bit maximum of 32767, 4000000000 does not fit a
    // signed 32-bit integer, and 18000000000000000000 does not fit a signed 64-bit one.
    EXPECT_EQ(probe->tiny, -8);
    EXPECT_EQ(probe->byteValue, 255);
    EXPECT_EQ(probe->shortValue, -30000);
    EXPECT_EQ(probe->ushortValue, 60000);
    EXPECT_EQ(probe->count, -123456);
    EXPECT_EQ(probe->uintValue, 4000000000u);
    EXPECT_EQ(probe->big, -9000000000);
    EXPECT_EQ(probe->ubig, 18000000000000000000ull);
    EXPECT_EQ(probe->speed, 2.5f);
    // Compared as a double: 0.1 that had passed through a float would come back as about
    // 0.1000000015 and fail.
    EXPECT_EQ(probe->precise, 0.1);
    EXPECT_EQ(probe->label, "hero");
    EXPECT_EQ(probe->mood, Mood::Angry);
    EXPECT_EQ(probe->marks, static_cast<Marks>(5));
    EXPECT_EQ(probe->v2, Vector2(1, 2));
    EXPECT_EQ(probe->v3, Vector3(1, 2, 3));
    EXPECT_EQ(probe->v4, Vector4(1, 2, 3, 4));
    EXPECT_EQ(probe->spin, Quaternion::identity());
    EXPECT_EQ(probe->tint, Color(1, 0.5f, 0, 1));

    auto crate = GameObject::Find("Crate A");
    auto other = GameObject::Find("Other");
    ASSERT_TRUE(crate && other);
    EXPECT_TRUE(probe->target == crate);                       // a prefab instance's id
    EXPECT_TRUE(probe->anchor == roots[0]->transform());      // an object id for a Transform field
    EXPECT_TRUE(probe->buddy == other->GetComponent<Probe>()); // a component id
    ASSERT_EQ(probe->group.size(), 3u);
    EXPECT_TRUE(probe->group[0] == roots[0]);
    // An empty entry keeps its slot, so the list still has three elements and the crate stays at
    // index 2.
    EXPECT_TRUE(probe->group[1].IsEmpty());
    EXPECT_TRUE(probe->group[2] == crate);
    ASSERT_TRUE(probe->note);
    EXPECT_EQ(probe->note->text(), "Hello, yard.\nSecond line.\n");
    ASSERT_TRUE(probe->prefab);
    EXPECT_EQ(probe->prefab->name(), "Crate");
    // The field must refer to the very prefab that Resources::Load returns, not to a second load
    // of the same file.
    EXPECT_TRUE(probe->prefab == Resources::Load<GameObject>("prefabs/Crate"));
    EXPECT_FALSE(other->GetComponent<Probe>()->enabled());

    // The prefab instance: its own keys, the prefab's values, and the overrides.
    EXPECT_EQ(crate->tag(), "Prop");
    EXPECT_EQ(crate->layer(), 9);
    ExpectNear(crate->transform()->localPosition(), Vector3(3, 0, 0));
    ExpectNear(crate->transform()->localScale(), Vector3(2, 2, 2));
    auto crateProbe = crate->GetComponent<Probe>();
    EXPECT_EQ(crateProbe->label, "crate");
    EXPECT_EQ(crateProbe->count, 7);
    EXPECT_TRUE(crateProbe->buddy == probe);  // overridden with a reference into the scene
    auto lid = crate->transform()->Find("Lid");
    ASSERT_TRUE(lid);
    // A reference that stays inside the prefab must lead to this instance's own lid, not to the
    // prefab's. The buddy field would do the same, as the instantiate test below shows, had the
    // scene not overridden it.
    EXPECT_TRUE(crateProbe->target == lid->gameObject());
    EXPECT_FALSE(lid->gameObject()->activeSelf());
    auto lidProbe = lid->GetComponent<Probe>();
    EXPECT_EQ(lidProbe->label, "open");
    EXPECT_FALSE(lidProbe->enabled());
    EXPECT_TRUE(lidProbe->anchor == crate->transform());
    EXPECT_TRUE(Errors().empty());
}

// Paths of objects inside a tree, so two trees can be compared reference by reference.
std::map<int32_t, std::string> TreePaths(const Ref<GameObject>& root) {
    // Objects and components share one map, keyed by instance id. A child's path is its parent's
    // plus "/" and its name, and a component adds "#" and its index, so the second component of a
    // child named Lid ends in "/Lid#1". The root's own name is in no path, which lets "Crate" and
    // "Crate(Clone)" give equal paths.
    std::map<int32_t, std::string> paths;
    // A std::function is needed because the lambda calls itself by name. It captures by reference,
    // so it must not outlive this call.
    std::function<void(const Ref<GameObject>&, const std::string&)> walk = [&](const Ref<GameObject>& at,
                                                                               const std::string& path) {
        paths[at->GetInstanceID()] = path;
        int index = 0;
        for (const auto& component : at->GetComponents())
            paths[component->GetInstanceID()] = path + "#" + std::to_string(index++);
        for (int32_t i = 0; i < at->transform()->childCount(); ++i) {
            auto child = at->transform()->GetChild(i)->gameObject();
            walk(child, path + "/" + child->name());
        }
    };
    walk(root, "");
    return paths;
}

void ExpectSameTree(const Ref<GameObject>& a, const Ref<GameObject>& b) {
    // Both maps are built before any comparison, because a reference may lead to a part of the
    // tree that the walk has not reached yet. The function has to return void for the ASSERT
    // macros, and an ASSERT that fails inside the nested lambda ends only that lambda call.
    const auto pathsA = TreePaths(a);
    const auto pathsB = TreePaths(b);
    ASSERT_EQ(pathsA.size(), pathsB.size());
    // A reference inside a tree must point at the same place of the other tree; outside, at the same object.
    auto sameReference = [&](const Box& x, const Box& y) {
        auto rx = x.As<Ref<Object>>(), ry = y.As<Ref<Object>>();
        // For example, the target of a prefab crate and that of its copy hold different ids, yet
        // both ids map to "/Lid", so they count as the same. If the copy still pointed at the
        // prefab's lid, that id would be absent from the second map and the result would be false.
        auto inA = pathsA.find(rx.InstanceId());
        if (inA == pathsA.end()) return rx == ry;
        auto inB = pathsB.find(ry.InstanceId());
        return inB != pathsB.end() && inA->second == inB->second;
    };
    std::function<void(const Ref<GameObject>&, const Ref<GameObject>&)> compare = [&](const Ref<GameObject>& x,
                                                                                      const Ref<GameObject>& y) {
        SCOPED_TRACE(pathsA.at(x->GetInstanceID()));
        EXPECT_EQ(x->tag(), y->tag());
        EXPECT_EQ(x->layer(), y->layer());
        EXPECT_EQ(x->activeSelf(), y->activeSelf());
        // A root without a parent is left out here, so a copy may be placed elsewhere than its
        // prefab. World/Player has a parent, so its position and rotation are compared even though
        // it is the root of the comparison. Scale is checked in both cases.
        if (x->transform()->parent()) {
            EXPECT_EQ(x->transform()->localPosition(), y->transform()->localPosition());
            EXPECT_EQ(x->transform()->localRotation(), y->transform()->localRotation());
        }
        EXPECT_EQ(x->transform()->localScale(), y->transform()->localScale());
        auto cx = x->GetComponents(), cy = y->GetComponents();
        ASSERT_EQ(cx.size(), cy.size());
        // The component at index 0 gets no field comparison; the transform values are compared
        // separately above.
        for (size_t i = 1; i < cx.size(); ++i) {
            // The type is looked up from the component object itself and must be the same on both
            // sides, since one type description is used to read the fields of both.
            const TypeInfo* type = ComponentTypes::Of(*cx[i]);
            ASSERT_NE(type, nullptr);
            ASSERT_EQ(type, ComponentTypes::Of(*cy[i]));
            // Comparing with an empty list, rather than checking for emptiness, makes a failure
            // print the differences found.
            EXPECT_EQ(StoredFieldDifferences(*type, *cx[i], *cy[i], sameReference), std::vector<std::string>{});
        }
        // Children are paired by index, so the order of siblings is part of what has to match.
        for (int32_t i = 0; i < x->transform()->childCount(); ++i)
            compare(x->transform()->GetChild(i)->gameObject(), y->transform()->GetChild(i)->gameObject());
    };
    compare(a, b);
}

TEST_F(SceneFileTest, InstantiatingALoadedPrefabGivesAnEqualTree) {
    auto prefab = Resources::Load<GameObject>("prefabs/Crate");
    ASSERT_TRUE(prefab);
    EXPECT_TRUE(Object::FindObjectsOfType<Probe>().empty()) << "a prefab asset is in no scene";
    EXPECT_EQ(CallLog::Take(), Calls{}) << "a prefab asset never awakes";

    auto copy = Object::Instantiate(prefab);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    // Names are not compared, so the "(Clone)" suffix of the root does no harm.
    ExpectSameTree(prefab, copy);
    auto lid = copy->transform()->Find("Lid");
    EXPECT_TRUE(copy->GetComponent<Probe>()->target == lid->gameObject());
    EXPECT_TRUE(copy->GetComponent<Probe>()->buddy == lid->GetComponent<Probe>());
    // The order counts: the root's calls come before those of its child. The lid's probe awakes
    // but must not log an OnEnable.
    EXPECT_EQ(CallLog::Take(), (Calls{"crate.Awake", "crate.OnEnable", "lid.Awake"}));
}

TEST_F(SceneFileTest, InstantiatingALoadedSceneObjectCopiesItsFields) {
    SceneManager::LoadScene("Showcase");
    auto player = GameObject::Find("World/Player");
    auto probe = player->GetComponent<Probe>();
    // Set on the original only. The copy must still have 0, and the tree comparison must pass in
    // spite of the 42, so this member has to stay out of the stored fields.
    probe->scratch = 42;
    auto copy = Object::Instantiate(player);
    // The player's target and anchor lie outside the copied tree, at Crate A and World, so the
    // copy must refer to the same objects as the original.
    ExpectSameTree(player, copy);
    EXPECT_EQ(copy->GetComponent<Probe>()->scratch, 0);
}

// One text to reject and the place its error must name. The object path joins names with "/", so
// child B of object A is "A/B".
struct BadFile {
    const char* what;
    const char* text;
    const char* objectPath;
    const char* field;
};

TEST_F(SceneFileTest, ARejectedFileNamesTheFileTheObjectAndTheField) {
    // Some rows sit right at a limit: 256 is one above the 255 that Showcase loads into byteValue.
    // The value 1e400 is well-formed JSON but exceeds the largest double, about 1.8e308. For a
    // duplicate id the second object, B, is named. For a bad reference it is the object holding
    // the reference, not the one referred to.
    const BadFile cases[] = {
        {"not JSON", "{\"objects\": [", "", ""},
        {"no object list", "{\"things\": []}", "", ""},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "A", "colour"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "tests.Nope"}]}]})", "A", "type"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"sped": 1}}]}]})",
         "A", "sped"},
        {"wrong type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "tests.Probe", "fields": {"flag": 1}}]}]}]})",
         "A/B", "flag"},
        {"out of range", R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"byteValue": 256}}]}]})",
         "A", "byteValue"},
        {"unknown enum member", R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"mood": "Sad"}}]}]})",
         "A", "mood"},
        {"number beyond double range",
         R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"v3": [1e400, 0, 0]}}]}]})", "A",
         "v3"},
        {"position beyond double range",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "transform": {"position": [0, -1e400, 0]}}]}]})",
         "A/B", "transform.position"},
        {"short vector", R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"v3": [1, 2]}}]}]})",
         "A", "v3"},
        {"missing id", R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"target": {"ref": 9}}}]}]})",
         "A", "target"},
        {"duplicate id", R"({"objects": [{"name": "A", "id": 1}, {"name": "B", "id": 1}]})", "B", "id"},
        {"bad layer", R"({"objects": [{"name": "A", "layer": 32}]})", "A", "layer"},
        {"reference of the wrong class",
         R"({"objects": [{"name": "A", "id": 1}, {"name": "B", "components": [{"type": "tests.Probe", "fields": {"buddy": {"ref": 1}}}]}]})",
         "B", "buddy"},
        {"asset outside the folder",
         R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"note": {"asset": "../secret.txt"}}}]}]})",
         "A", "note"},
        {"prefab outside the folder", R"({"objects": [{"prefab": "../../etc/passwd", "name": "P"}]})", "P", "prefab"},
        {"override of a missing object",
         R"({"objects": [{"prefab": "resources/prefabs/Crate.json", "name": "P", "overrides": [{"object": "Handle", "active": false}]}]})",
         "P", "overrides.object"},
    };
    for (const auto& bad : cases) {
        // All rows share the same expectations, so the label is what tells a reader which row
        // failed.
        SCOPED_TRACE(bad.what);
        try {
            // Build as a load would, so errors found only while building are covered too.
            auto description = SceneFileReader::ParseScene("scenes/Bad.json", bad.text);
            auto roots = SceneBuilder::Build(description);
            // Reached only when neither parsing nor building threw. ADD_FAILURE does not leave the
            // function, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.file(), "scenes/Bad.json");
            EXPECT_EQ(error.objectPath(), bad.objectPath);
            EXPECT_EQ(error.field(), bad.field);
            // The message text must name the file as well, since a log shows the text and not the
            // separate accessors.
            EXPECT_NE(std::string(error.what()).find("scenes/Bad.json"), std::string::npos);
        }
    }
}

TEST_F(SceneFileTest, ADeeplyNestedRejectedValueIsQuotedShort) {
    // The value is 400000 characters long and nested 200000 levels deep. Code that recursed once
    // per level to read or print it could run out of stack, and an error that quoted it whole
    // would be huge.
    const size_t depth = 200000;
    const std::string text = R"({"objects": [{"name": "A", "components": [{"type": "tests.Probe", "fields": {"v3": )" +
                             std::string(depth, '[') + std::string(depth, ']') + "}}]}]}";
    try {
        SceneFileReader::ParseScene("scenes/Bad.json", text);
        ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& error) {
        EXPECT_EQ(error.field(), "v3");
        // The quoted value has to be cut after its first brackets and marked with dots, and the
        // whole reason must stay under 200 characters.
        EXPECT_NE(error.reason().find("[[[[..."), std::string::npos) << error.reason();
        EXPECT_LT(error.reason().size(), 200u);
    }
}

TEST_F(SceneFileTest, ASceneWithOneBadFieldLoadsNothing) {
    // A scene has to be active first, so that there is something the failed load could wrongly
    // replace.
    SceneManager::LoadScene("Second");
    const Scene second = SceneManager::GetActiveScene();
    // Drops the calls logged while loading Second, so the check below sees only what the failed
    // load caused.
    CallLog::Clear();
    const Scene broken = SceneManager::LoadScene("Broken");
    // Through SceneManager a bad file gives an invalid Scene and a logged error, not an exception
    // as with the parser.
    EXPECT_FALSE(broken.IsValid());
    EXPECT_TRUE(SceneManager::GetActiveScene() == second);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(GameObject::Find("Ground"));
    EXPECT_FALSE(GameObject::Find("Fine"));
    // No script may log a call, neither by being torn down with the old scene nor by waking in the
    // broken one.
    EXPECT_EQ(CallLog::Take(), Calls{});
    auto errors = Errors();
    // An ASSERT, because the next check reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("scenes/Broken.json: object 'World/Player': field 'count'"), std::string::npos)
        << errors[0].message;
}

} // namespace
} // namespace engine::testing
