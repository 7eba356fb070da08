/*
 * Checks the project settings from file to effect, and the path rules of the content folder.
 * Settings are parsed into a plain value first and reach the clocks, physics, screen, quality and
 * application only through Apply, so parsing can be tested on short texts alone. The later tests
 * cover opening addresses, phone platforms, finding resources by path and keeping paths inside the
 * folder.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/app/Screen.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFileError.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {
namespace {

class ProjectSettingsTest : public ContentTest {};

TEST_F(ProjectSettingsTest, AppliedSettingsReachClocksPhysicsScreenQualityAndApplication) {
    const ProjectSettings settings = ProjectSettings::Read();
    // The checks below compare with the settings file in the test content folder, so an edit to
    // that file has to be matched here.
    settings.Apply();

    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.1f);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));
    // An ignored pair holds in both directions, and a layer can also ignore itself, as 9 does.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));

    EXPECT_EQ(Screen::width(), 750);  // the first mode, as no size was given
    EXPECT_EQ(Screen::height(), 1334);
    EXPECT_EQ(Screen::dpi(), 326.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::resolutions(), (std::vector<Resolution>{{750, 1334, 60}, {640, 1136, 60}}));
    EXPECT_EQ(Screen::currentResolution(), (Resolution{750, 1334, 60}));

    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "High"}));
    // The level is an index into the names, so 0 means "Low".
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Application::version(), "2.3");
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
    EXPECT_EQ(Application::targetFrameRate(), 30);

    auto current = ProjectSettings::Current();
    EXPECT_EQ(current->tags, (std::vector<std::string>{"Untagged", "Player", "Prop"}));
    EXPECT_EQ(current->NameToLayer("Debris"), 9);
    // An empty name finds no layer and gives -1, instead of matching a layer that has no name.
    EXPECT_EQ(current->NameToLayer(""), -1);
    EXPECT_EQ(current->LayerToName(4), "Water");
    // An unknown axis gives a null pointer, so this has to stop the test before the pointer is
    // followed.
    ASSERT_NE(current->FindAxis("Steer"), nullptr);
    const InputAxis& steer = *current->FindAxis("Steer");
    EXPECT_EQ(steer.type, AxisType::JoystickAxis);
    EXPECT_EQ(steer.axis, 3);
    EXPECT_EQ(steer.joyNum, 2);
    EXPECT_TRUE(steer.invert);
    const InputAxis& horizontal = *current->FindAxis("Horizontal");
    EXPECT_EQ(horizontal.positiveButton, "right");
    EXPECT_FLOAT_EQ(horizontal.dead, 0.001f);
    EXPECT_TRUE(horizontal.snap);
}

TEST_F(ProjectSettingsTest, MissingKeysKeepTheEnginesDefaults) {
    const auto settings = ProjectSettings::Parse("project.json", "{}");
    // Comparing with a default-constructed value keeps this check valid when the built-in layers
    // change; the numbers below are fixed on purpose.
    const ProjectSettings defaults;
    EXPECT_EQ(settings.layers, defaults.layers);
    EXPECT_EQ(settings.gravity, Vector3(0, -9.81f, 0));
    EXPECT_EQ(settings.fixedTimestep, 0.02f);
    EXPECT_EQ(settings.platform, RuntimePlatform::LinuxPlayer);
    EXPECT_TRUE(settings.inputAxes.empty());
}

TEST_F(ProjectSettingsTest, ARejectedFileNamesTheKey) {
    // Nested keys are reported with dots and list entries with an index, as in layers[0]. The time
    // step must be more than just positive: 0.00005 is refused as well. Default level 3 fails
    // because a single level allows only index 0. An unknown key such as "gravty" is an error, so
    // a misspelling cannot quietly leave the default in place.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"gravity": [0, 1]})", "gravity"},
        {R"({"fixedTimestep": 0})", "fixedTimestep"},
        {R"({"fixedTimestep": 1e-30})", "fixedTimestep"},
        {R"({"fixedTimestep": 0.00005})", "fixedTimestep"},
        {R"({"layerCollisionMatrix": [["Player", "Nowhere"]]})", "layerCollisionMatrix"},
        {R"({"layers": [1]})", "layers[0]"},
        {R"({"inputAxes": [{"name": "X", "type": "Wheel"}]})", "inputAxes.type"},
        {R"({"quality": {"levels": ["Low"], "default": 3}})", "quality.default"},
        {R"({"screen": {"orientation": "Sideways"}})", "screen.orientation"},
        {R"({"application": {"platform": "Toaster"}})", "application.platform"},
        {R"({"gravty": [0, 1, 0]})", "gravty"},
    };
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text);
        try {
            ProjectSettings::Parse("project.json", text);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.file(), "project.json");
            // Matches the whole key path, so an error that named only the outer object would fail
            // for the nested cases.
            EXPECT_EQ(error.field(), key);
        }
    }
}

TEST_F(ProjectSettingsTest, OpenUrlOnlyRecordsTheAddress) {
    // The query holds a shell command substitution. If the address were passed to a shell, the
    // command would create the file that the last check looks for, so that file must not exist
    // before the test.
    const std::string address = "https://example.org/?q=$(touch /tmp/skarvel-open-url)";
    Application::OpenURL(address);
    EXPECT_EQ(Application::OpenedURLs(), std::vector<std::string>{address});
    EXPECT_FALSE(std::filesystem::exists("/tmp/skarvel-open-url"));
}

TEST_F(ProjectSettingsTest, MobilePlatformsArePhones) {
    const std::pair<RuntimePlatform, bool> cases[] = {{RuntimePlatform::IPhonePlayer, true},
                                                      {RuntimePlatform::Android, true},
                                                      {RuntimePlatform::LinuxPlayer, false},
                                                      {RuntimePlatform::OSXPlayer, false}};
    for (const auto& [platform, mobile] : cases) {
        // Sets the platform directly, so the phone check is tested without a settings file for
        // each case.
        Application::set_platform(platform);
        EXPECT_EQ(Application::isMobilePlatform(), mobile) << static_cast<int>(platform);
    }
}

TEST_F(ProjectSettingsTest, ResourcesFindTextAndPrefabsByPathWithoutExtension) {
    auto hello = Resources::Load<TextAsset>("texts/hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->name(), "hello");
    EXPECT_EQ(hello->text(), "Hello, yard.\nSecond line.\n");
    // A path with its extension leads to the object already loaded by the short path.
    EXPECT_TRUE(Resources::Load("texts/hello.txt") == hello) << "loaded once";
    auto config = Resources::Load<TextAsset>("data/config");
    ASSERT_TRUE(config);
    EXPECT_NE(config->text().find("\"lives\": 3"), std::string::npos);
    EXPECT_TRUE(Resources::Load<GameObject>("prefabs/Crate"));
    // The asset exists, but a request for another type gives null, not an error.
    EXPECT_FALSE(Resources::Load<GameObject>("texts/hello")) << "not a prefab";
    // Names that do not exist, paths that leave the folder, absolute paths and the empty path all
    // give null.
    for (const char* missing : {"texts/nothing", "../build", "../../../etc/passwd", "/etc/passwd", ""})
        EXPECT_FALSE(Resources::Load(missing)) << missing;
    // The failed lookups above must also have logged no error, since asking for a resource that
    // may not exist is ordinary use.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ProjectSettingsTest, ContentPathsResolveInsideTheFolder) {
    // A ".." is allowed as long as the result stays inside: scenes/.. leads back to the root,
    // which leaves build.json.
    EXPECT_EQ(ContentFolder::Resolve("scenes/../build.json"), std::filesystem::path(kTestContent) / "build.json");
    // In "a/./../../b" the first ".." only undoes "a"; the second one leaves the folder, so the
    // path is refused.
    for (const char* escape : {"../x.json", "scenes/../../x.json", "/etc/passwd", "a/./../../b", ""})
        EXPECT_THROW(ContentFolder::Resolve(escape), ArgumentError) << escape;
    // This path is valid but has no file, so the error is about reading and not about the
    // argument.
    EXPECT_THROW(ContentFolder::ReadText("scenes/Missing.json"), IOError);
    EXPECT_TRUE(ContentFolder::Exists("build.json"));
    // Exists answers false for a path outside the folder, where Resolve throws.
    EXPECT_FALSE(ContentFolder::Exists("../CMakeLists.txt"));
}

} // namespace
} // namespace engine::testing
