/*
 * Covers the vector side of MathUtil: access by axis flags, random signs, polar and plane
 * conversions, direction clamping and the text form of a vector. Functions that read or write a
 * single component throw unless the flags name exactly one that the vector has, while ApplyToAxes
 * and RandomizeSigns accept sets of axes and leave the rest alone. Parsing doesn't throw on the
 * malformed texts tried here but returns a vector of NaNs, and the parser fixture watches the
 * console for the errors it logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/FloatRange.h"
#include "core/math/MathUtil.h"
#include "engine/console/Console.h"
#include "engine/math/Random.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

using engine::Vector2;
using engine::Vector3;

TEST(MathUtilVectorsTest, AxisAccessNamesExactlyOneComponent) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(MathUtil::GetAxis3(Axes::Z, v), 3.0f);
    EXPECT_EQ(MathUtil::SetAxis3(Axes::Y, v, 9.0f), Vector3(1, 9, 3));
    EXPECT_EQ(MathUtil::GetAxis2(Axes::Y, Vector2(1, 2)), 2.0f);
    // Two flags are as wrong as none, and Z is wrong for a Vector2, which has no such component.
    EXPECT_THROW(MathUtil::GetAxis3(Axes::X | Axes::Y, v), engine::InvalidOperationError);
    EXPECT_THROW(MathUtil::SetAxis3(Axes::None, v, 0.0f), engine::InvalidOperationError);
    EXPECT_THROW(MathUtil::SetAxis2(Axes::Z, Vector2(1, 2), 0.0f), engine::InvalidOperationError);
}

TEST(MathUtilVectorsTest, ApplyToAxesCallsInComponentOrder) {
    std::vector<Axes> calls;
    // The callback sees X before Z, and y passes through unchanged without a call.
    const Vector3 result = MathUtil::ApplyToAxes(
        Axes::X | Axes::Z,
        [&](float value, Axes axis) {
            calls.push_back(axis);
            return value * 10.0f;
        },
        Vector3(1, 2, 3));
    EXPECT_EQ(result, Vector3(10, 2, 30));
    EXPECT_EQ(calls, (std::vector<Axes>{Axes::X, Axes::Z}));
    // A null function is accepted as long as no axis is selected, because it is never called; the
    // next line selects one and throws.
    EXPECT_EQ(MathUtil::ApplyToAxes(Axes::None, nullptr, Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_THROW(MathUtil::ApplyToAxes(Axes::Y, nullptr, Vector2(1, 2)), engine::NullReferenceError);
}

TEST(MathUtilVectorsTest, RandomizeSignsTouchesOnlySelectedComponents) {
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        const Vector3 v = MathUtil::RandomizeSigns(Axes::X | Axes::Z, Vector3(1, 2, 3));
        // Signs are random, so only the magnitudes are checked, while y must keep its sign as
        // well.
        EXPECT_EQ(std::fabs(v.x), 1.0f);
        EXPECT_EQ(v.y, 2.0f);
        EXPECT_EQ(std::fabs(v.z), 3.0f);
    }
    engine::Random::ResetState();
}

TEST(MathUtilVectorsTest, PolarSwizzlesAndScaling) {
    // The result packs the length into x and the angle in radians into y; straight up is half of
    // pi.
    const Vector2 polar = MathUtil::ToPolar(Vector2(0, 1));
    EXPECT_EQ(polar.x, 1.0f);
    EXPECT_FLOAT_EQ(polar.y, 1.5707964f);
    EXPECT_EQ(MathUtil::FromPolar(2, 0), Vector2(2, 0));
    EXPECT_EQ(MathUtil::Scale2(Vector3(1, 2, 3), Vector2(4, 5)), Vector3(4, 10, 3));
    // Named variables are needed to reach the reference version, as the temporaries two lines
    // below can't bind to a non-const reference. The inputs must come out unchanged.
    Vector2 a(2, -3), b(4, 0.5f);
    EXPECT_EQ(MathUtil::Scale2D(a, b), Vector2(8, -1.5f)) << "the by-reference entry point";
    EXPECT_EQ(MathUtil::Scale2D(Vector2(2, -3), Vector2(4, 0.5f)), Vector2(8, -1.5f));
    EXPECT_EQ(a, Vector2(2, -3));
    // The round trip drops the height: x and z return and y becomes 0.
    EXPECT_EQ(MathUtil::FromXZ(MathUtil::ToXZ(Vector3(1, 2, 3))), Vector3(1, 0, 3));
    EXPECT_EQ(MathUtil::FromYZ(Vector2(5, 6)), Vector3(0, 5, 6));
    EXPECT_EQ(MathUtil::Clamp01(Vector3(-1, 0.5f, 2)), Vector3(0, 0.5f, 1));
}

TEST(MathUtilVectorsTest, ClampDirectionWithAndWithoutMirror) {
    const FloatRange degrees(0, 30);
    const float length = std::sqrt(2.0f);
    const float c = std::cos(30.0f * 0.017453292f) * length;
    const float s = std::sin(30.0f * 0.017453292f) * length;
    // The input points at 135 degrees. With mirroring it is treated as 45, clamped to 30 and
    // flipped back to the left; without it, 135 is clamped straight to 30 on the right. The length
    // sqrt(2) is kept in both cases.
    const Vector2 mirrored = MathUtil::ClampDirection(degrees, true, Vector2(-1, 1));
    const Vector2 plain = MathUtil::ClampDirection(degrees, false, Vector2(-1, 1));
    EXPECT_NEAR(mirrored.x, -c, 1e-5f);
    EXPECT_NEAR(mirrored.y, s, 1e-5f);
    EXPECT_NEAR(plain.x, c, 1e-5f);
    EXPECT_NEAR(plain.y, s, 1e-5f);
}

class ParseVector3Test : public testing::Test {
protected:
    void SetUp() override {
        engine::Console::set_Echo(false);
        engine::Console::Clear();
    }
    void TearDown() override { engine::Console::set_Echo(true); }

    // Each component is tested with isnan, since NaN is not == to anything, itself included.
    static bool IsInvalid(const Vector3& v) { return std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z); }
};

TEST_F(ParseVector3Test, ReadsSlashSeparatedInvariantNumbers) {
    EXPECT_TRUE(MathUtil::ParseVector3("1/2/3").Equals(Vector3(1, 2, 3)));
    // The empty piece between the two slashes is skipped, so three numbers remain, and 3e1 reads
    // as 30.
    EXPECT_TRUE(MathUtil::ParseVector3("1.5//-2/3e1").Equals(Vector3(1.5f, -2, 30)));
    const Vector3 v(0.1f, -2.75f, 1e-7f);
    // Formatting has to write enough digits for each float to come back as the same value, even
    // one as small as 1e-7.
    EXPECT_TRUE(MathUtil::ParseVector3(MathUtil::FormatVector3(v)).Equals(v));
    EXPECT_EQ(engine::Console::Count(), 0u);
}

TEST_F(ParseVector3Test, MalformedTextLogsAndGivesTheInvalidVector) {
    // Empty text also gives the invalid vector, but without logging an error.
    EXPECT_TRUE(IsInvalid(MathUtil::ParseVector3("")));
    EXPECT_EQ(engine::Console::Count(), 0u);
    // Too few parts, too many parts, and a part that is no number.
    for (const char* text : {"1/2", "1/2/3/4", "1/x/3"}) {
        // Cleared on every pass so that the single line counted below belongs to this text.
        engine::Console::Clear();
        EXPECT_TRUE(IsInvalid(MathUtil::ParseVector3(text))) << text;
        const auto lines = engine::Console::Lines();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(lines[0].type, engine::LogType::Error);
        EXPECT_NE(lines[0].message.find(text), std::string::npos);
    }
}

} // namespace
} // namespace skarvel
