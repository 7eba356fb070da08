/*
 * Pins down the vector types through fixed inputs and hand-worked results. The tests run from
 * comparison and normalization through products, angles and projections to interpolation, damping,
 * orthonormal bases and text output. Tests share no state, so they can run in any order. EXPECT_EQ
 * marks results that must be exact, while ExpectNear and EXPECT_NEAR allow rounding. Most cases
 * use Vector3, and Vector2 and Vector4 appear where the same rule has to hold for them too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/lang/Exceptions.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::ExpectNear;

namespace {

TEST(Vector3, EqualityIsBySquaredDistance) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.0f + 9e-6f));  // squared distance 8.1e-11
    EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.0f + 2e-5f)); // 4e-10
    EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.0f + 2e-5f));
    // Equals is the strict comparison: the 9e-6 difference that operator== accepts just above is
    // enough to make it false.
    EXPECT_FALSE(a.Equals(Vector3(1.0f, 2.0f, 3.0f + 9e-6f)));
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f, 1.000009f));
    EXPECT_FALSE(Vector4(1.0f, 1.0f, 1.0f, 1.0f) == Vector4(1.0f, 1.0f, 1.0f, 1.00002f));
    const float nan = std::nanf("");
    // NaN makes the squared distance NaN, which compares as not below the limit, so == is false
    // even for matching inputs. Equals has to accept NaN against NaN, which lets such a vector be
    // found again as a key.
    EXPECT_FALSE(Vector3(nan, 0.0f, 0.0f) == Vector3(nan, 0.0f, 0.0f));
    EXPECT_TRUE(Vector3(nan, 0.0f, 0.0f).Equals(Vector3(nan, 0.0f, 0.0f)));
    // Zero and negative zero have different bits but compare equal, so their hashes have to agree.
    EXPECT_EQ(Vector3(0.0f, -0.0f, 1.0f).GetHashCode(), Vector3(-0.0f, 0.0f, 1.0f).GetHashCode());
}

TEST(Vector3, NormalizedIsZeroAtOrBelowTheThreshold) {
    // A length of 1e-5 still counts as too short and gives the zero vector, not a division by a
    // tiny number. At 2e-5 the result is a full unit vector.
    EXPECT_EQ(Vector3(1e-5f, 0.0f, 0.0f).normalized().x, 0.0f);
    EXPECT_EQ(Vector3(2e-5f, 0.0f, 0.0f).normalized().x, 1.0f);
    ExpectNear(Vector3(3.0f, 0.0f, 4.0f).normalized(), {0.6f, 0.0f, 0.8f});
    Vector3 v(0.0f, 5.0f, 0.0f);
    // Normalize changes the vector in place, whereas normalized() returns a new one.
    v.Normalize();
    EXPECT_EQ(v.y, 1.0f);
    EXPECT_EQ(Vector2(1e-6f, 0.0f).normalized().x, 0.0f);
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 2.0f).normalized().w, 1.0f);
}

TEST(Vector3, AxesAreLeftHandedYUp) {
    // Cross is the ordinary formula; read in a left-handed frame it follows the left-hand rule.
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    // The order of the operands matters: swapping them flips the sign. Right (1,0,0) by up (0,1,0)
    // has z = 1 * 1 - 0 * 0 = 1, which is forward.
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    EXPECT_EQ(Vector3::left().x, -1.0f);
    EXPECT_EQ(Vector3::back().z, -1.0f);
    EXPECT_EQ(Vector3::down().y, -1.0f);
}

TEST(Vector3, AnglesInDegrees) {
    struct Case {
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    // The sign follows the cross product of from and to, seen along the axis: forward to right
    // turns about +up, forward to left about -up. Opposite vectors have a zero cross product and
    // must come out as +180. A zero vector has no direction and yields 90. The factor 7 shows that
    // length does not affect the angle.
    for (const Case& c : {Case{Vector3::forward(), Vector3::right(), 90.0f, 90.0f},
                          {Vector3::forward(), Vector3::left(), 90.0f, -90.0f},
                          {Vector3::forward(), Vector3::back(), 180.0f, 180.0f},
                          {Vector3(1.0f, 0.0f, 1.0f), Vector3::forward() * 7.0f, 45.0f, -45.0f},
                          {Vector3::zero(), Vector3::forward(), 90.0f, 90.0f}}) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.from.ToString() << c.to.ToString();
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-3f);
    }
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2(1.0f, 1.0f)), 45.0f, 1e-4f);
    // In two dimensions counter-clockwise is positive, so right to down is -90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90.0f, 1e-4f);
}

TEST(Vector3, ProjectionReflectionAndClamping) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    ExpectNear(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), {0.0f, 4.0f, 0.0f});
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3::up()), {3.0f, 0.0f, 5.0f});
    // Projecting on a zero vector would divide by its squared length of 0; the expected answer is
    // zero instead of NaN.
    ExpectNear(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // The part along the normal is turned round: the dot product is -1, so twice the normal is
    // added and y goes from -1 to 1.
    ExpectNear(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up()), {1.0f, 1.0f, 0.0f});
    // The length of v is sqrt(50), about 7.07. A limit of 2 shortens it, while the limit of 20
    // below leaves it as it is.
    EXPECT_NEAR(Vector3::ClampMagnitude(v, 2.0f).magnitude(), 2.0f, 1e-5f);
    ExpectNear(Vector3::ClampMagnitude(v, 20.0f), v);
    ExpectNear(Vector3::Scale(v, Vector3(2.0f, 0.0f, -1.0f)), {6.0f, 0.0f, -5.0f});
    ExpectNear(Vector3::Min(v, Vector3(4.0f, 0.0f, 9.0f)), {3.0f, 0.0f, 5.0f});
    ExpectNear(Vector3::Max(v, Vector3(4.0f, 0.0f, 9.0f)), {4.0f, 4.0f, 9.0f});
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero(), Vector3(0.0f, 3.0f, 4.0f)), 5.0f);
    // Widening fills z with 0, and narrowing drops the trailing components.
    ExpectNear(Vector3(Vector2(1.0f, 2.0f)), {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(Vector2(Vector4(1.0f, 2.0f, 3.0f, 4.0f)).y, 2.0f);
}

TEST(Vector3, InterpolationAndStepping) {
    const Vector3 a(0.0f, 0.0f, 0.0f), b(10.0f, 0.0f, 0.0f);
    // Lerp holds the factor at 1, so 1.5 ends at b; the unclamped form runs past it to 1.5 * 10 =
    // 15.
    ExpectNear(Vector3::Lerp(a, b, 1.5f), b);
    ExpectNear(Vector3::LerpUnclamped(a, b, 1.5f), {15.0f, 0.0f, 0.0f});
    ExpectNear(Vector3::MoveTowards(a, b, 4.0f), {4.0f, 0.0f, 0.0f});
    // A step longer than the remaining distance lands on the target and does not overshoot.
    ExpectNear(Vector3::MoveTowards(a, b, 40.0f), b);
    // Slerp turns the direction by angle and blends the length.
    const float h = std::sqrt(0.5f);
    // Halfway between lengths 1 and 3 is 2, and half of the 90 degree turn is 45, hence (h, 0, h)
    // * 2.
    ExpectNear(Vector3::Slerp(Vector3::right(), Vector3::forward() * 3.0f, 0.5f), Vector3(h, 0.0f, h) * 2.0f);
    ExpectNear(Vector3::Slerp(Vector3::right(), Vector3::forward(), 2.0f), Vector3::forward());
    ExpectNear(Vector3::SlerpUnclamped(Vector3::right(), Vector3::forward(), 2.0f), Vector3::left());
    // Opposite directions leave the plane of the turn open, so the checks ask just for unit length
    // and a right angle to the start.
    const Vector3 halfway = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(halfway.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::right()), 0.0f, 1e-5f);
}

TEST(Vector3, RotateTowardsTurnsByAtMostTheGivenAngle) {
    const float quarter = 3.14159265f / 2.0f;
    const float h = std::sqrt(0.5f);
    // The turn is capped at 45 degrees of the 90 needed. The length is capped separately: from 1
    // towards 5 by at most 1 gives 2.
    ExpectNear(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 5.0f, quarter / 2.0f, 1.0f),
               Vector3(h, 0.0f, h) * 2.0f);
    ExpectNear(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 10.0f, 0.0f), Vector3::right());
    // A negative angle turns away, and stops at the opposite direction.
    ExpectNear(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), -quarter / 2.0f, 0.0f),
               Vector3(-h, 0.0f, h));
    ExpectNear(Vector3::RotateTowards(Vector3::forward(), Vector3::right(), -10.0f, 0.0f), Vector3::left());
}

TEST(Vector3, SmoothDampConverges) {
    Vector3 velocity;
    Vector3 position;
    const Vector3 target(3.0f, -2.0f, 8.0f);
    // SmoothDamp reads and updates velocity, so the same variable has to be passed from frame to
    // frame. The loop covers 600 * 0.02 = 12 seconds, 48 times the smoothing time.
    for (int frame = 0; frame < 600; ++frame) position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 100.0f, 0.02f);
    ExpectNear(position, target, 1e-4f);
    EXPECT_LT(velocity.magnitude(), 1e-3f);
    velocity = Vector3::zero();
    // A zero time step must not divide by zero and leave NaN in velocity, which would spoil later
    // calls.
    ExpectNear(Vector3::SmoothDamp(target, target, velocity, 0.25f, 100.0f, 0.0f), target);
    EXPECT_FALSE(std::isnan(velocity.x));
}

TEST(Vector3, OrthoNormalizeBuildsAnOrthonormalBasis) {
    Vector3 normal(0.0f, 2.0f, 0.0f), tangent(1.0f, 1.0f, 0.0f), binormal(1.0f, 1.0f, 1.0f);
    // The vectors are rewritten in place and in order: normal keeps its direction, tangent (1,1,0)
    // loses its y part, and binormal (1,1,1) loses both y and x, leaving z.
    Vector3::OrthoNormalize(normal, tangent, binormal);
    ExpectNear(normal, Vector3::up());
    ExpectNear(tangent, Vector3::right());
    ExpectNear(binormal, Vector3::forward());
    Vector3 n = Vector3::forward(), parallel = Vector3::forward() * 3.0f;
    // A parallel second vector has nothing left once its part along n is removed, so some
    // perpendicular has to be picked. Which one is left open here.
    Vector3::OrthoNormalize(n, parallel);
    EXPECT_NEAR(Vector3::Dot(n, parallel), 0.0f, 1e-6f);
    EXPECT_NEAR(parallel.magnitude(), 1.0f, 1e-6f);
}

TEST(Vector3, IndexerAndTextForm) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    v[1] = 5.0f;
    EXPECT_EQ(v[1], 5.0f);
    // The exception is caught by hand because its text is checked as well as its type.
    try {
        (void)v[3];
        FAIL() << "no throw";
    } catch (const engine::IndexOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
    }
    EXPECT_THROW((void)Vector2()[2], engine::IndexOutOfRangeError);
    EXPECT_THROW((void)Vector4()[-1], engine::IndexOutOfRangeError);
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(), "(1.0, 2.0, 3.0)");
    // One decimal is the default. 0.25 rounds away from zero to 0.3, and -0.04 rounds to 0.0
    // without keeping its minus sign.
    EXPECT_EQ(Vector3(0.25f, -0.04f, 1234.56f).ToString(), "(0.3, 0.0, 1234.6)");
    EXPECT_EQ(Vector3(0.25f, -1.0f, 0.0f).ToString("F3"), "(0.250, -1.000, 0.000)");
    EXPECT_EQ(Vector2(0.5f, -2.5f).ToString(), "(0.5, -2.5)");
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f).ToString(), "(1.0, 2.0, 3.0, 4.0)");
    EXPECT_EQ(Vector2(1.5f, 100000000.0f).ToString("G"), "(1.5, 1E+08)");
}

} // namespace
