/*
 * Checks the scalar math helpers: wrapping, interpolation, rounding, comparison, powers of two,
 * damping, noise and colour-space curves. Most tests feed fixed inputs and compare with
 * hand-derived results, with stress on ends, ties and non-finite values. The damping tests instead
 * run a frame loop, feeding value and velocity back into the next call. The noise test sweeps many
 * points and checks bounds and continuity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/lang/Exceptions.h"

using engine::Mathf;

namespace {

// Two inputs and the result, shared by the tables of the wrapping test.
struct Case3 {
    float a, b, expected;
};

TEST(Mathf, RepeatPingPongAndAngleWrapping) {
    // The result lies in [0, length) even for negative input: -0.5 with length 3 gives 2.5, and
    // the exact multiples 6 and -3 give 0.
    for (const Case3& c : {Case3{3.5f, 3.0f, 0.5f}, {-0.5f, 3.0f, 2.5f}, {6.0f, 3.0f, 0.0f}, {-3.0f, 3.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << c.a << " repeat " << c.b;
    }
    // A triangle wave with period 2 * length: 2.5 with length 2 has passed the top by 0.5 and
    // comes back to 1.5.
    for (const Case3& c : {Case3{0.5f, 2.0f, 0.5f}, {2.5f, 2.0f, 1.5f}, {4.0f, 2.0f, 0.0f}, {-0.5f, 2.0f, 0.5f}}) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << c.a << " pingpong " << c.b;
    }
    // DeltaAngle: the shortest signed turn, 180 rather than -180.
    for (const Case3& c : {Case3{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
                           {0.0f, -180.0f, 180.0f}, {1080.0f, 90.0f, 90.0f}, {-90.0f, 90.0f, 180.0f}}) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
    }
}

TEST(Mathf, InterpolationClampsTExceptUnclampedForms) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would divide zero by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // LerpAngle goes the short way round, across 0/360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // The short turn from 10 to 350 is -20 degrees, and a quarter of it leads to 5.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
    // The result is not wrapped into 0 to 360: 270 is reached as -90.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 270.0f, 1.0f), -90.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    // Heads for 370, the near equivalent of 10, so a step of 5 from 350 gives 355.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(Mathf, RoundingHalvesToEvenAndSaturatesIntConversions) {
    struct Case {
        float value;
        int32_t round, floor, ceil;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Input that does
    // not fit an int32_t, NaN and infinity included, gives INT32_MIN whatever its sign, so callers
    // can't tell overflow in one direction from the other.
    for (const Case& c : {Case{0.5f, 0, 0, 1}, {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
                          {-2.5f, -2, -3, -2}, {2.4f, 2, 2, 3}, {2.6f, 3, 2, 3},
                          {3e9f, INT32_MIN, INT32_MIN, INT32_MIN}, {-3e9f, INT32_MIN, INT32_MIN, INT32_MIN},
                          {nan, INT32_MIN, INT32_MIN, INT32_MIN}, {Mathf::Infinity, INT32_MIN, INT32_MIN, INT32_MIN},
                          {-2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyAbsoluteFloor) {
    // The tolerance grows with the operands: a gap of 5e-7 passes at 1 and 1e-5 does not, yet 0.5
    // passes at a million.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    // Next to zero a relative tolerance vanishes, so a floor of a few Epsilon takes over; 1e-30 is
    // far above it.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon * 4.0f));
    // The smallest positive subnormal float. Flushing subnormals to zero would lose it.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
}

TEST(Mathf, SignClampAndLists) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Zero counts as positive, with either sign bit.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list gives 0 rather than failing.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    // The magnitude 2147483648 does not fit in an int32_t, so this throws instead of wrapping.
    EXPECT_THROW(Mathf::Abs(INT32_MIN), engine::OverflowError);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    // The curve works on the magnitude and puts the sign back: 0.5 squared is 0.25, returned as
    // -0.25.
    EXPECT_FLOAT_EQ(Mathf::Gamma(-0.5f, 1.0f, 2.0f), -0.25f);
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    EXPECT_EQ(Mathf::NextPowerOfTwo(1), 1);
    // 80 is 16 away from 64 but 48 from 128; 100 is 36 away from 64 and 28 from 128.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(80), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(96), 128); // a tie goes up
    // The nearer power, 2^31, does not fit in an int32_t, so the result stays at 2^30.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(INT32_MAX), 1 << 30);
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
    // SmoothDamp updates velocity through the reference, so the same variable must be passed on
    // from frame to frame.
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    // 600 steps of 1/60 s make 10 seconds, long against the smoothing time of 0.3.
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeedAndPausedFrames) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        // At most 5 units per second over 0.1 s, so a step may cover 0.5; the extra 1e-4 absorbs
        // float rounding.
        const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 1.0f, 5.0f, 0.1f);
        EXPECT_LE(next - value, 5.0f * 0.1f + 1e-4f);
        value = next;
    }
    // A paused frame (deltaTime 0) at the target leaves a zero velocity, not NaN.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.5f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 0.0f;
    // The short way round: towards 370, not back down to 10.
    EXPECT_NEAR(Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.1f, Mathf::Infinity, 10.0f), 370.0f, 0.01f);
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    EXPECT_EQ(Mathf::PerlinNoise(1.3f, 7.9f), Mathf::PerlinNoise(1.3f, 7.9f));
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, 4.0f), 0.5f); // zero at lattice points
    float low = 1.0f, high = 0.0f;
    // x runs from -100 to about 246 and y starts at a million, which covers negative and large
    // coordinates.
    for (int i = 0; i < 2000; ++i) {
        const float x = static_cast<float>(i) * 0.173f - 100.0f;
        const float y = static_cast<float>(i) * 0.0917f + 1e6f;
        const float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        // A jump at a cell border would break this bound on a step of 0.001.
        ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
        low = std::min(low, n);
        high = std::max(high, n);
    }
    // A constant 0.5 would pass the checks in the loop, so the samples must also spread out.
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.0f);
}

TEST(Mathf, GammaAndLinearSpaceAreInverse) {
    // 0 and 0.02 fall on the straight part of the sRGB curve near black, the others on the power
    // part.
    for (float v : {0.0f, 0.02f, 0.2f, 0.5f, 1.0f}) {
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
    }
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
}

} // namespace
