/*
 * Checks the float easing curves against closed forms evaluated in double. Curves() pairs each
 * accessor with its reference formula, and Reference() joins two formulas for the InOut rows. Two
 * tests walk those rows, one over points inside the range and one over the ends of the In and Out
 * curves. The others pin single values, the lookup by family and mode, and the factories that take
 * parameters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tween/ease/Easing.h"

namespace skarvel {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Four parabolas that join at the value 1. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1/2.75; the second has its low point 0.75 at 1.5/2.75 and is back at 1 at 2/2.75. Changing one
// offset without its constant opens a jump at a joint.
double BounceOutRef(double t) {
    const double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) return k * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return k * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return k * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
double ElasticInRef(double t) {
    // The ends are returned as they are because the formula misses zero: at t = 0 it gives 2^-10 *
    // sin(210 degrees), about -0.0005. The Out form misses 1 by the same amount at t = 1.
    if (t == 0 || t == 1) return t;
    return std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * (-2 * kPi) / 0.3);
}
double ElasticOutRef(double t) {
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * kPi / 0.3) + 1;
}

struct Curve {
    const char* name;
    const EaseFunction& (*entry)();
    std::function<double(double)> in;   // In form, or the curve itself for Out/InOut
    int kind;                           // 0 In, 1 Out, 2 InOut of (in, out)
    std::function<double(double)> out;
};

// In and Out rows both keep their formula in the in member, so only kind 2 reads out. An InOut row
// squeezes each formula into half the range: for QuadInOut, 0.25 gives in(0.5) * 0.5 = 0.125, and
// 0.75 gives out(0.5) * 0.5 + 0.5 = 0.875. The midpoint belongs to the first half.
double Reference(const Curve& c, double t) {
    if (c.kind != 2) return c.in(t);
    return t <= 0.5 ? c.in(2 * t) * 0.5 : c.out(2 * t - 1) * 0.5 + 0.5;
}

std::vector<Curve> Curves() {
    auto quadIn = [](double t) { return t * t; };
    auto quadOut = [](double t) { return -t * (t - 2); };
    auto cubicIn = [](double t) { return t * t * t; };
    auto cubicOut = [](double t) { return std::pow(t - 1, 3) + 1; };
    auto quartIn = [](double t) { return std::pow(t, 4); };
    auto quartOut = [](double t) { return 1 - std::pow(t - 1, 4); };
    auto quintIn = [](double t) { return std::pow(t, 5); };
    auto quintOut = [](double t) { return std::pow(t - 1, 5) + 1; };
    auto sineIn = [](double t) { return std::sin((t - 1) * kPi / 2) + 1; };
    auto sineOut = [](double t) { return std::sin(t * kPi / 2); };
    auto expoIn = [](double t) { return std::pow(2, 10 * (t - 1)); };
    auto expoOut = [](double t) { return 1 - std::pow(2, -10 * t); };
    auto circIn = [](double t) { return 1 - std::sqrt(1 - t * t); };
    auto circOut = [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); };
    auto backIn = [](double t) { return t * t * (2.70158 * t - 1.70158); };
    auto backOut = [](double t) { return (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158) + 1; };
    auto bounceIn = [](double t) { return 1 - BounceOutRef(1 - t); };
    // An empty function for rows without a second half. Calling it would throw, so a row of kind 2
    // must supply a real out formula.
    auto none = std::function<double(double)>();
    return {
        {"Linear", &Easing::Linear, [](double t) { return t; }, 0, none},
        {"QuadIn", &Easing::QuadIn, quadIn, 0, none},
        {"QuadOut", &Easing::QuadOut, quadOut, 1, none},
        {"QuadInOut", &Easing::QuadInOut, quadIn, 2, quadOut},
        {"CubicIn", &Easing::CubicIn, cubicIn, 0, none},
        {"CubicOut", &Easing::CubicOut, cubicOut, 1, none},
        {"CubicInOut", &Easing::CubicInOut, cubicIn, 2, cubicOut},
        {"QuartIn", &Easing::QuartIn, quartIn, 0, none},
        {"QuartOut", &Easing::QuartOut, quartOut, 1, none},
        {"QuartInOut", &Easing::QuartInOut, quartIn, 2, quartOut},
        {"QuintIn", &Easing::QuintIn, quintIn, 0, none},
        {"QuintOut", &Easing::QuintOut, quintOut, 1, none},
        {"QuintInOut", &Easing::QuintInOut, quintIn, 2, quintOut},
        {"SineIn", &Easing::SineIn, sineIn, 0, none},
        {"SineOut", &Easing::SineOut, sineOut, 1, none},
        {"SineInOut", &Easing::SineInOut, sineIn, 2, sineOut},
        {"ExpoIn", &Easing::ExpoIn, expoIn, 0, none},
        {"ExpoOut", &Easing::ExpoOut, expoOut, 1, none},
        {"ExpoInOut", &Easing::ExpoInOut, expoIn, 2, expoOut},
        {"CircIn", &Easing::CircIn, circIn, 0, none},
        {"CircOut", &Easing::CircOut, circOut, 1, none},
        {"CircInOut", &Easing::CircInOut, circIn, 2, circOut},
        {"BackIn", &Easing::BackIn, backIn, 0, none},
        {"BackOut", &Easing::BackOut, backOut, 1, none},
        {"BackInOut", &Easing::BackInOut, backIn, 2, backOut},
        {"BounceIn", &Easing::BounceIn, bounceIn, 0, none},
        {"BounceOut", &Easing::BounceOut, BounceOutRef, 1, none},
        {"BounceInOut", &Easing::BounceInOut, bounceIn, 2, BounceOutRef},
        {"ElasticIn", &Easing::ElasticIn, ElasticInRef, 0, none},
        {"ElasticOut", &Easing::ElasticOut, ElasticOutRef, 1, none},
        {"ElasticInOut", &Easing::ElasticInOut, ElasticInRef, 2, ElasticOutRef},
    };
}

TEST(EasingTest, EveryCurveFollowsItsClosedForm) {
    // 0.5 is the joint of the InOut curves. Each sample widens from float to double exactly, so
    // both sides get the same t and the tolerance covers only the curve's own float arithmetic.
    const float samples[] = {0.05f, 0.2f, 0.35f, 0.5f, 0.62f, 0.8f, 0.95f};
    for (const Curve& curve : Curves())
        for (float t : samples)
            EXPECT_NEAR(curve.entry()(t), Reference(curve, t), 2e-5) << curve.name << " at " << t;
}

TEST(EasingTest, InAndOutCurvesRunFromZeroToOneExceptExponentialEnds) {
    for (const Curve& curve : Curves()) {
        if (curve.kind == 2) continue;
        const std::string name = curve.name;
        const float atZero = curve.entry()(0.0f);
        const float atOne = curve.entry()(1.0f);
        // 2^(10 * (0 - 1)) is 1/1024, so this curve starts slightly above zero; ExpoOut mirrors it
        // and ends at 1 - 1/1024.
        if (name == "ExpoIn") EXPECT_FLOAT_EQ(atZero, 0.0009765625f);
        else EXPECT_NEAR(atZero, 0.0f, 1e-6) << name;
        if (name == "ExpoOut") EXPECT_FLOAT_EQ(atOne, 0.9990234375f);
        else EXPECT_NEAR(atOne, 1.0f, 1e-6) << name;
    }
}

TEST(EasingTest, KnownValuesAndShapes) {
    EXPECT_FLOAT_EQ(Easing::QuadInOut()(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Easing::QuadInOut()(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::QuadInOut()(0.75f), 0.875f);
    // 0.5 falls in the second parabola: 0.5 - 1.5/2.75 squared and times 7.5625 is 0.015625, on
    // top of 0.75.
    EXPECT_FLOAT_EQ(Easing::BounceOut()(0.5f), 0.765625f);
    // At t = 0.075 the sine's argument is zero, which leaves only the added 1.
    EXPECT_FLOAT_EQ(Easing::ElasticOut()(0.075f), 1.0f);
    // The curve dips below its start: 0.16 * (2.70158 * 0.4 - 1.70158) is about -0.099. BackOut
    // overshoots 1 by the same amount at 0.6.
    EXPECT_LT(Easing::BackIn()(0.4f), -0.09f);
    EXPECT_GT(Easing::BackOut()(0.6f), 1.0f);
    // Input is not clamped: 1 - 1.5 * 1.5 is negative, so the square root gives NaN.
    EXPECT_TRUE(std::isnan(Easing::CircIn()(1.5f)));
    // NaN takes the second half of an InOut curve and stays NaN.
    EXPECT_TRUE(std::isnan(Easing::QuadInOut()(std::nanf(""))));
}

// Mode 0 picks In and 1 picks Out; other values, such as 7 or -3, fall to InOut. Family 0 is
// Linear whatever the mode.
TEST(EasingTest, GetEaseMapsFamilyAndModeToTableEntries) {
    EXPECT_TRUE(Easing::GetEase(4, 1) == Easing::QuintOut());
    EXPECT_TRUE(Easing::GetEase(8, 1) == Easing::BackOut());
    EXPECT_TRUE(Easing::GetEase(3, 2) == Easing::QuartInOut());
    EXPECT_TRUE(Easing::GetEase(3, 7) == Easing::QuartInOut());
    EXPECT_TRUE(Easing::GetEase(1, 0) == Easing::QuadIn());
    EXPECT_TRUE(Easing::GetEase(10, -3) == Easing::ElasticInOut());
    EXPECT_TRUE(Easing::GetEase(0, 5) == Easing::Linear());
    // Families just outside 0 to 10 give an ease that tests false, so a caller has to check before
    // calling it.
    EXPECT_FALSE(Easing::GetEase(11, 0));
    EXPECT_FALSE(Easing::GetEase(-1, 0));
    // Entries keep their identity and differ from one another.
    EXPECT_EQ(&Easing::QuadOut(), &Easing::QuadOut());
    EXPECT_FALSE(Easing::QuadIn() == Easing::QuadOut());
}

TEST(EasingTest, FactoriesCaptureTheirParameters) {
    EXPECT_NEAR(Easing::BackIn(1.70158f)(0.3f), Easing::BackIn()(0.3f), 1e-6);
    EXPECT_NEAR(Easing::BackOut(1.70158f)(0.7f), Easing::BackOut()(0.7f), 1e-6);
    EXPECT_FLOAT_EQ(Easing::BackIn(0.0f)(0.5f), 0.125f);  // no overshoot: a cubic
    // The InOut form uses the overshoot unscaled: 0.25 becomes 0.5 in the first half, giving 0.5 *
    // 0.25 * (1.5 - 2) = -0.0625.
    EXPECT_NEAR(Easing::BackInOut(2.0f)(0.25f), 0.5f * (0.25f * (3.0f * 0.5f - 2.0f)), 1e-6);
    EXPECT_NEAR(Easing::ElasticOut(1.0f, 0.3f)(0.4f), Easing::ElasticOut()(0.4f), 1e-6);
    EXPECT_NEAR(Easing::ElasticInOut(1.0f, 0.3f)(0.3f), Easing::ElasticInOut()(0.3f), 1e-6);
    // An amplitude below 1 is kept and the phase is p / 4.
    const double a = 0.5, p = 0.4, t = 0.3;
    EXPECT_NEAR(Easing::ElasticOut(0.5f, 0.4f)(0.3f), a * std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1,
                1e-5);
    // An amplitude above 1 shifts the phase by asin(1 / a).
    const double a2 = 2.0, s2 = p / (2 * kPi) * std::asin(1 / a2);
    // Here asin(1/2) is pi/6, so the shift is 0.4/12, about 0.033, instead of p / 4 = 0.1. At
    // amplitude 1 the two rules agree, since asin(1) is pi/2.
    EXPECT_NEAR(Easing::ElasticIn(2.0f, 0.4f)(0.7f),
                a2 * std::pow(2, 10 * (0.7 - 1)) * std::sin((0.7 - 1 - s2) * (-2 * kPi) / p), 1e-5);
    // Each call makes a new curve.
    EXPECT_FALSE(Easing::BackIn(1.0f) == Easing::BackIn(1.0f));
    EXPECT_FLOAT_EQ(Easing::InOut(Easing::QuadIn(), Easing::QuadOut(), 0.25f), Easing::QuadInOut()(0.25f));
}

} // namespace
} // namespace skarvel
