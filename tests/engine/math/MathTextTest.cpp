/*
 * Checks number-to-text formatting for floats and ints, including signed zero, non-finite values
 * and malformed formats, which throw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathText.h"
#include "engine/lang/Exceptions.h"

namespace {

// The runtime's float text: 7 significant digits first, then halves away from zero.
TEST(MathText, FloatFormatsFollowTheRuntime) {
    struct Case {
        float value;
        const char* format;
        const char* text;
    };
    // 9.95f is stored slightly below 9.95, so rounding it directly would give 9.9; cutting to 7
    // digits first gives 9.950000, then 10.0. Likewise 123456789 becomes 123456800. A negative
    // value that rounds to zero loses its sign.
    for (const Case& c : {Case{0.25f, "F1", "0.3"}, {-0.25f, "F1", "-0.3"}, {2.5f, "F0", "3"}, {0.05f, "F1", "0.1"},
                          {9.95f, "F1", "10.0"}, {-0.0f, "F1", "0.0"}, {-0.04f, "F1", "0.0"},
                          {123456789.0f, "F1", "123456800.0"}, {1.0f / 3.0f, "F3", "0.333"}, {0.0005f, "F3", "0.001"},
                          {1.5f, "f", "1.50"}, {1.0f / 3.0f, "", "0.3333333"}, {1e10f, "G", "1E+10"},
                          {1.5e-6f, "G", "1.5E-06"}, {0.0001f, "G", "0.0001"}, {-1234.5f, "G2", "-1.2E+03"},
                          {NAN, "F1", "NaN"}, {INFINITY, "F1", "Infinity"}, {-INFINITY, "G", "-Infinity"}}) {
        EXPECT_EQ(engine::detail::FloatText(c.value, c.format), c.text) << c.value << " " << c.format;
    }
    // The precision of D counts digits without the sign, hence three digits after the minus.
    EXPECT_EQ(engine::detail::IntText(-5, "D3"), "-005");
    EXPECT_EQ(engine::detail::IntText(7, "F2"), "7.00");
    EXPECT_THROW(engine::detail::FloatText(1.0f, "Q"), engine::FormatError);
    EXPECT_THROW(engine::detail::FloatText(1.0f, "Fx"), engine::FormatError);
}

} // namespace
