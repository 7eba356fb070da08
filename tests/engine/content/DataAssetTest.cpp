/*
 * Checks data assets: script objects whose fields are filled from a file. The registrations at the
 * end tie the names in the files to the members, so the same classes can be loaded by path,
 * referred to from scene components and created in code. The tests follow one asset through nested
 * structs, lists and references to other assets, then check that a bad file leaves nothing behind.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/object/ScriptableObject.h"
#include "engine/reflection/Registration.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {
namespace {

// A plain value type without an object base. It is registered as a struct, so its fields are
// written in place inside a profile's list instead of being referred to by path.
struct PadRule {
    std::string name;
    bool regex = false;
    std::vector<std::string> words;
};

// Refers to its own class through fallback, so loading one profile can load another.
class PadProfile : public ScriptableObject {
public:
    std::string title = "untitled";
    std::vector<PadRule> rules;
    std::vector<int32_t> buttons;
    Ref<PadProfile> fallback;
};

class PadUser : public MonoBehaviour {
public:
    Ref<PadProfile> profile;
    std::vector<Ref<PadProfile>> profiles;
};

class DataAssetTest : public ContentTest {};

TEST_F(DataAssetTest, AFileFillsNestedListsAndReferencesAndLoadsOnce) {
    auto pad = Resources::Load<PadProfile>("profiles/Pad");
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->name(), "Pad");
    EXPECT_EQ(pad->title, "Test pad");
    ASSERT_EQ(pad->rules.size(), 2u);
    EXPECT_EQ(pad->rules[0].name, "Pad One");
    EXPECT_EQ(pad->rules[0].words, (std::vector<std::string>{"Linux", "Mac"}));
    EXPECT_TRUE(pad->rules[1].regex);
    EXPECT_TRUE(pad->rules[1].words.empty());
    EXPECT_EQ(pad->buttons, (std::vector<int32_t>{3, 7}));
    ASSERT_TRUE(pad->fallback);
    EXPECT_EQ(pad->fallback->title, "Spare");
    EXPECT_TRUE(pad->fallback->rules.empty()) << "fields left out keep their defaults";

    // Scene fields and lists name the asset by path and get the one loaded object.
    auto roots = SceneBuilder::Build(SceneFileReader::ParseScene("scenes/Pads.json", R"({"objects": [{"name": "User",
        "components": [{"type": "tests.PadUser", "fields": {"profile": {"asset": "resources/profiles/Pad.json"},
        "profiles": [{"asset": "resources/profiles/Spare.json"}, {"asset": "resources/profiles/Pad.json"}]}}]}]})"));
    // The scene names the assets by full path with extension, while the profile above was loaded
    // by its short resource path; both have to lead to the same object.
    auto user = roots.at(0)->GetComponent<PadUser>();
    EXPECT_TRUE(user->profile == pad);
    ASSERT_EQ(user->profiles.size(), 2u);
    // Spare was first loaded as the fallback of Pad, and the list gets that same object.
    EXPECT_TRUE(user->profiles[0] == pad->fallback);
    EXPECT_TRUE(user->profiles[1] == pad);
}

TEST_F(DataAssetTest, ABadFileIsRejectedWholeNamingFileAndField) {
    // Each pair holds a file and the field its error must name: a misspelt key is reported as
    // written in the file, and trouble inside a nested rule is reported under the outer field,
    // rules.
    const std::pair<const char*, const char*> cases[] = {
        {"resources/profiles/Misspelt.json", "ruels"},
        {"resources/profiles/BadNested.json", "rules"},
        {"resources/profiles/BadFallback.json", "fallback"},
        {"resources/profiles/NotAnAsset.json", "asset"},
    };
    for (const auto& [file, field] : cases) {
        SCOPED_TRACE(file);
        // Counted anew for each file, so the check compares only what this load left behind.
        const size_t before = Assets::Count();
        try {
            Assets::Load(file);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.file(), file);
            EXPECT_EQ(error.field(), field) << error.what();
        }
        EXPECT_EQ(Assets::Count(), before) << "nothing of a rejected file is kept";
    }
    // The same file makes Assets::Load throw, so callers of Resources have to test for null
    // instead.
    EXPECT_FALSE(Resources::Load("profiles/Misspelt")) << "Resources answers null for a rejected file";
}

TEST_F(DataAssetTest, CreateInstanceMakesAFreshObjectOfARegisteredClass) {
    auto made = ScriptableObject::CreateInstance<PadProfile>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->title, "untitled");
    EXPECT_FALSE(ScriptableObject::CreateInstance<PadProfile>() == made);
    // Creating by runtime type gives a reference to the base class, which As narrows to the
    // profile.
    auto byType = ScriptableObject::CreateInstance(Type::Of<PadProfile>());
    EXPECT_TRUE(byType.As<PadProfile>());
    // PadUser is registered too, but as a component; only classes derived from ScriptableObject
    // can be created this way.
    EXPECT_THROW(ScriptableObject::CreateInstance(Type::Of<PadUser>()), ArgumentError);
}

} // namespace
} // namespace engine::testing

// The strings are the names files use, and they must match the keys exactly. A member not listed
// here could not be filled from a file.
ENGINE_REGISTRATION {
    using namespace engine;
    using namespace engine::testing;
    Registration::Struct<PadRule>("tests.PadRule")
        .Field("name", &PadRule::name)
        .Field("regex", &PadRule::regex)
        .Field("words", &PadRule::words);
    Registration::Class<PadProfile>("tests.PadProfile")
        .Base<ScriptableObject>()
        .Field("title", &PadProfile::title)
        .Field("rules", &PadProfile::rules)
        .Field("buttons", &PadProfile::buttons)
        .Field("fallback", &PadProfile::fallback);
    Registration::Class<PadUser>("tests.PadUser")
        .Base<MonoBehaviour>()
        .Field("profile", &PadUser::profile)
        .Field("profiles", &PadUser::profiles);
}
