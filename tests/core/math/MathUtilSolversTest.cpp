/*
 * Checks the solvers for ballistic launches, sphere intersection, clamping to a radius and damped
 * springs. Launch problems with no solution are reported as NaN, and a failed sphere intersection
 * as false with a zeroed output point. Gravity and time step have defaults taken from the engine's
 * world gravity and frame time, so the tests that rely on them set that shared state themselves or
 * assume its initial value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathUtil.h"
#include "engine/physics/Physics.h"
#include "tests/core/math/FrameClock.h"

namespace skarvel {
namespace {

using engine::Mathf;
using engine::Vector3;

TEST(MathUtilSolversTest, LaunchAngleTakesTheFlatterTrajectory) {
    // At 45 degrees the reach is 10 * 10 / 10 = 10, exactly the target distance, so the flat and
    // steep solutions meet. At speed 9 the reach is 8.1, too short, hence NaN.
    EXPECT_EQ(MathUtil::LaunchAngle({10, 0, 0}, 10, 10), Mathf::PI / 4);
    EXPECT_FLOAT_EQ(MathUtil::LaunchAngle({-10, 0, 0}, 10, 10), 3 * Mathf::PI / 4);
    EXPECT_TRUE(std::isnan(MathUtil::LaunchAngle({10, 0, 0}, 9, 10)));
    // The flatter of two: below 45 degrees when the speed is more than enough.
    const float angle = MathUtil::LaunchAngle({10, 0, 0}, 20, 10);
    EXPECT_GT(angle, 0.0f);
    EXPECT_LT(angle, Mathf::PI / 4);
    // Feeding the angle back in must return the speed it was solved for, which ties the two
    // solvers together.
    EXPECT_NEAR(MathUtil::LaunchSpeed({10, 0, 0}, angle, 10), 20.0f, 1e-3f);
}

TEST(MathUtilSolversTest, LaunchSpeedReachesTheTargetOrGivesNaN) {
    EXPECT_EQ(MathUtil::LaunchSpeed({10, 0, 0}, Mathf::PI / 4, 10), 10.0f);
    // A launch at 0.1 radians climbs only about 0.1 over a distance of 1, even before gravity
    // acts, so no speed can reach a height of 10.
    EXPECT_TRUE(std::isnan(MathUtil::LaunchSpeed({1, 10, 0}, 0.1f, 10)));
}

TEST(MathUtilSolversTest, NaNGravityUsesTheWorldGravity) {
    EXPECT_EQ(MathUtil::LaunchSpeed({10, 0, 0}, Mathf::PI / 4),
              MathUtil::LaunchSpeed({10, 0, 0}, Mathf::PI / 4, 9.81f));
    // World gravity is global, so the old value is saved and put back for later tests.
    const Vector3 saved = engine::Physics::gravity();
    engine::Physics::set_gravity({0, -10, 0});
    // The parameter is a positive strength, while the world vector points down with y = -10; both
    // have to give the same angle.
    EXPECT_EQ(MathUtil::LaunchAngle({10, 0, 0}, 10), Mathf::PI / 4);
    engine::Physics::set_gravity(saved);
}

TEST(MathUtilSolversTest, IntersectSpheresOnTheSideOfTheHint) {
    Vector3 point(9, 9, 9);
    // The spheres meet in a circle on the plane x = 1 with radius sqrt(1.5 * 1.5 - 1) =
    // sqrt(1.25). The hint picks the point on that circle, its y and z being divided by their
    // length sqrt(10).
    ASSERT_TRUE(MathUtil::IntersectSpheres({0, 0, 0}, {2, 0, 0}, {0, 3, 1}, 1.5f, 1.5f, point));
    const float h = std::sqrt(1.25f);
    EXPECT_NEAR(point.x, 1.0f, 1e-6f);
    EXPECT_NEAR(point.y, h * 3 / std::sqrt(10.0f), 1e-5f);
    EXPECT_NEAR(point.z, h / std::sqrt(10.0f), 1e-5f);

    struct Miss {
        Vector3 c2, hint;
        float r1, r2;
    };
    const Miss misses[] = {
        {{4, 0, 0}, {0, 1, 0}, 1, 1},    // too far apart
        {{0.5f, 0, 0}, {0, 1, 0}, 3, 1}, // one inside the other
        {{0, 0, 0}, {0, 1, 0}, 1, 1},    // same centre
        {{2, 0, 0}, {5, 0, 0}, 1.5f, 1.5f}, // hint along the centre line
    };
    for (const Miss& m : misses) {
        // Refilled with a value no solver would give, so that the zero check proves the failing
        // call wrote to it.
        point = Vector3(9, 9, 9);
        EXPECT_FALSE(MathUtil::IntersectSpheres({0, 0, 0}, m.c2, m.hint, m.r1, m.r2, point)) << m.c2.ToString();
        EXPECT_TRUE(point.Equals(Vector3::zero()));
    }
}

TEST(MathUtilSolversTest, ClampToRadiusProjectsOutsidePoints) {
    bool inside = false;
    // The distance equals the radius of 2, and the boundary counts as inside. So does a radius of
    // 0 with the point on the centre.
    EXPECT_EQ(MathUtil::ClampToRadius({1, 0, 0}, {1, 2, 0}, 2, inside), Vector3(1, 2, 0));
    EXPECT_TRUE(inside);
    EXPECT_EQ(MathUtil::ClampToRadius({1, 0, 0}, {1, 0, 0}, 0, inside), Vector3(1, 0, 0));
    EXPECT_TRUE(inside);
    // The point is 8 away along z and is pulled back in the same direction to distance 2.
    EXPECT_EQ(MathUtil::ClampToRadius({1, 0, 0}, {1, 0, 8}, 2, inside), Vector3(1, 0, 2));
    EXPECT_FALSE(inside);
}

using SpringTowardsTest = testing_support::FrameClockTest;

TEST_F(SpringTowardsTest, StiffnessAndDamping) {
    Vector3 velocity(1, 0, 0);
    // Stiffness 0 switches the spring off: the position jumps to the target and the velocity stays
    // untouched.
    EXPECT_EQ(MathUtil::SpringTowards(velocity, {0, 0, 0}, {5, 0, 0}, 0, 1, 0.1f), Vector3(5, 0, 0));
    EXPECT_EQ(velocity, Vector3(1, 0, 0));

    velocity = Vector3(1, 0, 0);
    // The damping factor is 1 - 20 * 0.1 = -1, which is held at 0; otherwise the velocity would
    // reverse.
    EXPECT_EQ(MathUtil::SpringTowards(velocity, {0, 0, 0}, {5, 0, 0}, 10, 20, 0.1f), Vector3(0, 0, 0));
    EXPECT_EQ(velocity, Vector3::zero()); // damping * dt above 1 stops it

    SetFrame(1, 0.1f); // NaN dt takes the frame time
    velocity = Vector3(1, 0, 0);
    const Vector3 next = MathUtil::SpringTowards(velocity, {0, 0, 0}, {5, 0, 0}, 10, 2);
    EXPECT_FLOAT_EQ(velocity.x, 4.8f); // (1 + 5 * 10 * 0.1) * (1 - 2 * 0.1)
    // The position moves with the velocity just updated, 4.8 * 0.1 = 0.48, not with the old one.
    EXPECT_FLOAT_EQ(next.x, 0.48f);
}

} // namespace
} // namespace skarvel
