#pragma once
// Tolerant comparisons for the math tests: closed-form values computed in float differ from
// the exact ones by a few ulps.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace mathtest {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual.ToString("F6");
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual.ToString("F6");
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "actual " << actual.ToString("F6");
}

// Rotations are compared up to sign: q and -q are the same rotation.
inline void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected,
                               float tolerance = 1e-5f) {
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(actual, expected)), 1.0f, tolerance)
        << "actual " << actual.ToString("F6") << " expected " << expected.ToString("F6");
}

} // namespace mathtest
