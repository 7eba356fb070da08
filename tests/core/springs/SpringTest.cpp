/*
 * Checks damped springs that move a position towards a target, in an implicit and an Euler form,
 * for floats, vectors and quaternions. Many expectations compare floats exactly, so even a
 * reordering of the arithmetic can break them. The vector tests use the float springs as their
 * reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/springs/ValueSprings.h"

namespace skarvel {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

TEST(SpringTest, ParametersAndTheirDesignerViews) {
    FloatSpring spring;
    EXPECT_EQ(spring.angularFrequency, 5.0f);
    EXPECT_EQ(spring.dampingRatio, 1.0f);
    // Frequency is 5 / (2 * pi) = 0.7958, and the half-life is ln 2 / (damping * angular
    // frequency) = 0.6931 / 5 = 0.1386.
    EXPECT_EQ(spring.Frequency(), 0.7957747f);
    EXPECT_EQ(spring.HalfLife(), 0.13862944f);
    // Setting the half-life changes the damping and leaves the angular frequency alone: 0.6931 /
    // (0.5 * 5) = 0.2773.
    spring.set_HalfLife(0.5f);
    EXPECT_EQ(spring.dampingRatio, 0.27725887f);
    EXPECT_EQ(spring.angularFrequency, 5.0f);
    EXPECT_FLOAT_EQ(spring.HalfLife(), 0.5f);
    spring.set_Frequency(2.0f);
    EXPECT_EQ(spring.angularFrequency, 12.566371f);
    spring.angularFrequency = 0.0f;
    EXPECT_EQ(spring.HalfLife(), INFINITY);
}

TEST(SpringTest, OneStepOfEachIntegrator) {
    FloatSpring implicit;
    implicit.target = 1.0f;
    implicit.Step(0.1f);
    // With h = 0.1 and w = 5 the divisor is 1 + 2hw + h*h*w*w = 2.25, so the position is 0.25 /
    // 2.25 and the velocity 2.5 / 2.25.
    EXPECT_EQ(implicit.position, 0.11111111f);
    EXPECT_EQ(implicit.velocity, 1.1111112f);

    FloatSpringEuler euler;
    euler.target = 1.0f;
    euler.Step(0.1f);
    // The velocity gains 25 * 1 * 0.1 = 2.5 first, and the position then moves by the new
    // velocity: 2.5 * 0.1 = 0.25.
    EXPECT_EQ(euler.velocity, 2.5f);
    EXPECT_EQ(euler.position, 0.25f);
}

TEST(SpringTest, VectorSpringsStepEachComponentLikeTheFloatSpring) {
    Vector3Spring v3;
    v3.target = {1, -2, 4};
    v3.velocity = {0.5f, 0, -1};
    Vector2SpringEuler v2;
    v2.target = {1, -2};
    v2.velocity = {0.5f, 0};
    for (int i = 0; i < 3; ++i) v3.Step(0.05f), v2.Step(0.05f);

    const float targets[] = {1, -2, 4}, velocities[] = {0.5f, 0, -1};
    for (int c = 0; c < 3; ++c) {
        FloatSpring f;
        f.target = targets[c];
        f.velocity = velocities[c];
        FloatSpringEuler e;
        e.target = targets[c];
        e.velocity = velocities[c];
        for (int i = 0; i < 3; ++i) f.Step(0.05f), e.Step(0.05f);
        EXPECT_EQ(v3.position[c], f.position) << c;
        EXPECT_EQ(v3.velocity[c], f.velocity) << c;
        // The Euler spring has just two components, so the third pass compares only the implicit
        // one.
        if (c < 2) {
            EXPECT_EQ(v2.position[c], e.position) << c;
        }
    }
}

TEST(SpringTest, ImplicitSpringStaysBoundedForHugeSteps) {
    FloatSpring spring;
    spring.target = 1.0f;
    spring.velocity = 50.0f;
    spring.Step(1e6f);
    // For a huge step the squared term rules the divisor, so the position tends to the target and
    // the velocity to nearly 0 instead of overshooting.
    EXPECT_NEAR(spring.position, 1.0f, 1e-3f);
    EXPECT_LT(std::fabs(spring.velocity), 1.0f);

    Vector3Spring vector;
    vector.target = {3, 0, 0};
    for (float dt : {1e3f, 1e5f, 1e7f}) vector.Step(dt);
    EXPECT_NEAR(vector.position.x, 3.0f, 1e-3f);
}

TEST(SpringTest, ZeroStepChangesNothing) {
    Vector2Spring spring;
    spring.target = {1, 1};
    spring.position = {0.5f, 0.25f};
    spring.velocity = {2, -1};
    spring.Step(0.0f);
    EXPECT_TRUE(spring.position.Equals(Vector2(0.5f, 0.25f)));
    EXPECT_TRUE(spring.velocity.Equals(Vector2(2, -1)));
}

TEST(SpringTest, QuaternionSpringTurnsTheShortWayAndStaysNormalised) {
    QuaternionSpring spring;
    spring.position = Quaternion::identity();
    // A quaternion and its negative are the same rotation. The dot product with the identity start
    // is negative, so the step flips the target; without that the spring would turn 315 degrees
    // the other way.
    spring.target = {0, -0.38268343f, 0, -0.9238795f}; // 45 degrees about y, negated
    spring.Step(0.1f);
    EXPECT_EQ(spring.target.w, 0.9238795f); // the flipped target is kept
    EXPECT_NEAR(Quaternion::Dot(spring.position, spring.position), 1.0f, 1e-6f);
    EXPECT_GT(spring.position.y, 0.0f);
    EXPECT_GT(spring.position.w, 0.0f);

    QuaternionSpringEuler zero; // all-zero position and target
    zero.Step(0.1f);
    // A zero quaternion has no length to normalise by, so the result falls back to the identity.
    EXPECT_TRUE(zero.position.Equals(Quaternion::identity()));
}

} // namespace
} // namespace skarvel
