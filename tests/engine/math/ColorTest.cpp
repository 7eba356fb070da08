/*
 * Checks byte and float colours: conversion between them, arithmetic, interpolation, HSV and text.
 * Float channels may leave the 0 to 1 range in plain arithmetic, while conversion to bytes and
 * interpolation clamp. Most expected values are exact, so a change in rounding or clamping shows
 * up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/lang/Exceptions.h"

using engine::Color;
using engine::Color32;

namespace {

TEST(Color32, ConversionClampsScalesAndTruncates) {
    struct Case {
        float channel;
        uint8_t byte;
    };
    // Scaling truncates: 0.5 * 255 = 127.5 gives 127 and 0.999 * 255 = 254.745 gives 254, where
    // rounding would give 128 and 255. NaN becomes 0.
    for (const Case& c : {Case{0.0f, 0}, {1.0f, 255}, {0.5f, 127}, {0.999f, 254}, {-3.0f, 0}, {7.0f, 255},
                          {std::nanf(""), 0}}) {
        EXPECT_EQ(Color32(Color(c.channel, 0.0f, 0.0f, 1.0f)).r, c.byte) << c.channel;
    }
    // The way back divides by 255, so 51 becomes 0.2.
    const Color back = Color32(51, 102, 255, 0);
    EXPECT_FLOAT_EQ(back.r, 0.2f);
    EXPECT_FLOAT_EQ(back.b, 1.0f);
    // Byte interpolation truncates too: halfway from 0 to 255 is 127.5, stored as 127.
    EXPECT_EQ(Color32::Lerp({0, 100, 200, 255}, {255, 0, 100, 255}, 0.5f), Color32(127, 50, 150, 255));
    // t = 2 is clamped to 1, which also keeps the result from passing 200.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 0, 0, 0}, 2.0f).r, 200);
    EXPECT_EQ(Color32(255, 0, 0, 255).ToString(), "RGBA(255, 0, 0, 255)");
}

TEST(Color, ArithmeticEqualityAndNamedColours) {
    // Alpha takes part in the sum and is not clamped: three opaque colours give alpha 3.
    EXPECT_TRUE(Color::red() + Color::green() + Color::blue() == Color(1.0f, 1.0f, 1.0f, 3.0f));
    EXPECT_TRUE(Color::white() - Color::red() == Color(0.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Color::white() / 4.0f == 0.25f * Color::white());
    // A difference of 1e-5 in one channel is already enough to be unequal.
    EXPECT_FALSE(Color::white() == Color(1.0f, 1.0f, 1.0f, 0.99999f));
    EXPECT_TRUE(Color::white() * Color::gray() == Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Color::grey() == Color::gray());
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::yellow().g, 0.921568632f);
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.25f) == Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 4.0f) == Color::white());
    EXPECT_FLOAT_EQ(Color(1.0f, 1.0f, 1.0f).grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.0f, 1.0f, 0.0f).grayscale(), 0.587f);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
    const engine::Vector4 v = Color(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(v.w, 0.4f);
    EXPECT_EQ(Color(engine::Vector4(1.0f, 0.0f, 0.0f, 1.0f)).r, 1.0f);
    // Uses the sRGB curve, on which 0.5 decodes to about 0.214.
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().r, 0.214041f, 1e-5f);
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().gamma().r, 0.5f, 1e-5f);
    Color c;
    c[2] = 0.5f;
    EXPECT_EQ(c.b, 0.5f);
    EXPECT_THROW((void)c[4], engine::IndexOutOfRangeError);
}

TEST(Color, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn. For (0.5, 0.25, 0.5) the maximum is 0.5 and the spread
    // 0.25, so saturation is 0.25 / 0.5 = 0.5. Gray has no hue and reports 0.
    for (const Case& c : {Case{Color::red(), 0.0f, 1.0f, 1.0f}, {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
                          {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f}, {Color(0.5f, 0.25f, 0.5f), 5.0f / 6.0f, 0.5f, 0.5f},
                          {Color::gray(), 0.0f, 0.0f, 0.5f}}) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f);
        EXPECT_NEAR(s, c.s, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == Color(c.rgb.r, c.rgb.g, c.rgb.b)) << c.rgb.ToString();
    }
    // Hue 1 is a full turn and lands on red again.
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::red());
    // The last argument chooses whether a value above 1 is clamped or kept.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false).r, 1.0f);
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f, true).r, 2.0f);
}

TEST(Color, TextForm) {
    EXPECT_EQ(Color::red().ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(Color(0.12345f, 0.5f, 0.0005f, 1.0f).ToString(), "RGBA(0.123, 0.500, 0.001, 1.000)");
    EXPECT_EQ(Color(0.25f, 1.0f, 0.0f, 1.0f).ToString("F1"), "RGBA(0.3, 1.0, 0.0, 1.0)");
}

} // namespace
