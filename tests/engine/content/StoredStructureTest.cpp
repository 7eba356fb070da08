/*
 * Tests stored fields that are more than single values: lists, nested structures, shared objects
 * whose class is named in the file, optional text, and references held inside them. The
 * registration block ties the types declared first to the names in the JSON. Most tests pass a
 * text through Load, which parses it, builds it and adds the roots to the active scene, and
 * several then hold an instantiated copy to the same expectations as the original. Others check
 * that errors give the path to a nested member, that references can reach into a prefab instance,
 * and that copying works for objects made in code.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Lifecycle.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {

/// A nested structure of a component: values, a list and a reference of its own.
struct Hit {
    std::string name;
    float damage = 0.0f;
    std::vector<int32_t> frames;
    Ref<GameObject> source;
};

/// A shared settings object, stored by value.
class Tuning {
public:
    float gain = 1.0f;
    std::vector<std::string> modes;
};

/// A shared object whose files name its class: the base and two registered kinds.
class Cue {
public:
    // Besides allowing deletion through the base, this makes the class polymorphic, which the
    // dynamic casts and the typeid check in the tests depend on.
    virtual ~Cue() = default;
    float wait = 0.0f;
};
class Say : public Cue {
public:
    // Optional, so that null in the file stays distinct from a line that is present.
    std::optional<std::string> line;
};
class Jump : public Cue {
public:
    float height = 1.0f;
};

/// Holds its steps by their base class.
class Script : public MonoBehaviour {
public:
    // The elements are seen only as Cue, so a load or a copy has to recreate the actual class of
    // each one, or the members of Say and Jump would be lost.
    std::vector<std::shared_ptr<Cue>> steps;
    std::shared_ptr<Cue> last;
};

/// Named by no scene file: its copies can only come from its registration.
class Winder : public MonoBehaviour {
public:
    std::vector<float> turns;
    Hit grip;
    std::vector<Ref<GameObject>> hooks;
};

/// Rebuilds a lookup from its stored list after every read, as serialisation receivers do.
class Roster : public MonoBehaviour, public ISerializationCallbackReceiver {
public:
    std::vector<std::string> names;
    // Not registered, so neither a file nor a copy carries it; it is filled only by
    // OnAfterDeserialize.
    std::map<std::string, size_t> index;
    // Counts the calls of OnBeforeSerialize on this instance.
    int32_t saves = 0;
    void OnBeforeSerialize() override { ++saves; }
    void OnAfterDeserialize() override {
        // Clearing first drops names that have left the list. If a name occurs twice the later
        // position wins: "a", "b", "a" gives 2 for "a".
        index.clear();
        for (size_t i = 0; i < names.size(); ++i) index[names[i]] = i;
    }
};

class Hazard : public MonoBehaviour {
public:
    std::vector<float> thresholds;
    std::vector<std::string> labels;
    Hit primary;
    std::vector<Hit> hits;
    std::shared_ptr<Tuning> tuning;
    // Declared by the base class, while the prefab test below wires a BoxCollider to it.
    Ref<Collider> trigger;
};

} // namespace engine::testing

// Say and Jump name Cue as their base, which is what lets a "$type" in a Cue field select them;
// Hit is registered too, but not as a kind of Cue, so it is refused there. The index and saves
// members of Roster are left out on purpose of the test: they are state that is not stored.
ENGINE_REGISTRATION {
    using namespace engine;
    using namespace engine::testing;
    Registration::Struct<Hit>("tests.Hit")
        .Field("name", &Hit::name)
        .Field("damage", &Hit::damage)
        .Field("frames", &Hit::frames)
        .Field("source", &Hit::source);
    Registration::Class<Tuning>("tests.Tuning").Field("gain", &Tuning::gain).Field("modes", &Tuning::modes);
    Registration::Class<Cue>("tests.Cue").Field("wait", &Cue::wait).Constructor<>();
    Registration::Class<Say>("tests.Say").Base<Cue>().Field("line", &Say::line).Constructor<>();
    Registration::Class<Jump>("tests.Jump").Base<Cue>().Field("height", &Jump::height).Constructor<>();
    Registration::Class<Script>("tests.Script")
        .Base<MonoBehaviour>()
        .Field("steps", &Script::steps)
        .Field("last", &Script::last);
    Registration::Class<Winder>("tests.Winder")
        .Base<MonoBehaviour>()
        .Field("turns", &Winder::turns)
        .Field("grip", &Winder::grip)
        .Field("hooks", &Winder::hooks);
    Registration::Class<Roster>("tests.Roster").Base<MonoBehaviour>().Field("names", &Roster::names);
    Registration::Class<Hazard>("tests.Hazard")
        .Base<MonoBehaviour>()
        .Field("thresholds", &Hazard::thresholds)
        .Field("labels", &Hazard::labels)
        .Field("primary", &Hazard::primary)
        .Field("hits", &Hazard::hits)
        .Field("tuning", &Hazard::tuning)
        .Field("trigger", &Hazard::trigger);
}

namespace engine::testing {
namespace {

class StoredStructureTest : public ContentTest {
protected:
    // Adds every root to the scene but returns only the first, so a text must describe at least
    // one object and a test reaches other roots by itself.
    Ref<GameObject> Load(const std::string& text) {
        auto roots = SceneBuilder::Build(SceneFileReader::ParseScene("scenes/Hazards.json", text));
        for (const auto& root : roots) Lifecycle::AddRoot(runtime().ActiveScene(), root);
        return Ref<GameObject>(roots.front().get());
    }
};

// The first hit leaves out frames and source and the second leaves out damage, so omitted members
// are covered too. The primary source refers to the object that owns the component, the second
// hit's source to its child.
constexpr const char* kHazardScene = R"({"objects": [
    {"name": "Spikes", "id": 1, "components": [{"type": "tests.Hazard", "fields": {
        "thresholds": [0.5, 2, 7.25],
        "labels": ["sharp", ""],
        "primary": {"name": "stab", "damage": 3.5, "frames": [1, 2], "source": {"ref": 1}},
        "hits": [{"name": "a", "damage": 1}, {"name": "b", "frames": [9], "source": {"ref": 2}}],
        "tuning": {"gain": 0.25, "modes": ["slow"]}}}],
     "children": [{"name": "Tip", "id": 2}]}
]})";

TEST_F(StoredStructureTest, ListsOfValuesAndNestedStructuresLoadAndCopy) {
    auto spikes = Load(kHazardScene);
    auto tip = spikes->transform()->Find("Tip")->gameObject();
    // The first round checks the loaded object, the second a fresh copy of it. Expected values
    // stay the same, but expected references move with the tree.
    for (bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "copy" : "loaded");
        auto object = copied ? Object::Instantiate(spikes) : spikes;
        // The Tip of the tree being checked: the original's in the first round, the copy's own in
        // the second.
        auto self = copied ? object->transform()->Find("Tip")->gameObject() : tip;
        auto hazard = object->GetComponent<Hazard>();
        ASSERT_TRUE(hazard);
        // All three numbers are exact in binary, so plain equality is enough.
        EXPECT_EQ(hazard->thresholds, (std::vector<float>{0.5f, 2.0f, 7.25f}));
        EXPECT_EQ(hazard->labels, (std::vector<std::string>{"sharp", ""}));
        EXPECT_EQ(hazard->primary.name, "stab");
        EXPECT_EQ(hazard->primary.damage, 3.5f);
        EXPECT_EQ(hazard->primary.frames, (std::vector<int32_t>{1, 2}));
        EXPECT_TRUE(hazard->primary.source == object) << "a reference inside a structure goes to the copy";
        ASSERT_EQ(hazard->hits.size(), 2u);
        EXPECT_EQ(hazard->hits[0].name, "a");
        EXPECT_EQ(hazard->hits[0].damage, 1.0f);
        // The file does not mention these members for the first hit, so they keep their defaults.
        EXPECT_TRUE(hazard->hits[0].frames.empty());
        EXPECT_FALSE(hazard->hits[0].source);
        EXPECT_EQ(hazard->hits[1].frames, std::vector<int32_t>{9});
        EXPECT_TRUE(hazard->hits[1].source == self);
        ASSERT_TRUE(hazard->tuning);
        EXPECT_EQ(hazard->tuning->gain, 0.25f);
        EXPECT_EQ(hazard->tuning->modes, std::vector<std::string>{"slow"});
    }
    // The copy's settings object is its own, as after a save and reload.
    auto copy = Object::Instantiate(spikes);
    // Comparing shared pointers compares addresses, so this demands two separate objects even
    // though their contents are equal. With a shared one, a change to the copy's settings would
    // also change the original.
    EXPECT_NE(copy->GetComponent<Hazard>()->tuning, spikes->GetComponent<Hazard>()->tuning);
}

TEST_F(StoredStructureTest, SharedObjectsKeepTheClassTheirFileNamesThroughACopy) {
    // The fourth step has no "$type", and the second gives its line as null.
    auto object = Load(R"({"objects": [{"name": "Play", "components": [{"type": "tests.Script", "fields": {
        "steps": [{"$type": "tests.Say", "wait": 1, "line": "hi"}, {"$type": "tests.Say", "line": null},
                  {"$type": "tests.Jump", "height": 3}, {"wait": 2}],
        "last": {"$type": "tests.Say", "line": ""}}}]}]})");
    for (bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "copy" : "loaded");
        auto script = (copied ? Object::Instantiate(object) : object)->GetComponent<Script>();
        ASSERT_EQ(script->steps.size(), 4u);
        auto say = std::dynamic_pointer_cast<Say>(script->steps[0]);
        ASSERT_TRUE(say);
        EXPECT_EQ(say->wait, 1.0f);
        EXPECT_EQ(say->line, "hi");
        auto silent = std::dynamic_pointer_cast<Say>(script->steps[1]);
        ASSERT_TRUE(silent);
        EXPECT_EQ(silent->line, std::nullopt) << "null is no line at all";
        auto jump = std::dynamic_pointer_cast<Jump>(script->steps[2]);
        ASSERT_TRUE(jump);
        EXPECT_EQ(jump->height, 3.0f);
        // Without a "$type" the entry gets the declared class. A cast to Cue would succeed for Say
        // and Jump as well, so the exact type is compared.
        EXPECT_EQ(typeid(*script->steps[3]), typeid(Cue));
        EXPECT_EQ(script->steps[3]->wait, 2.0f);
        auto last = std::dynamic_pointer_cast<Say>(script->last);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->line, "");
    }
}

TEST_F(StoredStructureTest, ReceiversRebuildAfterALoadAndACopy) {
    auto object = Load(R"({"objects": [{"name": "Team", "components": [
        {"type": "tests.Roster", "fields": {"names": ["ann", "bo"]}}]}]})");
    auto roster = object->GetComponent<Roster>();
    EXPECT_EQ(roster->index, (std::map<std::string, size_t>{{"ann", 0}, {"bo", 1}}));
    // Changed after the load, so the original's lookup does not know "cy". The copy can have it
    // only if its lookup is rebuilt from the copied names.
    roster->names.push_back("cy");
    auto copy = Object::Instantiate(object)->GetComponent<Roster>();
    // The counter starts at 0, so loading and copying together may make just one call on the
    // original.
    EXPECT_EQ(roster->saves, 1) << "the original is written once for the copy";
    // The names are now "ann", "bo", "cy", hence position 2. If the lookup had not been rebuilt,
    // at() would throw and fail the test.
    EXPECT_EQ(copy->index.at("cy"), 2u);
}

TEST_F(StoredStructureTest, BadNestedValuesAreRejectedWithTheMemberPath) {
    struct Case {
        // The inside of the "fields" object, without its braces; the message is a fragment that
        // must occur somewhere in the full error text.
        const char* fields;
        const char* field;
        const char* message;
    };
    // The error's field stays the component's own field, and the way down to the bad member goes
    // into the message. For a second hit with damage "x", the field is "hits" and the message
    // contains "[1].damage".
    const Case cases[] = {
        {R"("thresholds": 3)", "thresholds", "expected a list"},
        {R"("thresholds": [1, "x"])", "thresholds", "[1]: expected"},
        {R"("hits": [{"damage": 1}, {"damage": "x"}])", "hits", "[1].damage: expected"},
        {R"("primary": {"power": 1})", "primary", ".power: tests.Hit has no stored field"},
        {R"("primary": {"source": {"ref": 9}})", "primary", "no object or component with id 9"},
        {R"("tuning": [1])", "tuning", "expected an object"},
        {R"("last": {"$type": "tests.Hit"})", "last", ".$type: \"tests.Hit\" names no registered class of tests.Cue"},
        {R"("steps": [{"$type": "tests.Nothing"}])", "steps", "[0].$type: \"tests.Nothing\" names no"},
        {R"("last": {"$type": "tests.Say", "height": 1})", "last", ".height: tests.Say has no stored field"},
        {R"("last": {"$type": "tests.Say", "line": 4})", "last", ".line: expected a string or null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Only last and steps belong to Script; the other fields are Hazard's. The conversion to
        // std::string makes the comparison go by text and not by pointer.
        const std::string type = std::string(c.field) == "last" || std::string(c.field) == "steps" ? "tests.Script" : "tests.Hazard";
        const std::string text = R"({"objects": [{"name": "S", "components": [{"type": ")" + type +
                                 R"(", "fields": {)" + c.fields + "}}]}]}";
        try {
            SceneFileReader::ParseScene("scenes/Hazards.json", text);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.field(), c.field);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(StoredStructureTest, ASceneWiresAColliderInsideAPrefabInstance) {
    // The reference gives the id of the prefab instance and a path that starts below it,
    // "Body/Lid". The field expects a Collider, so the component has to be found on the object at
    // the end of that path.
    auto level = Load(R"({"objects": [
        {"name": "Level", "children": [
            {"prefab": "resources/prefabs/Prop.json", "id": 5, "name": "Crate"},
            {"name": "Trap", "components": [{"type": "tests.Hazard", "fields": {
                "trigger": {"ref": 5, "path": "Body/Lid"}}}]}]}
    ]})");
    // Searched from Level, so this path also includes the instance's name, which the scene sets to
    // Crate.
    auto lid = level->transform()->Find("Crate/Body/Lid");
    ASSERT_TRUE(lid);
    auto collider = lid->GetComponent<BoxCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->size(), Vector3(2, 1, 2));
    auto trap = level->transform()->Find("Trap")->GetComponent<Hazard>();
    EXPECT_TRUE(trap->trigger == collider);
}

TEST_F(StoredStructureTest, APathIntoAPrefabInstanceMustExist) {
    // The first path ends at an object that must not be found, the second path is a number instead
    // of text, and the third refers to id 6 while the scene declares only id 5.
    for (const char* reference : {R"({"ref": 5, "path": "Body/Box"})", R"({"ref": 5, "path": 3})",
                                  R"({"ref": 6, "path": "Body"})"}) {
        SCOPED_TRACE(reference);
        const std::string text = std::string(R"({"objects": [{"prefab": "resources/prefabs/Prop.json", "id": 5},
            {"name": "Trap", "components": [{"type": "tests.Hazard", "fields": {"trigger": )") +
                                 reference + "}}]}]}";
        try {
            SceneFileReader::ParseScene("scenes/Trap.json", text);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& error) {
            // The error must name the field that holds the reference, whichever part of the
            // reference is wrong.
            EXPECT_EQ(error.field(), "trigger") << error.what();
        }
    }
}

TEST_F(StoredStructureTest, InstantiateCopiesStoredFieldsWithoutAnySceneFile) {
    // The objects are made in code, so no parsed description exists that a copy could be rebuilt
    // from.
    auto original = Make("Reel");
    auto tip = Make("Tip", original);
    auto winder = original->AddComponent<Winder>();
    winder->turns = {4.0f, 0.5f};
    // The values follow the declaration order of Hit: name, damage, frames, source.
    winder->grip = {"x", 2.0f, {3}, tip};
    winder->hooks = {tip, original};
    auto copy = Object::Instantiate(original);
    auto copiedTip = copy->transform()->Find("Tip")->gameObject();
    auto copied = copy->GetComponent<Winder>();
    EXPECT_EQ(copied->turns, (std::vector<float>{4.0f, 0.5f}));
    EXPECT_EQ(copied->grip.name, "x");
    EXPECT_EQ(copied->grip.frames, std::vector<int32_t>{3});
    EXPECT_TRUE(copied->grip.source == copiedTip);
    ASSERT_EQ(copied->hooks.size(), 2u);
    EXPECT_TRUE(copied->hooks[0] == copiedTip);
    // The list also held the original itself, and a reference to the root of the copied tree must
    // become the copy's root.
    EXPECT_TRUE(copied->hooks[1] == copy);
}

} // namespace
} // namespace engine::testing
