/*
 * Pins down how Angle stores, reads and compares values. An angle keeps the number it was given
 * until a read such as Degrees() folds it into one period and stores the result, so these tests
 * use CompareTo, which looks at the stored number, to see what is held without changing it.
 * Arithmetic doesn't fold its result, while ordering goes by the shorter way round the circle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Angle.h"
#include "engine/lang/Exceptions.h"

namespace skarvel {
namespace {

constexpr float kPi = 3.1415927f;

TEST(AngleTest, ReadingNormalisesInPlaceWithTheSignOfFmod) {
    Angle a = Angle::FromDegrees(-90.0f);
    EXPECT_EQ(a.CompareTo(-90.0f), 0); // stored unchanged until read
    EXPECT_EQ(a.Degrees(), 270.0f);
    EXPECT_EQ(a.CompareTo(270.0f), 0);
    // The results match adding one period and then taking fmod: -90 + 360 = 270, but -400 + 360 =
    // -40 keeps its sign. A value below -360 can therefore still read as negative.
    EXPECT_EQ(Angle::FromDegrees(-400.0f).Degrees(), -40.0f);
    EXPECT_NEAR(Angle::FromRadians(kPi).Degrees(), 180.0f, 1e-4f);
}

TEST(AngleTest, DistanceAndDeltaTakeTheShortWay) {
    // The plain difference is 340, more than half a turn, so the distance is 360 - 340 = 20.
    // DeltaTo adds the direction, and exactly half a turn counts as positive.
    EXPECT_EQ(Angle::FromDegrees(350.0f).DistanceTo(10.0f).Value(), 20.0f);
    EXPECT_EQ(Angle::FromDegrees(350.0f).DeltaTo(10.0f), 20.0f);
    EXPECT_EQ(Angle::FromDegrees(10.0f).DeltaTo(350.0f), -20.0f);
    EXPECT_EQ(Angle::FromDegrees(0.0f).DeltaTo(180.0f), 180.0f);
    EXPECT_TRUE(std::isnan(Angle::FromDegrees(0.0f).DeltaTo(NAN)));
    // An unread stored value outside one period folds to a negative distance.
    EXPECT_EQ(Angle::FromDegrees(370.0f).DistanceTo(5.0f).CompareTo(-5.0f), 0);
}

TEST(AngleTest, MidpointCrossesZeroWhenTheAnglesAreFarApart) {
    // The angles lie 340 apart, so 10 counts as 370 and the middle is (350 + 370) / 2 = 360.
    // CompareTo shows this stored 360.
    EXPECT_EQ(Angle::Midpoint(Angle::FromDegrees(350.0f), Angle::FromDegrees(10.0f)).CompareTo(360.0f), 0);
    EXPECT_EQ(Angle::Midpoint(Angle::FromDegrees(10.0f), Angle::FromDegrees(30.0f)).Value(), 20.0f);
    const Angle half = Angle::Midpoint(Angle::FromDegrees(0.0f), Angle::FromRadians(kPi));
    EXPECT_EQ(half.Unit(), AngleUnit::Degrees);
    EXPECT_EQ(half.Value(), 90.0f);
}

TEST(AngleTest, ChangingTheUnitNormalisesFirst) {
    // 450 folds to 90 degrees before the conversion, which gives a quarter turn in radians.
    Angle a = Angle::FromDegrees(450.0f);
    a.set_Unit(AngleUnit::Radians);
    EXPECT_EQ(a.Unit(), AngleUnit::Radians);
    EXPECT_FLOAT_EQ(a.Value(), kPi / 2.0f);
    // Zero is no valid unit. The throw must leave the angle in its previous unit.
    EXPECT_THROW(a.set_Unit(static_cast<AngleUnit>(0)), engine::InvalidOperationError);
    EXPECT_EQ(a.Unit(), AngleUnit::Radians);
}

TEST(AngleTest, EqualityNormalisesButCompareToUsesTheStoredValue) {
    const Angle a = Angle::FromDegrees(370.0f);
    EXPECT_TRUE(a == 10.0f);
    EXPECT_EQ(a.CompareTo(10.0f), 1); // the operator worked on a copy
    EXPECT_TRUE(a.Equals(engine::Box(10.0f)));
    EXPECT_FALSE(a.Equals(engine::Box()));
    // The box holds an int, not a float, so it is unequal although the number would match after
    // folding.
    EXPECT_FALSE(a.Equals(engine::Box(10)));
    EXPECT_EQ(Angle::FromDegrees(5.0f).CompareTo(engine::Box()), 1);
    EXPECT_EQ(Angle::FromDegrees(5.0f).CompareTo(engine::Box(Angle::FromDegrees(5.0f))), 0);
    EXPECT_THROW(Angle::FromDegrees(5.0f).CompareTo(engine::Box("5")), engine::ArgumentError);
    // NaN ranks equal to NaN and below 0, unlike with the built-in operators, where each such
    // comparison is false.
    EXPECT_EQ(Angle(AngleUnit::Degrees, NAN).CompareTo(NAN), 0);
    EXPECT_EQ(Angle(AngleUnit::Degrees, NAN).CompareTo(0.0f), -1);
}

TEST(AngleTest, CircularOrdering) {
    struct Case {
        float angle;
        float other;
        bool greater;
        bool less;
    };
    // An angle is greater when it is less than half a turn ahead of the other: 200 is 170 past 30,
    // but 190 past 10, which is shorter seen as 170 behind.
    const Case cases[] = {
        {0.0f, 180.0f, false, true},  {180.0f, 0.0f, false, true}, // opposite: each is behind the other
        {10.0f, 350.0f, true, false}, {10.0f, 20.0f, false, true},
        {200.0f, 30.0f, true, false}, {200.0f, 10.0f, false, true},
        {45.0f, 45.0f, false, false},
    };
    for (const Case& c : cases) {
        const Angle a = Angle::FromDegrees(c.angle);
        EXPECT_EQ(a.IsGreaterThan(c.other), c.greater) << c.angle << " > " << c.other;
        EXPECT_EQ(a.IsLessThan(c.other), c.less) << c.angle << " < " << c.other;
        EXPECT_EQ(a > c.other, c.greater);
        // Defined as the negation of the opposite test, so equal angles satisfy both <= and >=.
        EXPECT_EQ(a <= c.other, !c.greater);
        EXPECT_EQ(a >= c.other, !c.less);
    }
    // The other angle is converted into this angle's unit first.
    EXPECT_TRUE(Angle::FromRadians(0.5f).IsGreaterThan(Angle::FromDegrees(10.0f)));
}

TEST(AngleTest, ArithmeticKeepsTheStoredValueAndUnit) {
    const Angle a = Angle::FromDegrees(350.0f);
    EXPECT_EQ((a + 20.0f).CompareTo(370.0f), 0);
    EXPECT_EQ((a + Angle::FromDegrees(-10.0f)).CompareTo(700.0f), 0); // -10 normalised to 350
    EXPECT_EQ((a * 2.0f).CompareTo(700.0f), 0);
    // 350 + 180 is kept as 530, since the result isn't folded.
    EXPECT_EQ(a.Opposite().CompareTo(530.0f), 0);
    EXPECT_TRUE(Angle::FromDegrees(10.0f).IsOpposite(190.0f));
    EXPECT_EQ(a.ToString(), "350.00 Degrees");
    // The hash depends on the number alone, so 10 degrees and 10 radians collide although they are
    // different angles.
    EXPECT_EQ(Angle::FromDegrees(10.0f).GetHashCode(), Angle::FromRadians(10.0f).GetHashCode());
}

} // namespace
} // namespace skarvel
