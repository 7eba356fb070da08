/*
 * Checks the random generator: its raw word sequence, replay from a seed or saved state, range
 * limits and geometric samples. The sampling calls draw from one shared static state and advance
 * it, so results depend on the order of calls. Tests that rely on a sequence therefore seed or set
 * the state first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"

using engine::Random;
using engine::Vector3;

namespace {

// Resets the shared state after a test, so that a seed or a hand-made state does not leak into the
// next one.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::ResetState(); }
};

TEST_F(RandomTest, SeedGivesTheXorshiftSequence) {
    // Expected words computed independently from the seeding and xorshift128 recurrences.
    Random::State state = Random::StateFromSeed(42);
    EXPECT_EQ(Random::NextBits(state), 4076870683u);
    EXPECT_EQ(Random::NextBits(state), 2922739962u);
    EXPECT_EQ(Random::NextBits(state), 1700172395u);
    // A negative seed is taken by its bit pattern, so -1 starts as 4294967295.
    const Random::State negative = Random::StateFromSeed(-1);
    EXPECT_EQ(negative.s0, 4294967295u);
    EXPECT_EQ(negative.s1, 2482534044u);
    EXPECT_EQ(negative.s3, 110473122u);
}

TEST_F(RandomTest, SameSeedOrRestoredStateReplaysTheSequence) {
    Random::InitState(7);
    const float a = Random::value();
    const int b = Random::Range(0, 1000);
    // Saved after two draws and before the third, so restoring it must replay exactly that third
    // draw.
    const Random::State saved = Random::state();
    const Vector3 c = Random::insideUnitSphere();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    EXPECT_TRUE(Random::state() == saved);
    Random::set_state(saved);
    EXPECT_TRUE(Random::insideUnitSphere().Equals(c));
    Random::InitState(8);
    EXPECT_NE(Random::value(), a);
}

TEST_F(RandomTest, IntRangeExcludesMaxAndFloatRangeIsClosed) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        const int reversed = Random::Range(10, 5); // (5, 10]
        ASSERT_GT(reversed, 5);
        ASSERT_LE(reversed, 10);
        const float f = Random::Range(0.1f, 0.7f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.7f);
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    // 2000 draws must hit the whole of -2 to 2, which is five values.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // The width here is 2^32 - 1, too large for a signed 32-bit difference.
    const int wide = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST_F(RandomTest, ValueReachesBothEnds) {
    // With s0 = 0 the next word is s3 ^ (s3 >> 19): pick s3 so that its low 23 bits come out all
    // zero, then all one.
    Random::set_state({0u, 0u, 0u, 0u});
    EXPECT_EQ(Random::value(), 0.0f);
    // 0x007FFFF0 >> 19 is 0xF, and the xor of the two is 0x007FFFFF.
    Random::set_state({0u, 0u, 0u, 0x007FFFF0u});
    EXPECT_EQ(Random::value(), 1.0f);
}

TEST_F(RandomTest, GeometricSamplesStayInTheirShapes) {
    Random::InitState(3);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f + 1e-6f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
        const engine::Quaternion q = Random::rotation();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const engine::Quaternion u = Random::rotationUniform();
        ASSERT_NEAR(engine::Quaternion::Dot(u, u), 1.0f, 1e-5f);
        const engine::Color c = Random::ColorHSV();
        ASSERT_EQ(c.a, 1.0f);
        ASSERT_LE(c.maxColorComponent(), 1.0f + 1e-6f);
    }
    // Spread: the mean of many directions is near the centre.
    Vector3 sum;
    // The mean of 4000 independent directions has a typical length of 1 / sqrt(4000), about 0.016,
    // well under the limit.
    for (int i = 0; i < 4000; ++i) sum += Random::onUnitSphere();
    EXPECT_LT((sum / 4000.0f).magnitude(), 0.05f);
}

} // namespace
