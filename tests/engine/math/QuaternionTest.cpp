/*
 * Checks rotations: building them from Euler angles, an axis, a view direction or a pair of
 * directions, then interpolating, composing and reading them back. Most tests turn a known vector
 * and look where it lands, or compare with a second construction up to sign. The sign matters
 * because q and -q turn vectors alike while having opposite components. Degenerate input such as
 * zero vectors, opposite directions and gimbal lock has its own cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Quaternion.h"
#include "engine/lang/Exceptions.h"

using engine::Quaternion;
using engine::Vector3;
using mathtest::ExpectNear;
using mathtest::ExpectSameRotation;

namespace {

TEST(Quaternion, EulerRotatesZThenXThenY) {
    // One axis at a time fixes the sign of each turn: yaw takes +Z to +X, pitch takes +Z to -Y and
    // roll takes +X to +Y.
    ExpectNear(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::right(), Vector3::up());
    // Each pair below tells the order apart: the other order gives a different vector.
    ExpectNear(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::forward(), Vector3::down());
    // Roll takes up to left, then yaw takes left to forward. Yaw first would leave up unchanged
    // and end at left.
    ExpectNear(Quaternion::Euler(0.0f, 90.0f, 90.0f) * Vector3::up(), Vector3::forward());
    // Roll takes right to up, then pitch takes up to forward.
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 90.0f) * Vector3::right(), Vector3::forward());
    // The rightmost factor acts first, so this product spells out Z, then X, then Y.
    const Quaternion composed = Quaternion::AngleAxis(-40.0f, Vector3::up()) *
                                Quaternion::AngleAxis(25.0f, Vector3::right()) *
                                Quaternion::AngleAxis(70.0f, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(25.0f, -40.0f, 70.0f), composed);
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back in [0, 360), so -30 returns as 330 and a full turn as 0.
    for (const Case& c : {Case{{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
                          {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
                          {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
                          {{10.0f, 200.0f, 300.0f}, {10.0f, 200.0f, 300.0f}},
                          {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                          {{0.0f, 360.0f, 720.0f}, {0.0f, 0.0f, 0.0f}}}) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            // Compares around the circle: 359.999 against an expected 0 differs by 359.999, and
            // the smaller of that and its complement is 0.001.
            const float diff = std::fmod(std::fabs(e[i] - c.out[i]), 360.0f);
            EXPECT_LT(std::min(diff, 360.0f - diff), 2e-3f) << c.in.ToString() << " gave " << e.ToString("F4");
        }
    }
    // Straight up or down, the angles differ but the rotation is the same.
    for (const Vector3& gimbal : {Vector3(90.0f, 30.0f, 20.0f), Vector3(-90.0f, 10.0f, 50.0f)}) {
        const Quaternion q = Quaternion::Euler(gimbal);
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-4f);
    }
    Quaternion q;
    q.set_eulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(q * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, LookRotationAimsZAndKeepsYUp) {
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    const Vector3 direction = Vector3(1.0f, 1.0f, 2.0f).normalized();
    // The length of the direction must not matter, so a vector four times too long is passed.
    const Quaternion look = Quaternion::LookRotation(direction * 4.0f);
    ExpectNear(look * Vector3::forward(), direction);
    EXPECT_NEAR((look * Vector3::right()).y, 0.0f, 1e-6f); // no roll
    EXPECT_GT((look * Vector3::up()).y, 0.0f);
    // The second argument sets where local up should point; here it rolls the view onto its side.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    ExpectNear(rolled * Vector3::up(), Vector3::right());
    // Up parallel to forward leaves the roll open: the shortest turn from +Z is taken.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    // A zero direction gives no aim, and identity is returned.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    Quaternion set;
    set.SetLookRotation(Vector3::left());
    ExpectSameRotation(set, Quaternion::Euler(0.0f, -90.0f, 0.0f));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                       Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Lengths are ignored. For opposite directions many axes would do, so the test asks where the
    // vector lands and not which axis was chosen.
    for (const auto& [from, to] : {std::pair{Vector3::up(), Vector3::down()},
                                   std::pair{Vector3::right(), Vector3::left() * 2.0f},
                                   std::pair{Vector3(1.0f, 2.0f, 3.0f), Vector3(-2.0f, 0.5f, 1.0f)},
                                   std::pair{Vector3::forward(), Vector3::forward()}}) {
        ExpectNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized(), 1e-5f);
    }
    Quaternion q;
    q.SetFromToRotation(Vector3::up(), Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::right());
}

TEST(Quaternion, InterpolationClampsTAndTakesTheShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // Slerp turns at a constant rate: a quarter of 90 degrees is 22.5.
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0.0f, 22.5f, 0.0f));
    // Lerp agrees with Slerp here because t is exactly the midpoint.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    ExpectSameRotation(Quaternion::Slerp(a, b, 3.0f), b);
    ExpectSameRotation(Quaternion::Lerp(a, b, -1.0f), a);
    // Without the clamp, t = 2 continues the turn to 180 degrees.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // The same rotation as b with opposite components. Interpolation has to flip one side first,
    // or it would go the long way round.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    ExpectSameRotation(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // The limit is in degrees: 30 of the 90 are covered. The larger limit below stops at b instead
    // of passing it.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0.0f, 30.0f, 0.0f));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 300.0f), b);
}

TEST(Quaternion, AngleAxisAndAngles) {
    const Vector3 axis = Vector3(1.0f, 1.0f, 0.0f).normalized();
    // The axis is three times too long on purpose, since AngleAxis has to normalise it.
    const Quaternion q = Quaternion::AngleAxis(120.0f, axis * 3.0f);
    float angle = 0.0f;
    Vector3 outAxis;
    q.ToAngleAxis(angle, outAxis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    ExpectNear(outAxis, axis);
    // With no turn there is no meaningful axis, so the angle alone is checked.
    Quaternion::identity().ToAngleAxis(angle, outAxis);
    EXPECT_EQ(angle, 0.0f);
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, Vector3::zero()), Quaternion::identity());

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-3f);
    // 10 and 350 degrees are 20 apart the short way.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0.0f, 0.0f, 10.0f), Quaternion::Euler(0.0f, 0.0f, 350.0f)), 20.0f,
                1e-3f);
    const Quaternion odd = Quaternion::Euler(13.0f, 71.0f, -29.0f);
    // Must be exactly 0. A dot product rounded just below 1 would otherwise come out of the arc
    // cosine as roughly 0.04 degrees.
    EXPECT_EQ(Quaternion::Angle(odd, odd), 0.0f);
}

TEST(Quaternion, CompositionInverseAndEquality) {
    const Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    ExpectSameRotation(yaw * yaw, Quaternion::Euler(0.0f, 180.0f, 0.0f));
    const Quaternion q = Quaternion::Euler(20.0f, -50.0f, 80.0f);
    const Vector3 v(1.0f, -2.0f, 0.5f);
    // The inverse goes on the left to undo a rotation already applied to v.
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
    // Equality goes by dot product: a sign-flipped copy is not equal, though it is the same rotation.
    const Quaternion flipped(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q == flipped);
    // The tolerance on the dot product lies between these two cases: 0.05 degrees lowers it by
    // about 1e-7, 0.5 degrees by about 1e-5.
    EXPECT_TRUE(q == Quaternion::Euler(20.0f, -50.0f, 80.05f));
    EXPECT_FALSE(q == Quaternion::Euler(20.0f, -50.0f, 80.5f));
    // A quaternion of zero length can't be scaled to 1, so identity is returned.
    ExpectSameRotation(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity());
    // The length is 5, so w becomes 4 / 5.
    EXPECT_NEAR(Quaternion::Normalize(Quaternion(0.0f, 3.0f, 0.0f, 4.0f)).w, 0.8f, 1e-6f);
}

TEST(Quaternion, IndexerAndTextForm) {
    Quaternion q = Quaternion::identity();
    EXPECT_EQ(q[3], 1.0f);
    EXPECT_THROW((void)q[4], engine::IndexOutOfRangeError);
    EXPECT_EQ(q.ToString(), "(0.0, 0.0, 0.0, 1.0)");
    // Half of 90 degrees goes into the components: the sine and cosine of 45 are both 0.707.
    EXPECT_EQ(Quaternion::Euler(0.0f, 90.0f, 0.0f).ToString("F3"), "(0.000, 0.707, 0.000, 0.707)");
}

} // namespace
