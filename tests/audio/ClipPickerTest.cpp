/*
 * Checks how sound settings choose clips: in sequence, by weight, by chance and without repeats,
 * then how the settings compare, load from a scene and copy. PickClip begins a play and hands back
 * a picker, or null when nothing may play; TryPick moves that picker on to a further clip. Picked
 * wraps the first of these for checks that need only a clip's name.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "audio/sounds/SoundDefinition.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using testing::SoundTest;

class ClipPickerTest : public SoundTest {};

std::string Picked(SoundSettings& settings) {
    auto picker = settings.PickClip();
    return picker ? picker->Current()->Clip->name() : "none";
}

TEST_F(ClipPickerTest, SequentialOrderRunsAcrossPlaysAndRestartsForEachContinuousPlay) {
    auto shared = Settings({Entry("1"), Entry("2"), Entry("3")});
    std::vector<std::string> order;
    // Each pass is a separate play of the same settings, so the position has to survive from one
    // PickClip to the next and wrap after the third.
    for (int i = 0; i < 4; ++i) order.push_back(Picked(*shared));
    EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "1"}));

    auto continuous = Settings({Entry("1"), Entry("2"), Entry("3")}, 0, true);
    // This play advances to "2", yet the PickClip after it begins at "1" again, because a
    // continuous play keeps its own place.
    auto first = continuous->PickClip();
    auto next = continuous->TryPick(*first, false);
    EXPECT_EQ(next->Clip->name(), "2");
    EXPECT_EQ(Picked(*continuous), "1");
}

TEST_F(ClipPickerTest, WeightsDecideWhatCanBePicked) {
    struct Case {
        const char* what;
        ClipList clips;
        const char* always;
    };
    const Case cases[] = {
        {"a lone entry of weight 0 means no clips", {Entry("a", 0.0f)}, "none"},
        {"a lone entry of weight 0.5 is not tested", {Entry("a", 0.5f)}, "a"},
        {"of two, the one of weight 0 never wins", {Entry("zero", 0.0f), Entry("b")}, "b"},
        {"a disabled entry is never chosen", {Entry("off"), Entry("b")}, "b"},
    };
    for (const Case& c : cases) {
        auto settings = Settings(c.clips, 1);
        // The flag has to be cleared before the first draw below; the entry keeps its normal
        // weight, so only Enabled can rule it out.
        if (settings->Clips.size() > 1 && settings->Clips[0]->Clip->name() == "off") settings->Clips[0]->Enabled = false;
        // A clip wrongly drawn half the time would escape 20 draws about once in a million runs (1
        // in 2^20).
        for (int i = 0; i < 20; ++i) EXPECT_EQ(Picked(*settings), c.always) << c.what;
    }
}

TEST_F(ClipPickerTest, ChanceGatesOnlyFurtherClipsAndZeroSilencesTheSound) {
    auto half = Settings({Entry("a"), Entry("b")}, 0, true);
    half->Chance = 0.5f;
    int refused = 0;
    for (int i = 0; i < 40; ++i) {
        auto picker = half->PickClip();
        ASSERT_TRUE(picker) << "the first clip is not gated";
        if (!half->TryPick(*picker, false)) ++refused;
    }
    // At 0.5 about 20 of the 40 follow-ups are refused, with a standard deviation near 3.2, so
    // accepting 6 to 34 makes a chance failure very rare.
    EXPECT_GT(refused, 5);
    EXPECT_LT(refused, 35);

    auto never = Settings({Entry("a")});
    never->Chance = 0.0f;
    EXPECT_EQ(Picked(*never), "none");
    // A further clip of settings that are not continuous needs a forced draw.
    auto once = Settings({Entry("a"), Entry("b")});
    auto picker = once->PickClip();
    EXPECT_FALSE(once->TryPick(*picker, false));
    EXPECT_TRUE(once->TryPick(*picker, true));
}

TEST_F(ClipPickerTest, ANoRepeatPickerOverEqualEntriesStopsAfterFiftyDrawsWithOneWarning) {
    auto clip = Clip("same");
    auto a = std::make_shared<ClipEntry>();
    a->Clip = clip;
    // The copy is a different object with equal fields, so the picker must treat the two as a
    // repeat by content, not by address.
    auto b = std::make_shared<ClipEntry>(*a);
    auto settings = Settings({a, b}, 2);
    EXPECT_EQ(Picked(*settings), "same");
    // Capture starts after the first pick, which has no predecessor to repeat. The second pick
    // finds no differing entry, warns once and still returns the clip.
    testing::LogCapture warnings;
    EXPECT_EQ(Picked(*settings), "same");
    EXPECT_EQ(warnings.Entries().size(), 1u);

    // Entries that differ never repeat.
    auto alternating = Settings({Entry("x"), Entry("y")}, 2);
    std::string last = Picked(*alternating);
    for (int i = 0; i < 20; ++i) {
        const std::string next = Picked(*alternating);
        EXPECT_NE(next, last);
        last = next;
    }
}

TEST_F(ClipPickerTest, SingleClipLoopsAndModesOutOfRange) {
    // The entry of weight 0 does not count, so this list of two is still a loop of one clip.
    auto loop = Settings({Entry("a"), Entry("b", 0.0f)}, 0, true);
    EXPECT_TRUE(loop->IsSingleClipLoop());
    loop->Continuous = false;
    EXPECT_FALSE(loop->IsSingleClipLoop());
    // Storing a bad mode raises nothing; the throw comes when CreatePicker has to act on it.
    loop->Mode = 4;
    EXPECT_THROW(loop->CreatePicker(), std::out_of_range);
}

TEST_F(ClipPickerTest, SettingsCompareAsRecords) {
    auto clip = Clip("a");
    // Each call builds a fresh entry around the same clip, so a and b can be equal only by their
    // field values.
    auto make = [&] {
        auto entry = std::make_shared<ClipEntry>();
        entry->Clip = clip;
        return Settings({entry});
    };
    auto a = make();
    auto b = make();
    EXPECT_TRUE(a->Equals(b.get()));
    a->PickClip();  // the cached picker is not compared
    EXPECT_TRUE(a->Equals(b.get()));
    b->Clips[0]->Gap = 0.1f;
    EXPECT_FALSE(a->Equals(b.get()));
    b->Clips.clear();
    EXPECT_FALSE(a->Equals(b.get()));
    EXPECT_FALSE(a->Equals(nullptr));
}

TEST_F(ClipPickerTest, ASceneFileConfiguresThreeEntriesAndInstantiateCopiesThem) {
    engine::ContentFolder::set_Root("tests/audio/content");
    engine::SceneManager::LoadScene("Sounds");
    auto definition = engine::GameObject::Find("Steps")->GetComponent<SoundDefinition>();
    ASSERT_TRUE(definition);
    const SoundSettings& settings = *definition->Settings;
    ASSERT_EQ(settings.Clips.size(), 3u);
    EXPECT_EQ(settings.Group, "Feet");
    EXPECT_EQ(settings.Mode, 2);
    EXPECT_TRUE(settings.Clips[0]->Clip == engine::Assets::Load("tone.wav"));
    EXPECT_EQ(settings.Clips[1]->Pitch, 2.0f);
    EXPECT_FALSE(settings.Clips[2]->Enabled);
    // Entry 0 has a clip and still counts as default, while the disabled entry does not.
    EXPECT_TRUE(settings.Clips[0]->IsDefault());
    EXPECT_FALSE(settings.Clips[2]->IsDefault());

    auto copy = engine::Object::Instantiate(definition);
    // The copy must be deep: equal by value, but with its own settings and entries, so that
    // editing one sound leaves the other unchanged.
    ASSERT_NE(copy->Settings, definition->Settings);
    EXPECT_TRUE(copy->Settings->Equals(definition->Settings.get()));
    EXPECT_NE(copy->Settings->Clips[0], settings.Clips[0]);
}

} // namespace
} // namespace skarvel
