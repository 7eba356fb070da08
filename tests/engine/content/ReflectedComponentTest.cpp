/*
 * Checks that a component described only by run-time registration can be read from scene JSON,
 * built and instantiated. The registration block ties the script and its enum to the names used in
 * the JSON. The main test parses a text, builds the roots and adds them to the active scene before
 * it looks anything up by name, then copies the result. The other test gives the parser a
 * non-public field, a misspelt field and a type that is no component, and expects a SceneFileError
 * for each.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/object/ObjectTemplates.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {

enum class Gear : int32_t { Low = 1, High = 2 };

/// A script known only to the run-time type registry, not to the scene-file table.
class Winch : public MonoBehaviour {
public:
    float pull = 1.0f;
    Gear gear = Gear::Low;
    Ref<GameObject> hook;
    std::vector<Ref<GameObject>> cargo;
    int32_t hidden = 0;  // not public: not stored
    void Awake() override { CallLog::Record("Winch.Awake"); }
};

} // namespace engine::testing

// The strings are what scene files must use, so a name changed here has to change in kScene too.
ENGINE_REGISTRATION {
    using namespace engine;
    using engine::testing::Gear;
    using engine::testing::Winch;
    Registration::Enum<Gear>("tests.Gear", {{Gear::Low, "Low"}, {Gear::High, "High"}});
    Registration::Class<Winch>("tests.Winch")
        .Base<MonoBehaviour>()
        .Field("pull", &Winch::pull)
        .Field("gear", &Winch::gear)
        .Field("hook", &Winch::hook)
        .Field("cargo", &Winch::cargo)
        .Field("hidden", &Winch::hidden, {.isPublic = false});
}

namespace engine::testing {
namespace {

class ReflectedComponentTest : public ContentTest {};

// The hook refers forward to id 2, which the text declares only later, and cargo lists both that
// child and the owner itself.
constexpr const char* kScene = R"({"objects": [
    {"name": "Crane", "id": 1, "components": [{"type": "tests.Winch", "fields": {
        "pull": 4.5, "gear": "High", "hook": {"ref": 2}, "cargo": [{"ref": 2}, {"ref": 1}]}}],
     "children": [{"name": "Hook", "id": 2}]}
]})";

TEST_F(ReflectedComponentTest, RegisteredClassesLoadAndCopyThroughTheirTypeInfo) {
    auto roots = SceneBuilder::Build(SceneFileReader::ParseScene("scenes/Crane.json", kScene));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(CallLog::Take(), std::vector<std::string>{}) << "built objects wait for their scene";
    // Adding the root to the scene is the step that lets Awake run.
    Lifecycle::AddRoot(runtime().ActiveScene(), roots[0]);
    EXPECT_EQ(CallLog::Take(), std::vector<std::string>{"Winch.Awake"});

    auto crane = GameObject::Find("Crane");
    auto winch = crane->GetComponent<Winch>();
    ASSERT_TRUE(winch);
    auto hook = GameObject::Find("Crane/Hook");
    EXPECT_EQ(winch->pull, 4.5f);
    EXPECT_EQ(winch->gear, Gear::High);
    EXPECT_TRUE(winch->hook == hook);
    ASSERT_EQ(winch->cargo.size(), 2u);
    EXPECT_TRUE(winch->cargo[0] == hook);
    EXPECT_TRUE(winch->cargo[1] == crane);

    // Differs from the initialiser, so a copy that carried the member over would show 7 instead of
    // 0.
    winch->hidden = 7;
    auto copy = Object::Instantiate(crane);
    auto copied = copy->GetComponent<Winch>();
    // Searched from the copy's transform, so this is the copy's child and not the original Hook.
    auto copiedHook = copy->transform()->Find("Hook")->gameObject();
    EXPECT_EQ(copied->pull, 4.5f);
    EXPECT_EQ(copied->gear, Gear::High);
    EXPECT_TRUE(copied->hook == copiedHook);
    EXPECT_TRUE(copied->cargo[1] == copy);
    EXPECT_EQ(copied->hidden, 0);
}

TEST_F(ReflectedComponentTest, NonPublicAndUnknownMembersAreRejected) {
    // The first name is registered as non-public, the second is not registered at all.
    for (const char* field : {"hidden", "pul"}) {
        const std::string text = std::string(R"({"objects": [{"name": "Crane", "components": [{"type": "tests.Winch", "fields": {")") +
                                 field + R"(": 1}}]}]})";
        try {
            // Parsing alone must throw, so nothing is built here.
            SceneFileReader::ParseScene("scenes/Crane.json", text);
            ADD_FAILURE() << field << " accepted";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.field(), field);
        }
    }
    // A registered type that is not a component never becomes one.
    EXPECT_THROW(SceneFileReader::ParseScene("scenes/Crane.json",
                                             R"({"objects": [{"name": "A", "components": [{"type": "engine.Object"}]}]})"),
                 SceneFileError);
}

} // namespace
} // namespace engine::testing
