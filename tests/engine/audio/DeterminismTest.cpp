/*
 * Checks that mixing is repeatable: the same scripted session is played twice in one process and
 * the two outputs must match exactly, sample for sample. Each session owns its Runtime, so the
 * second starts after the first has been torn down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSettings.h"
#include "engine/lang/StaticState.h"
#include "tests/engine/audio/AudioFixture.h"

namespace engine::testing {
namespace {

// One short session: voices at several pitches and rates, one looping, one scheduled, a
// change of volume mid-way; returns every sample it mixed.
std::vector<float> PlaySession() {
    Runtime runtime;
    auto make = [](const char* name, const Ref<AudioClip>& clip) {
        auto source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->set_playOnAwake(false);
        source->set_clip(clip);
        return source;
    };
    auto low = make("Low", SineClip(9000, 44100));
    low->set_pitch(0.61f);
    low->set_loop(true);
    auto high = make("High", SineClip(4000));
    high->set_pitch(1.37f);
    auto later = make("Later", SineClip(3000, 22050));
    low->Play();
    high->Play();
    later->PlayScheduled(0.0277);
    runtime.Step(5);
    high->set_volume(0.3f);
    // The audio clock stands at sample 4000 here, so the end falls near sample 4485, well before
    // the clip would run out by itself.
    later->SetScheduledEndTime(AudioSettings::dspTime() + 0.0101);
    runtime.Step(25);
    return AudioSystem::Get().Sink().ReadAll();
}

TEST(AudioDeterminismTest, TwoRunsMixTheSameSamples) {
    StaticState::ResetAll();
    const auto first = PlaySession();
    const auto second = PlaySession();
    ASSERT_EQ(first.size(), 30u * 800u * 2u);
    EXPECT_TRUE(first == second);
    // Guards against two silent sessions passing as equal.
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0.5f);
}

} // namespace
} // namespace engine::testing
