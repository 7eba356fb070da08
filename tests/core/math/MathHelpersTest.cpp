/*
 * Tests small helpers for random placement, noise, easing, frame-based movement, rotations and
 * rectangles, mostly with cases that can be worked out by hand. The movement helper takes its time
 * step from the engine clock, so its tests use the FrameClockTest fixture and must call SetFrame
 * before they measure a step. The others need no set-up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "core/math/MathUtil.h"
#include "core/math/RandomUtil.h"
#include "core/math/RectUtil.h"
#include "core/math/RotationUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/core/math/FrameClock.h"

namespace skarvel {
namespace {

using engine::Quaternion;
using engine::Rect;
using engine::Vector2;

TEST(RandomUtilTest, PerimeterCellWalksTheBorderCounterClockwise) {
    // A 4 by 3 grid has 2 * (4 + 3) - 4 = 10 border cells, listed from the corner along the
    // bottom, up the right side, back along the top and down the left.
    const std::array<int32_t, 2> expected[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1},
                                               {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(RandomUtil::PerimeterCell(4, 3, i), expected[i]) << i;
    // Index 10 carries on down the left column and meets the start again. Index -1 isn't wrapped
    // but leaves the grid.
    EXPECT_EQ(RandomUtil::PerimeterCell(4, 3, 10), (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(RandomUtil::PerimeterCell(4, 3, -1), (std::array<int32_t, 2>{-1, 0}));
    EXPECT_EQ(RandomUtil::PerimeterCell(1, 1, 0), (std::array<int32_t, 2>{0, 0}));
}

TEST(RandomUtilTest, FractalNoiseNormalisesTheOctaveWeights) {
    const float x = 1.37f, y = 4.21f;
    const float base = engine::Mathf::PerlinNoise(x, y);
    EXPECT_EQ(RandomUtil::FractalNoise(x, y, 1, 0.5f), base);
    EXPECT_EQ(RandomUtil::FractalNoise(x, y, 0, 0.5f), base);
    // Each octave doubles the frequency and halves the weight: 1 + 0.5 + 0.25 = 1.75, the divisor
    // below. Zero octaves count as one.
    const float weighted = base + 0.5f * engine::Mathf::PerlinNoise(2 * x, 2 * y) +
                           0.25f * engine::Mathf::PerlinNoise(4 * x, 4 * y);
    EXPECT_EQ(RandomUtil::FractalNoise(x, y, 3, 0.5f), weighted / 1.75f);
}

TEST(RandomUtilTest, AngleInterpolationAndEase) {
    // 6.2 is 6.1 ahead of 0.1, more than half a turn, so the path runs backwards and ends at 6.2 -
    // 2 * pi, about -0.083. The result isn't folded back to a positive angle.
    EXPECT_NEAR(RandomUtil::LerpAngleRadians(0.1f, 6.2f, 1.0f), -0.0831853f, 1e-5f);
    EXPECT_EQ(RandomUtil::CosineEase(-1.0f), 0.0f);
    EXPECT_EQ(RandomUtil::CosineEase(2.0f), 1.0f);
    EXPECT_NEAR(RandomUtil::CosineEase(0.5f), 0.5f, 1e-6f);
    // The normal has length 2 on purpose: it must not scale the result. The point drops onto the
    // plane y = 1.
    EXPECT_EQ(RandomUtil::ProjectOnPlane({1, 5, 2}, {0, 2, 0}, {0, 1, 0}), engine::Vector3(1, 1, 2));
}

using MoveTowardsTest = testing_support::FrameClockTest;

TEST_F(MoveTowardsTest, MovesOneFrameAtTheGivenSpeed) {
    SetFrame(1, 0.1f);
    EXPECT_FLOAT_EQ(MathUtil::MoveTowardsPerSecond(0.0f, 1.0f, 2.0f), 0.2f);
    // A full step would reach 1.1, so the move stops at the target exactly, with no rounding left
    // over.
    EXPECT_EQ(MathUtil::MoveTowardsPerSecond(0.9f, 1.0f, 2.0f), 1.0f);
    // A negative speed moves away from the target.
    EXPECT_FLOAT_EQ(MathUtil::MoveTowardsPerSecond(0.0f, 1.0f, -2.0f), -0.2f);
    EXPECT_FLOAT_EQ(MathUtil::MoveTowardsPerSecond(0.0f, -1.0f, 2.0f), -0.2f);
    // Each component moves by up to 0.2 on its own, so y arrives while x is still on its way, and
    // the path isn't a straight line.
    const Vector2 moved = MathUtil::MoveTowardsPerSecond(Vector2(0, 0.95f), Vector2(1, 1), 2.0f);
    EXPECT_FLOAT_EQ(moved.x, 0.2f);
    EXPECT_EQ(moved.y, 1.0f);
}

TEST(MathUtilTest, IsInvalidMeansNotFinite) {
    EXPECT_FALSE(MathUtil::IsInvalid(std::numeric_limits<float>::max()));
    EXPECT_TRUE(MathUtil::IsInvalid(NAN));
    EXPECT_TRUE(MathUtil::IsInvalid(-INFINITY));
}

TEST(RotationUtilTest, SlerpViaPassesThroughTheMiddleRotation) {
    const Quaternion from = Quaternion::identity();
    const Quaternion via = Quaternion::Euler(0, 90, 0);
    const Quaternion to = Quaternion::Euler(0, 180, 0);
    EXPECT_TRUE(RotationUtil::SlerpVia(from, to, via, 0.0f) == from);
    // The middle rotation sits at 0.5, so 0.25 is half of the first leg, 45 of 90 degrees. From 0
    // to 180 directly, the direction of turn would be ambiguous.
    EXPECT_TRUE(RotationUtil::SlerpVia(from, to, via, 0.25f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(RotationUtil::SlerpVia(from, to, via, 0.5f) == via);
    EXPECT_TRUE(RotationUtil::SlerpVia(from, to, via, 1.0f) == to);
}

TEST(RectUtilTest, OverlapsCircleTestsEdgesAndCorners) {
    const Rect rect(0, 0, 2, 2);
    // The circle only touches the edge at x = 2, and touching counts as overlap.
    EXPECT_TRUE(RectUtil::OverlapsCircle(rect, {3, 1}, 1.0f));
    // Near a corner the true distance decides: it is about 1.41 here and 0.71 in the next case,
    // against a radius of 1.
    EXPECT_FALSE(RectUtil::OverlapsCircle(rect, {3, 3}, 1.0f));
    EXPECT_TRUE(RectUtil::OverlapsCircle(rect, {2.5f, 2.5f}, 1.0f));
    EXPECT_FALSE(RectUtil::OverlapsCircle(rect, {1, 3.1f}, 1.0f));
}

TEST(RectUtilTest, UnionHoldsBoth) {
    // The last two arguments are sizes, so the far corner is (2 + 1, 3 + 1).
    EXPECT_TRUE(RectUtil::Union(Rect(0, 0, 1, 1), Rect(2, 3, 1, 1)) == Rect(0, 0, 3, 4));
}

} // namespace
} // namespace skarvel
