/*
 * Checks playing through sound definitions: where the voice goes, when it returns to the pool, and
 * how limit mode, chance and position affect it. A played voice becomes a child of its target for
 * as long as it sounds, then moves back under the pool. The tests use that parent link, the
 * voice's name and the mixed output as evidence.
 */
#include <gtest/gtest.h>

#include "audio/sounds/SoundDefinition.h"
#include "audio/voices/VoicePool.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::Ref;

class SoundPlayTest : public testing::SoundTest {
protected:
    std::shared_ptr<SoundSettings> Define(const Ref<engine::GameObject>& object, const std::string& names) {
        auto definition = object->AddComponent<SoundDefinition>();
        definition->Names = names;
        definition->Settings->Group = "";
        definition->Settings->Clips = {ToneEntry("a", 3.0f), ToneEntry("b", 3.0f)};
        return definition->Settings;
    }
    // Looks at direct children of the target, which is where playing voices are attached. A voice
    // that is fading out still counts, one returned to the pool does not.
    static int VoicesPlaying(const Ref<engine::GameObject>& target) {
        int playing = 0;
        for (int32_t i = 0; i < target->transform()->childCount(); ++i)
            if (auto voice = target->transform()->GetChild(i)->GetComponent<VoiceBase>(); voice && voice->IsPlaying())
                ++playing;
        return playing;
    }
};

TEST_F(SoundPlayTest, APlayedSoundSoundsUnderItsTargetAndGoesBackToThePoolAtItsEnd) {
    auto target = Make("Crate");
    auto settings = Define(target, "Hit");
    // Replaces the three-second clips from Define, so the sound ends by itself within the 0.3 s
    // stepped below.
    settings->Clips = {ToneEntry("short", 0.1f)};
    auto voice = SoundDefinition::Play(target->transform(), "hit");
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->Component()->transform()->parent() == target->transform());
    EXPECT_EQ(voice->Name(), "Voice (Crate)");
    EXPECT_TRUE(SoundDefinition::IsPlaying(target->transform(), "Hit"));
    Step();
    EXPECT_GT(MixedPeak(), 0.4f);
    StepSeconds(0.3);
    EXPECT_FALSE(SoundDefinition::IsPlaying(target->transform(), "Hit"));
    EXPECT_TRUE(voice->Component()->transform()->parent() == VoicePool::Instance()->transform());
    // Reading the peak empties the sink. This call discards what was mixed up to the end of the
    // sound, so the next reading covers just the two following steps.
    MixedPeak();
    Step(2);
    EXPECT_EQ(MixedPeak(), 0.0f);
    EXPECT_FALSE(SoundDefinition::Play(target->transform(), "Missing"));
}

TEST_F(SoundPlayTest, TheLimitModeActsPerTarget) {
    auto first = Make("First");
    auto second = Make("Second");
    auto settings = Define(first, "Loop");
    settings->FadeOut = 1.0f;

    // Mode 1 stops the voice already playing on the target and starts a new one. With a one-second
    // fade-out both play side by side at first, and after 1.1 s the new one is left.
    settings->LimitMode = 1;
    auto old = SoundDefinition::PlaySettings(first->transform(), settings);
    auto renewed = SoundDefinition::PlaySettings(first->transform(), settings);
    ASSERT_TRUE(old && renewed);
    EXPECT_FALSE(old == renewed);
    EXPECT_EQ(VoicesPlaying(first), 2) << "the stopped voice fades out beside the new one";
    StepSeconds(1.1);
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_TRUE(renewed->IsPlaying());

    // Mode 2 refuses a new voice while one plays on the same target. The renewed voice is about
    // 1.1 s into a three-second clip, so the first target is busy and the second is free.
    settings->LimitMode = 2;
    EXPECT_FALSE(SoundDefinition::PlaySettings(first->transform(), settings));
    EXPECT_TRUE(SoundDefinition::PlaySettings(second->transform(), settings));
}

TEST_F(SoundPlayTest, ChanceDoesNotGateTheFirstClip) {
    auto target = Make("Target");
    auto settings = Define(target, "Maybe");
    settings->Chance = 0.5f;
    // If the 0.5 chance applied to the first clip, 20 successes in a row would happen about once
    // in a million runs.
    for (int i = 0; i < 20; ++i) {
        auto voice = SoundDefinition::PlaySettings(target->transform(), settings);
        ASSERT_TRUE(voice);
        voice->Stop(true);
    }
}

TEST_F(SoundPlayTest, PlayAtPointMovesTheVoiceAndNamesItAfterTheSound) {
    auto owner = Make("Owner");
    auto definition = owner->AddComponent<SoundDefinition>();
    definition->Settings->Group = "";
    definition->Settings->Clips = {ToneEntry("a", 1.0f)};
    auto voice = definition->PlayAtPoint(owner->transform(), engine::Vector3(3.0f, 0.0f, 0.0f));
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->Component()->transform()->position().x, 3.0f);
    EXPECT_EQ(voice->Name(), "Voice (Owner)");
    // The sound's name is read at play time: without one the voice is named after the owner alone,
    // and once set it stands before the owner.
    definition->Names = "Bang";
    auto named = definition->PlayAtPoint(owner->transform(), engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(named->Name(), "Voice Bang (Owner)");
}

} // namespace
} // namespace skarvel
