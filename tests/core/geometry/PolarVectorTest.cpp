/*
 * Converts polar values to Cartesian vectors and back, blends them, and compares them both
 * directly and through a Box. The flat form holds an angle in radians, the spatial one a
 * Quaternion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/PolarVector.h"
#include "core/geometry/PolarVector3.h"
#include "engine/lang/Box.h"

namespace skarvel {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

TEST(PolarVectorTest, ConvertsToAndFromCartesian) {
    EXPECT_TRUE(PolarVector(1, 0).ToVector().Equals(Vector2(1, 0)));
    // The float nearest to a quarter turn has a cosine slightly off zero, so this passes through
    // the tolerance in Vector2's equality.
    EXPECT_EQ(PolarVector(2, 1.5707964f).ToVector(), Vector2(0, 2));
    const PolarVector down = PolarVector::FromVector({0, -3});
    EXPECT_EQ(down.Radius, 3.0f);
    EXPECT_FLOAT_EQ(down.Angle, -1.5707964f);
    EXPECT_EQ(PolarVector::FromVector({0, 0}), PolarVector(0, 0));
    // Text shows the angle in degrees, though the field holds radians.
    EXPECT_EQ(PolarVector(1, 3.1415927f).ToString(), "(1, 180)");
}

TEST(PolarVectorTest, LerpTurnsTheShortWayAndLimitsT) {
    // Across the half turn the two angles are about 0.2832 apart, so the blend climbs from 3.0 to
    // 3.2832 and is not wrapped back to -3.0. A t of 2 gives the same result as 1.
    const PolarVector a(1, 3.0f), b(1, -3.0f);
    EXPECT_NEAR(PolarVector::Lerp(a, b, 0.5f).Angle, 3.1415927f, 1e-5f);
    for (float t : {1.0f, 2.0f}) EXPECT_NEAR(PolarVector::Lerp(a, b, t).Angle, 3.2831853f, 1e-5f) << t;
    EXPECT_EQ(PolarVector::Lerp(PolarVector(1, 0), PolarVector(3, 0), 0.5f).Radius, 2.0f);
}

TEST(PolarVector3Test, RoundTripsAndComparesRotationsBySign) {
    EXPECT_EQ(PolarVector3::FromVector({0, 0, 5}).ToVector(), Vector3(0, 0, 5));
    EXPECT_EQ(PolarVector3::FromVector({0, 2, 0}).ToVector(), Vector3(0, 2, 0));
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four components gives the same rotation, yet the values must compare unequal.
    const Quaternion minusQ(-q.x, -q.y, -q.z, -q.w);
    EXPECT_EQ(PolarVector3(1, q), PolarVector3(1, q));
    EXPECT_NE(PolarVector3(1, q), PolarVector3(1, minusQ));
    EXPECT_NE(PolarVector3(1, q), PolarVector3(2, q));
}

TEST(PolarVectorTest, ObjectEqualsTakesOnlyAnEqualValueOfTheSameType) {
    using engine::Box;
    const PolarVector flat(1, 0.5f);
    const PolarVector3 spatial(1, Quaternion::Euler(10, 20, 30));
    EXPECT_TRUE(flat.Equals(Box(PolarVector(1, 0.5f))));
    EXPECT_TRUE(spatial.Equals(Box(PolarVector3(1, Quaternion::Euler(10, 20, 30)))));
    for (const Box& other : {Box(PolarVector(1, 0.6f)), Box(spatial), Box(Vector2(1, 0.5f)), Box(1.0f), Box()})
        EXPECT_FALSE(flat.Equals(other)) << other.ToString();
    for (const Box& other : {Box(PolarVector3(2, spatial.Rotation)), Box(flat), Box(spatial.ToVector()), Box()})
        EXPECT_FALSE(spatial.Equals(other)) << other.ToString();
}

} // namespace
} // namespace skarvel
