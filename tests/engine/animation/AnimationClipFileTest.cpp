/*
 * Checks clip files all the way from JSON text to a moving model. The first tests hand text
 * straight to AnimationClipReader and look at the resulting curves, or at the file, object and
 * field that the thrown error names. The later ones load clips by asset path, once through
 * Resources to see a bad file rejected and once through a scene whose Animation then plays for a
 * few frames.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/SceneFileError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {
namespace {

class AnimationClipFileTest : public EngineTest {};

// Wraps curve objects in the outer structure of a clip file. The text goes into the array
// unchanged, so a caller with several curves supplies the commas between them.
std::string ClipFile(const std::string& curves) {
    return R"({ "animationClip": { "wrapMode": "PingPong", "curves": [)" + curves + "] } }";
}

TEST_F(AnimationClipFileTest, AClipFileGivesItsCurvesByPathAndProperty) {
    const auto clip = AnimationClipReader::Parse("resources/animations/Sway.json", ClipFile(R"(
        { "path": "Body/Head", "property": "localRotation.z",
          "keys": [ { "time": 0, "value": 0, "outTangent": 1 }, { "time": 1.5, "value": 2, "inTangent": -1 } ] },
        { "path": "", "property": "localScale.y", "keys": [ { "time": 0.5, "value": 3 } ] })"));
    // The text has no name field, so the name comes from the file name without folder and
    // extension.
    EXPECT_EQ(clip->name(), "Sway");
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    // The file gives no frame rate, so this is the default.
    EXPECT_EQ(clip->frameRate(), 60.0f);
    // The length is the latest key time of all curves, here 1.5 from the first against 0.5 from
    // the second.
    EXPECT_EQ(clip->length(), 1.5f);
    ASSERT_EQ(clip->Curves().size(), 2u);
    const auto& sway = clip->Curves()[0];
    EXPECT_EQ(sway.path, "Body/Head");
    EXPECT_EQ(sway.channel, ClipChannel::RotationZ);
    EXPECT_EQ(sway.curve.keys()[0].outTangent, 1.0f);
    EXPECT_EQ(sway.curve.keys()[1].inTangent, -1.0f);
    EXPECT_EQ(clip->Curves()[1].channel, ClipChannel::ScaleY);
}

TEST_F(AnimationClipFileTest, ABadClipFileIsAnErrorNamingTheFileAndTheCurve) {
    // A valid key at time 0, reused as filler. Its time matters: placed after a key at time 1 it
    // is out of order, and placed twice it repeats a time, so both errors fall on keys[1].
    const std::string good = R"({ "time": 0, "value": 1 })";
    struct Case {
        const char* name;
        std::string text;
        std::string curve;  // the object the error names
        std::string field;
    };
    // The object is named by index, path and property where those could be read, and by index
    // alone when the path is missing or a key has an unknown field. A repeated curve is blamed on
    // the second one, curves[1]. The value 1e39 is a valid double but exceeds the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {"unknown property", ClipFile(R"({ "path": "Arm", "property": "localSkew.x", "keys": [)" + good + "] }"),
         "curves[0] 'Arm' localSkew.x", "property"},
        {"keys out of order",
         ClipFile(R"({ "path": "Arm", "property": "localPosition.x", "keys": [{ "time": 1, "value": 0 }, )" + good +
                  "] }"),
         "curves[0] 'Arm' localPosition.x", "keys[1].time"},
        {"a key twice at one time",
         ClipFile(R"({ "path": "Arm", "property": "localPosition.x", "keys": [)" + good + ", " + good + "] }"),
         "curves[0] 'Arm' localPosition.x", "keys[1].time"},
        {"a number beyond single precision",
         ClipFile(R"({ "path": "Leg", "property": "localScale.z", "keys": [{ "time": 0, "value": 1e39 }] })"),
         "curves[0] 'Leg' localScale.z", "keys[0].value"},
        {"a missing value",
         ClipFile(R"({ "path": "", "property": "localScale.z", "keys": [)" + good + R"(, { "time": 2 }] })"),
         "curves[0] '' localScale.z", "keys[1].value"},
        {"a missing path", ClipFile(R"({ "property": "localScale.z", "keys": [)" + good + "] }"), "curves[0]",
         "path"},
        {"a field of no meaning",
         ClipFile(R"({ "path": "Arm", "property": "localPosition.x",
                       "keys": [{ "time": 0, "value": 1, "ease": 2 }] })"),
         "curves[0]", "keys[0].ease"},
        {"no keys", ClipFile(R"({ "path": "Arm", "property": "localPosition.x", "keys": [] })"),
         "curves[0] 'Arm' localPosition.x", "keys"},
        {"a curve twice",
         ClipFile(R"({ "path": "Arm", "property": "localPosition.x", "keys": [)" + good +
                  R"(] }, { "path": "Arm", "property": "localPosition.x", "keys": [)" + good + "] }"),
         "curves[1] 'Arm' localPosition.x", "property"},
        {"no curves", R"({ "animationClip": { "name": "x" } })", "", "curves"},
        {"not a clip", R"([1, 2])", "", "animationClip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AnimationClipReader::Parse("resources/animations/Bad.json", c.text);
            // Reached only if Parse accepts the text. ADD_FAILURE records that without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const SceneFileError& error) {
            EXPECT_EQ(error.file(), "resources/animations/Bad.json");
            // Compares only the beginning of the object path, so an expected curves[0] allows more
            // text after it and an empty expectation matches any path. If the actual path is
            // shorter, substr returns all of it and the comparison fails without throwing.
            EXPECT_EQ(error.objectPath().substr(0, c.curve.size()), c.curve) << error.what();
            EXPECT_EQ(error.field(), c.field) << error.what();
        }
    }
}

TEST_F(AnimationClipFileTest, NothingOfABadClipFileLoads) {
    ContentFolder::set_Root("tests/engine/animation/content");
    // Counted before and after, so a clip that was registered and then abandoned halfway would
    // show up.
    const size_t loaded = Assets::Count();
    // Through Resources a bad file gives an empty reference and one logged error, where the reader
    // itself throws.
    EXPECT_FALSE(Resources::Load<AnimationClip>("animations/Broken"));
    EXPECT_EQ(Assets::Count(), loaded);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("resources/animations/Broken.json"), std::string::npos) << errors[0].message;
    EXPECT_NE(errors[0].message.find("'Body/Head' localRotation.z"), std::string::npos) << errors[0].message;
}

TEST_F(AnimationClipFileTest, ASceneGivesAChildAnAnimationWithClipsByPath) {
    // The idle clip appears twice, as the default and in the list, and the count of 2 below shows
    // that it gets a single state.
    constexpr const char* kScene = R"({ "objects": [
        { "name": "Creature", "children": [
            { "name": "Model",
              "components": [{ "type": "engine.Animation", "fields": {
                  "clip": { "asset": "resources/animations/CreatureIdle.json" },
                  "clips": [{ "asset": "resources/animations/CreatureIdle.json" },
                            { "asset": "resources/animations/CreatureWalk.json" }] } }],
              "children": [{ "name": "Body", "children": [{ "name": "Head" }] }] } ] } ] })";
    for (const auto& root : SceneBuilder::Build(SceneFileReader::ParseScene("scenes/Creature.json", kScene)))
        Lifecycle::AddRoot(runtime().ActiveScene(), root);
    auto model = GameObject::Find("Model");
    ASSERT_TRUE(model);
    auto animation = model->GetComponent<Animation>();
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->GetClipCount(), 2);
    // The state is looked up as Walk although the asset is called CreatureWalk, so the key is not
    // the file name. Loading the path again gives a clip equal to the one the scene uses.
    EXPECT_EQ((*animation)["Walk"]->clip(), Resources::Load<AnimationClip>("animations/CreatureWalk"));
    EXPECT_EQ((*animation)["Walk"]->wrapMode(), WrapMode::Loop);
    EXPECT_TRUE(animation->IsPlaying("Idle"));  // the default clip plays by itself

    // Four frames of 0.25 s make exactly one second.
    runtime().time().frameTime = 0.25;
    Step(4);  // a second into the idle: the body is up, the head tilted
    auto bodyTransform = model->transform()->Find("Body");
    EXPECT_NEAR(bodyTransform->localPosition().y, 0.55f, 1e-5f);
    EXPECT_GT(bodyTransform->Find("Head")->localRotation().z, 0.0f);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace engine::testing
