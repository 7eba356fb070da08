/*
 * Covers FloatRange as a continuous interval and as a grid of evenly spaced points. The optional
 * third constructor argument selects the grid, and Quantize, Evaluate and RandomValue then give
 * grid points. Inverted, zero-length and NaN ranges can be built, and the tests fix what each of
 * them returns. Scale and Offset change a range in place, which is why the shared constants must
 * be const.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <type_traits>

#include "core/math/FloatRange.h"
#include "engine/math/Random.h"

namespace skarvel {
namespace {

TEST(FloatRangeTest, ContinuousRangeMeasuresInterpolatesAndClamps) {
    const FloatRange range(2.0f, 6.0f);
    EXPECT_TRUE(range.IsValid());
    EXPECT_EQ(range.Length(), 4.0f);
    EXPECT_EQ(range.Center(), 4.0f);
    EXPECT_EQ(range.InverseLerp(5.0f), 0.75f);
    EXPECT_EQ(range.InverseLerp(8.0f), 1.0f);
    // (8 - 2) / 4 = 1.5, where InverseLerp stops at 1. Evaluate doesn't clamp either: 2 + 1.5 * 4
    // = 8.
    EXPECT_EQ(range.InverseLerpUnclamped(8.0f), 1.5f);
    EXPECT_EQ(range.Evaluate(0.5f), 4.0f);
    EXPECT_EQ(range.Evaluate(1.5f), 8.0f);
    EXPECT_TRUE(range.Contains(6.0f));
    EXPECT_FALSE(range.Contains(6.0001f));
    EXPECT_EQ(range.Clamp(-3.0f), 2.0f);
}

TEST(FloatRangeTest, QuantizeSnapsToTheGridWithHalvesToEven) {
    const FloatRange range(0.0f, 10.0f, 1); // grid 0, 5, 10, continued past the bounds
    // Each value is divided by the spacing of 5, rounded and multiplied back: 7.5 / 5 = 1.5 rounds
    // to 2 and gives 10, while 2.5 / 5 = 0.5 rounds to 0. Nothing is clamped, so 13 goes to 15.
    const std::pair<float, float> cases[] = {{7.4f, 5.0f}, {7.6f, 10.0f}, {2.5f, 0.0f}, {7.5f, 10.0f},
                                            {-7.6f, -10.0f}, {-2.5f, 0.0f}, {-7.5f, -10.0f}, {13.0f, 15.0f}};
    for (auto [x, expected] : cases) EXPECT_EQ(range.Quantize(x), expected) << x;
    EXPECT_EQ(range.ClampQuantized(13.0f), 10.0f);
    // 0.3 of the way is 3, and the nearest grid point to 3 is 5.
    EXPECT_EQ(range.Evaluate(0.3f), 5.0f);
}

TEST(FloatRangeTest, NegativeStepsAreContinuous) {
    for (int32_t steps : {-1, -5}) EXPECT_EQ(FloatRange(0.0f, 10.0f, steps).Quantize(7.4f), 7.4f);
}

TEST(FloatRangeTest, RandomValueOfTwoPointGridGivesEachEndHalfTheTime) {
    // A fixed seed makes the draws repeatable, so the tolerance below can't fail by chance from
    // run to run.
    engine::Random::InitState(1234);
    // The count is of points between the ends, so 0 leaves only the two ends themselves.
    const FloatRange range(0.0f, 10.0f, 0);
    std::map<float, int> histogram;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++histogram[range.RandomValue()];
    // Only drawn values become keys, so a size of 2 proves that nothing between the ends came up.
    // Each end may then differ from 10000 by 400.
    ASSERT_EQ(histogram.size(), 2u);
    EXPECT_NEAR(histogram[0.0f], kDraws / 2, kDraws / 50);
    EXPECT_NEAR(histogram[10.0f], kDraws / 2, kDraws / 50);
    // The generator is shared static state; without the reset, later tests would go on from this
    // seed.
    engine::Random::ResetState();
}

TEST(FloatRangeTest, InvertedRangeIsInvalidAndClampsByTheEngineRule) {
    const FloatRange range(5.0f, 1.0f);
    EXPECT_FALSE(range.IsValid());
    EXPECT_EQ(range.Length(), -4.0f);
    // To be inside, a value would have to be at least 5 and at most 1.
    for (float x : {0.0f, 1.0f, 3.0f, 5.0f, 9.0f}) EXPECT_FALSE(range.Contains(x)) << x;
    // Below Min gives Min; everything else gives Max.
    const std::pair<float, float> clamps[] = {{0.0f, 5.0f}, {3.0f, 5.0f}, {5.0f, 1.0f}, {9.0f, 1.0f}};
    for (auto [x, expected] : clamps) EXPECT_EQ(range.Clamp(x), expected) << x;
}

TEST(FloatRangeTest, ZeroLengthRanges) {
    // The grid spacing is 0, and snapping to it divides by zero, so each result is NaN instead of
    // 3.
    const FloatRange stepped(3.0f, 3.0f, 0);
    EXPECT_TRUE(std::isnan(stepped.Quantize(3.0f)));
    EXPECT_TRUE(std::isnan(stepped.Evaluate(0.5f)));
    EXPECT_TRUE(std::isnan(stepped.RandomValue()));

    const FloatRange continuous(3.0f, 3.0f);
    EXPECT_EQ(continuous.RandomValue(), 3.0f);
    EXPECT_EQ(continuous.Evaluate(0.7f), 3.0f);
    // (4 - 3) / 0 is positive infinity and clamps to 1, (2 - 3) / 0 clamps to 0, but 0 / 0 is NaN,
    // which clamping doesn't remove.
    EXPECT_EQ(continuous.InverseLerp(4.0f), 1.0f);
    EXPECT_EQ(continuous.InverseLerp(2.0f), 0.0f);
    EXPECT_TRUE(std::isnan(continuous.InverseLerp(3.0f)));
    EXPECT_EQ(continuous.InverseLerpUnclamped(4.0f), std::numeric_limits<float>::infinity());
}

TEST(FloatRangeTest, SharedConstantsAreReadOnlySingleInstances) {
    // Through a mutable pointer, one caller's Scale or Offset would change the constant for
    // everybody.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(*FloatRange::Zero())>>);
    static_assert(std::is_const_v<std::remove_reference_t<decltype(*FloatRange::ZeroToOne())>>);
    static_assert(std::is_const_v<std::remove_reference_t<decltype(*FloatRange::Invalid())>>);
    static_assert(!std::is_copy_constructible_v<FloatRange>, "a range is shared, never copied by accident");
    EXPECT_EQ(FloatRange::Zero().get(), FloatRange::Zero().get());
    EXPECT_EQ(FloatRange::ZeroToOne()->Max, 1.0f);
    EXPECT_EQ(FloatRange::Zero()->Length(), 0.0f);
    const FloatRange& invalid = *FloatRange::Invalid();
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_FALSE(invalid.Contains(0.0f));
    EXPECT_TRUE(std::isnan(invalid.Center()));
    EXPECT_TRUE(std::isnan(invalid.Length()));
}

TEST(FloatRangeTest, ScaleAndOffsetChangeTheOneRangeEveryHolderSees) {
    auto owned = std::make_shared<FloatRange>(1.0f, 3.0f);
    std::shared_ptr<FloatRange> handedOut = owned;
    // Scale returns the range itself, not a scaled copy, so the other holder sees the new bounds.
    EXPECT_EQ(&handedOut->Scale(2.0f), handedOut.get());
    EXPECT_EQ(owned->Min, 2.0f);
    EXPECT_EQ(owned->Max, 6.0f);
    handedOut->Offset(-1.0f);
    EXPECT_EQ(owned->Min, 1.0f);
    EXPECT_EQ(owned->Max, 5.0f);
    EXPECT_EQ(owned->ToString(), "[1, 5]");
}

} // namespace
} // namespace skarvel
