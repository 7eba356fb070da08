/*
 * Checks a sine wave's value, its range and its clock, which advances at most once per frame and
 * is driven here by setting the frame number and length by hand.
 */
#include <gtest/gtest.h>

#include "core/motion/SineWave.h"
#include "tests/core/math/FrameClock.h"

namespace skarvel {
namespace {

using SineWaveTest = testing_support::FrameClockTest;

TEST_F(SineWaveTest, EvaluatesAHalfCyclePerPeriod) {
    SineWave wave;
    EXPECT_EQ(wave.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(wave.Evaluate(0.5f), 1.0f);
    EXPECT_NEAR(wave.Evaluate(1.0f), 0.0f, 1e-6f);
    // Phase counts whole cycles while time counts half cycles, so 0.25 is already the peak.
    wave.phase = 0.25f;
    EXPECT_EQ(wave.Evaluate(0.0f), 1.0f);
}

TEST_F(SineWaveTest, OffsetAndAmplitudeSetTheRange) {
    SineWave wave;
    wave.offset = 1.0f;
    wave.amplitude = 2.0f;
    // The offset is scaled too: 2 * (1 - 1) = 0 and 2 * (1 + 1) = 4.
    EXPECT_EQ(wave.Range()->Min, 0.0f);
    EXPECT_EQ(wave.Range()->Max, 4.0f);
    EXPECT_NE(wave.Range(), wave.Range()) << "each call gives a range of the caller's own";
    EXPECT_EQ(wave.Evaluate(0.5f), 4.0f);
    wave.amplitude = -1.0f;
    EXPECT_FALSE(wave.Range()->IsValid());
}

TEST_F(SineWaveTest, AdvancesOncePerFrame) {
    SineWave wave;
    SetFrame(1, 0.25f);
    wave.Advance(0.1f);
    wave.Advance(0.1f);
    EXPECT_EQ(wave.Time(), 0.1f);
    wave.Value(); // same frame: no advance
    EXPECT_EQ(wave.Time(), 0.1f);

    SetFrame(2, 0.25f);
    // Value advances by the frame's own length: 0.1 + 0.25 = 0.35.
    EXPECT_EQ(wave.Value(), wave.Evaluate(0.35f));
    EXPECT_EQ(wave.Time(), 0.35f);

    SetFrame(3, 0.25f);
    wave.set_Time(5.0f); // setting the time blocks this frame's advance
    wave.Advance(0.1f);
    EXPECT_EQ(wave.Time(), 5.0f);
}

} // namespace
} // namespace skarvel
