/*
 * Pins down how PointSets places its points: index i of n stands at the fraction i/n, so the end
 * point is left out, and an optional curve function reshapes that fraction before it is used.
 */
#include <gtest/gtest.h>

#include "core/geometry/PointSets.h"
#include "engine/lang/Exceptions.h"
#include "tests/engine/math/MathExpect.h"

namespace skarvel {
namespace {

using engine::Vector3;

TEST(PointSetsTest, ShapesStopBeforeTheirEnd) {
    const auto line = PointSets::Line(4, {0, 0, 0}, {4, 0, 0});
    ASSERT_EQ(line.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(line[static_cast<size_t>(i)].x, static_cast<float>(i));
    const auto circle = PointSets::Circle(4, {}, 1);
    const Vector3 expected[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; ++i) mathtest::ExpectNear(circle[static_cast<size_t>(i)], expected[i], 1e-6f);
    // Index 1 of 2 is the fraction 0.5, so the midpoint (1, 0, 0) is pushed out by the height 1,
    // towards negative y.
    const auto arc = PointSets::Arc(2, {0, 0, 0}, {2, 0, 0}, 1);
    mathtest::ExpectNear(arc[1], Vector3(1, -1, 0), 1e-6f);
    const auto alongZ = PointSets::Arc(2, {0, 0, 0}, {0, 0, 2}, 1);
    mathtest::ExpectNear(alongZ[1], Vector3(0, 0, 1), 1e-6f);  // no sideways direction: a straight segment
}

TEST(PointSetsTest, CurvesRemapTheParameterAndCountsAreChecked) {
    // Index 1 has t = 0.25, squared 0.0625, times 16 gives 1; index 3 gives 0.5625 * 16 = 9.
    const auto packed = PointSets::Line(4, {0, 0, 0}, {16, 0, 0}, [](float t) { return t * t; });
    EXPECT_FLOAT_EQ(packed[1].x, 1);
    EXPECT_FLOAT_EQ(packed[3].x, 9);
    EXPECT_TRUE(PointSets::Circle(0, {}, 1).empty());
    EXPECT_THROW(PointSets::Line(-1, {}, {}), engine::OverflowError);
}

} // namespace
} // namespace skarvel
