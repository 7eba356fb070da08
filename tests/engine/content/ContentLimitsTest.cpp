/*
 * Checks two limits on content files: assets may not need themselves, directly or through others,
 * and objects may nest only to a fixed depth. Both are tested through the error a refused file
 * raises, which has to name the file, the object path, the field and the reason. Scenes for the
 * depth tests are generated as text, since they need an exact number of levels.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {
namespace {

class ContentLimitsTest : public ContentTest {};

// The asset is what the test loads; file and objectPath say where the error is reported, which can
// be another file reached on the way. The chain is the whole reason text.
struct Cycle {
    const char* asset;
    const char* file;
    const char* objectPath;
    const char* chain;
};

TEST_F(ContentLimitsTest, AnAssetThatNeedsItselfIsRefusedNamingTheChain) {
    // Loading Inner gives the longest chain: Inner needs Outer, Outer places Inner again, and only
    // that copy's reference finds Outer already loading. Nest fails differently, as a prefab
    // placed inside itself, so it has its own wording.
    const Cycle cases[] = {
        {"resources/cycles/Self.json", "resources/cycles/Self.json", "Self",
         "assets refer to each other: resources/cycles/Self.json -> resources/cycles/Self.json"},
        // The reference sits in a prefab placed inside the asset.
        {"resources/cycles/Outer.json", "resources/cycles/Inner.json", "Inner",
         "assets refer to each other: resources/cycles/Outer.json -> resources/cycles/Inner.json -> "
         "resources/cycles/Outer.json"},
        {"resources/cycles/Inner.json", "resources/cycles/Inner.json", "Inner",
         "assets refer to each other: resources/cycles/Inner.json -> resources/cycles/Outer.json -> "
         "resources/cycles/Inner.json -> resources/cycles/Outer.json"},
        {"resources/cycles/Nest.json", "resources/cycles/Nest.json", "Nest/Egg/Again",
         "prefab 'resources/cycles/Nest.json' contains itself: resources/cycles/Nest.json -> resources/cycles/Nest.json"},
    };
    for (const auto& cycle : cases) {
        SCOPED_TRACE(cycle.asset);
        // Twice: a refused load leaves nothing loading behind that would change the second answer.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                Assets::Load(cycle.asset);
                ADD_FAILURE() << "loaded";
            } catch (const SceneFileError& error) {
                EXPECT_EQ(error.file(), cycle.file);
                EXPECT_EQ(error.objectPath(), cycle.objectPath);
                EXPECT_EQ(error.field(), "prefab");
                EXPECT_EQ(error.reason(), cycle.chain);
            }
        }
    }
    // Checked after all the refused loads: neither the assets asked for nor those loaded on the
    // way may stay registered.
    EXPECT_EQ(Assets::Count(), 0u);
}

// A scene whose first object holds levels - 1 more, one below the other.
std::string NestedScene(int levels, const std::string& innermost = R"({"name": "L"})") {
    // Two levels give {"objects": [{"name": "L", "children": [{"name": "L"}]}]}: one opening and
    // one closing piece for each level above the innermost.
    std::string text = R"({"objects": [)";
    for (int i = 1; i < levels; ++i) text += R"({"name": "L", "children": [)";
    text += innermost;
    for (int i = 1; i < levels; ++i) text += "]}";
    return text + "]}";
}

std::string Path(int levels) {
    std::string path = "L";
    for (int i = 1; i < levels; ++i) path += "/L";
    return path;
}

TEST_F(ContentLimitsTest, ObjectsNestUpToTheMaximumDepthAndNoDeeper) {
    constexpr int kMax = SceneFileReader::kMaxDepth;
    auto roots = SceneBuilder::Build(SceneFileReader::ParseScene("scenes/Deep.json", NestedScene(kMax)));
    ASSERT_EQ(roots.size(), 1u);
    // The root counts as level 1, and each step to a first child adds one.
    int levels = 1;
    for (Transform* at = roots[0]->transform().Get(); at->childCount() > 0; at = at->GetChild(0).Get()) ++levels;
    EXPECT_EQ(levels, kMax);

    struct Deep {
        const char* what;
        std::string text;
        const char* file;
        std::string objectPath;
    };
    // The error belongs to the object at the maximum depth, because its children would be one
    // level too deep. That is why 3,000 levels report the same path as one level too many. In the
    // prefab case the object at the limit is the crate itself, so the error names the crate's file
    // and the path inside it.
    const Deep cases[] = {
        {"one level too many", NestedScene(kMax + 1), "scenes/Deep.json", Path(kMax)},
        {"3,000 levels", NestedScene(3000), "scenes/Deep.json", Path(kMax)},
        // A prefab's own levels count below the level it is placed at.
        {"through a prefab instance",
         NestedScene(kMax, R"({"prefab": "resources/prefabs/Crate.json", "name": "Crate"})"),
         "resources/prefabs/Crate.json", "Crate"},
    };
    for (const auto& deep : cases) {
        SCOPED_TRACE(deep.what);
        try {
            SceneFileReader::ParseScene("scenes/Deep.json", deep.text);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.file(), deep.file);
            EXPECT_EQ(error.objectPath(), deep.objectPath);
            EXPECT_EQ(error.field(), "children");
            // Looks only for the part that states the limit, built from the constant, so changing
            // the maximum does not break the test.
            EXPECT_NE(error.reason().find("at most " + std::to_string(kMax) + " levels"), std::string::npos)
                << error.reason();
        }
    }
}

} // namespace
} // namespace engine::testing
