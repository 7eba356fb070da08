/*
 * Checks averaging, interpolation and RGB conversion of HSV colours. Hue is a circle from 0 to 1
 * with red at both ends, so several cases cross that seam.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/color/HsvColor.h"

namespace skarvel {
namespace {

using engine::Color;

TEST(HsvColorTest, AveragesTakeTheShortWayAcrossRed) {
    const HsvColor mean = HsvColor::Average({{0.95f, 1, 1}, {0.05f, 0.5f, 0}});
    // Hue 0 and hue 1 are the same red; adding 0.5 and wrapping maps both to 0.5, so either
    // passes.
    EXPECT_NEAR(std::fmod(mean.hue + 0.5f, 1.0f), 0.5f, 1e-5f) << mean.hue << " should be 0 or 1";
    EXPECT_FLOAT_EQ(mean.saturation, 0.75f);
    EXPECT_FLOAT_EQ(mean.value, 0.5f);
    // Across red, 0.9 counts as -0.1. Saturation is (1 * 1 + 0 * 3) / 4 = 0.25.
    const HsvColor weighted = HsvColor::WeightedAverage({{0.9f, 1, 1, 1}, {0.2f, 0, 0, 3}});
    EXPECT_NEAR(weighted.hue, 0.1f, 0.05f);
    EXPECT_FLOAT_EQ(weighted.saturation, 0.25f);
}

TEST(HsvColorTest, EmptyAveragesHaveNoSaturationOrValue) {
    const HsvColor empty = HsvColor::Average({});
    EXPECT_FLOAT_EQ(empty.hue, 0.5f);
    // Dividing by a count or total weight of zero gives NaN, which callers have to expect.
    EXPECT_TRUE(std::isnan(empty.saturation) && std::isnan(empty.value));
    const HsvColor weightless = HsvColor::WeightedAverage({{0.3f, 1, 1, 0}});
    EXPECT_TRUE(std::isnan(weightless.saturation) && std::isnan(weightless.value));
}

TEST(HsvColorTest, LerpGoesTheShortWayUnwrappedAndClampsT) {
    // From 0.9 the short way to 0.1 is +0.2, so halfway is 1.0, not wrapped back to 0.
    EXPECT_NEAR(HsvColor::Lerp({0.9f, 0, 0}, {0.1f, 1, 1}, 0.5f).hue, 1.0f, 1e-5f);
    const HsvColor beyond = HsvColor::Lerp({0.2f, 0, 0}, {0.4f, 1, 1}, 3);
    EXPECT_NEAR(beyond.hue, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(beyond.saturation, 1.0f);
}

TEST(HsvColorTest, ConversionKeepsRgbAndSetsAlphaOne) {
    const Color original(0.2f, 0.6f, 0.4f, 0.3f);
    const Color back = HsvColor(original).ToColor();
    EXPECT_NEAR(back.r, 0.2f, 1e-5f);
    EXPECT_NEAR(back.g, 0.6f, 1e-5f);
    EXPECT_NEAR(back.b, 0.4f, 1e-5f);
    // The original alpha of 0.3 is lost in the conversion.
    EXPECT_EQ(back.a, 1.0f);
}

} // namespace
} // namespace skarvel
