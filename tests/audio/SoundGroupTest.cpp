/*
 * Checks how a sound group works out its effective volume and mute from its own values, its fader
 * and its parent group, and how groups are found by name. Volume passes down the object hierarchy
 * as a product and mute as an either-or. Fades move the fader over real time, and a lookup by name
 * must give a living group.
 */
#include <gtest/gtest.h>

#include "audio/groups/SoundGroup.h"
#include "audio/voices/VoiceBase.h"
#include "engine/time/Time.h"
#include "tween/host/Tweens.h"
#include "tests/audio/LogCapture.h"
#include "tests/audio/SoundFixture.h"

namespace skarvel {
namespace {

using engine::Ref;

class SoundGroupTest : public testing::SoundTest {
protected:
    // Volume is written after the component is added, so RecomputeVolume brings the effective
    // volume up to date without waiting for a step.
    Ref<SoundGroup> Group(const std::string& name, float volume, const Ref<engine::GameObject>& parent = {}) {
        auto object = Make(name, parent);
        auto group = object->AddComponent<SoundGroup>();
        group->Volume = volume;
        group->RecomputeVolume();
        return group;
    }
};

TEST_F(SoundGroupTest, AChildCombinesItsVolumeAndMuteWithItsParent) {
    // The curve gives about 1.00054 at full fader, not 1. Dividing by it cancels that factor, so
    // the master comes out at 0.8.
    auto master = Group("Master", 0.8f / VoiceBase::VolumeCurve(1.0f));
    auto effects = Group("Effects", 0.5f, master->gameObject());
    Step();
    EXPECT_TRUE(effects->Parent() == master);
    EXPECT_NEAR(master->EffectiveVolume(), 0.8f, 1e-6f);
    // The child adds its own curve factor: 0.8 * 0.5 * 1.00054 is about 0.40022. A plain 0.4 would
    // miss the tolerance.
    EXPECT_NEAR(effects->EffectiveVolume(), 0.8f * 0.5f * 1.00054f, 1e-4f);
    effects->FadeTo(0.0f, 0.0f);
    EXPECT_EQ(effects->EffectiveVolume(), 0.0f);

    // The child is muted first, so muting and unmuting the parent afterwards would expose an
    // update that overwrites the child's own flag.
    effects->Muted = true;
    Step();
    master->Muted = true;
    Step();
    EXPECT_TRUE(effects->EffectiveMuted());
    master->Muted = false;
    Step();
    EXPECT_TRUE(effects->EffectiveMuted()) << "the child's own mute stays";
    effects->Muted = false;
    Step();
    EXPECT_FALSE(effects->EffectiveMuted());
}

TEST_F(SoundGroupTest, AParentThatWakesLaterReachesItsChild) {
    auto master = Make("Master");
    master->SetActive(false);
    auto music = Make("Music", master);
    auto group = music->AddComponent<SoundGroup>();
    group->Volume = 0.5f;
    auto masterGroup = master->AddComponent<SoundGroup>();
    masterGroup->Volume = 0.5f;
    // Both groups were added under an inactive object, the child's before the parent's. Activation
    // must link them without a step: 0.5 * 0.5 with one curve factor per group is about 0.25027.
    master->SetActive(true);
    EXPECT_NEAR(group->EffectiveVolume(), 0.25f * 1.00054f * 1.00054f, 1e-4f);
}

TEST_F(SoundGroupTest, FadesRunInRealTimeAndANewFadeReplacesTheOld) {
    auto group = Group("Music", 1.0f);
    Step();
    group->FadeTo(2.0f, 0.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(group->Fader, 0.5f, 0.05f);
    engine::Time::set_timeScale(0.0f);  // game time stands still; the fade goes on
    // The new fade starts from the 0.5 reached so far, so halfway to 1 it stands at 0.75. If the
    // old fade still ran, it would pull the level toward 0.
    group->FadeTo(1.0f, 1.0f);
    StepSeconds(0.5);
    EXPECT_NEAR(group->Fader, 0.75f, 0.05f);
    group->StopFade();
    const float reached = group->Fader;
    StepSeconds(1.0);
    EXPECT_EQ(group->Fader, reached);
    EXPECT_NEAR(group->EffectiveVolume(), VoiceBase::VolumeCurve(reached), 1e-6f);
    // The time scale is shared by the whole engine, so it goes back to 1.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(SoundGroupTest, AGroupFadeTakesTheTweenRootsEaseWhileAVoiceFadeStaysLinear) {
    Tweens::Configure();  // the root ease of the game: quadratic ease-out
    auto group = Group("Music", 1.0f);
    auto voice = MakeVoice();
    auto settings = Settings({ToneEntry("hum", 5.0f)});
    settings->Group = "";
    voice->Play(settings, settings->PickClip(), 1.0f, 1.0f);
    Step();
    group->FadeTo(2.0f, 0.0f);
    voice->FadeOut(false, 2.0f);
    StepSeconds(1.0);
    // Halfway through, quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way, leaving
    // 0.25, while the linear voice fade leaves 0.5.
    EXPECT_NEAR(group->Fader, 0.25f, 0.05f);
    EXPECT_NEAR(voice->FadeLevel, 0.5f, 0.05f);
}

TEST_F(SoundGroupTest, FindSkipsADestroyedGroupForTheOneThatReplacedIt) {
    auto old = Group("Music", 1.0f);
    EXPECT_TRUE(SoundGroup::Find("Music") == old);
    engine::Object::Destroy(old->gameObject());
    // The step lets the destruction finish before a second group takes the same name. The earlier
    // Find has already returned the old group, so a stale result would show here.
    Step();
    auto replacement = Group("Music", 0.5f);
    EXPECT_TRUE(SoundGroup::Find("Music") == replacement);
    SoundGroup::FadeNamed("Music", 0.0f, 0.0f);
    EXPECT_EQ(replacement->Fader, 0.0f);

    // Capture starts just before the failing lookup, so the single entry belongs to it.
    testing::LogCapture warnings;
    EXPECT_FALSE(SoundGroup::Find("Nobody"));
    EXPECT_EQ(warnings.Entries().size(), 1u);
}

} // namespace
} // namespace skarvel
