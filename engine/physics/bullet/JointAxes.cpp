/*
 * Translates joint settings in engine units into the limits, softness and motors of Bullet's
 * six-axis constraint, and reads an axis's position and rate back. Axes below AngularX are linear
 * and the rest angular, which decides units, signs and which part of the constraint is read.
 */
#include "engine/physics/bullet/JointAxes.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine::bullet {

btVector3 SixAxisConstraint::EulerOf(const btQuaternion& rotation) {
    btVector3 angles;
    matrixToEulerXYZ(btMatrix3x3(rotation), angles);
    return angles;
}

// Equal limits leave no range, so Bullet holds the axis at 0.
void LockAxis(SixAxisConstraint& constraint, int axis) { constraint.setLimit(axis, 0, 0); }

// A lower limit above the upper one is Bullet's sign for an unlimited axis.
void FreeAxis(SixAxisConstraint& constraint, int axis) { constraint.setLimit(axis, 1, -1); }

// Reversed limits are swapped first, as Bullet would otherwise read them as a free axis.
void LimitAxis(SixAxisConstraint& constraint, int axis, float low, float high, float bounciness) {
    if (low > high) std::swap(low, high);
    if (axis >= AngularX) {
        low *= Mathf::Deg2Rad;
        high *= Mathf::Deg2Rad;
        // The middle Euler angle only spans a quarter turn either way.
        if (axis == AngularY) {
            // These bounds lie just inside a quarter turn (about 1.5708), so a high limit of 90
            // degrees becomes 1.5690509.
            low = std::max(low, -1.5690509f);
            high = std::min(high, 1.5690509f);
        }
    }
    constraint.setLimit(axis, low, high);
    constraint.setBounce(axis, std::clamp(bounciness, 0.0f, 1.0f));
}

void SoftenAxis(SixAxisConstraint& constraint, int axis, const SoftJointLimitSpring& spring, float step) {
    if (spring.spring <= 0.0f) return;
    // The spring-damper as the solver's error reduction and softness for this step.
    const float h = std::max(step, 1e-4f);
    // Positive, since the spring is above 0 here and the step has a floor. With step 0.02, spring
    // 100 and damper 2 it is 4, giving an error reduction of 0.5 and a softness of 0.25.
    const float denominator = h * spring.spring + std::max(0.0f, spring.damper);
    constraint.setParam(BT_CONSTRAINT_STOP_ERP, h * spring.spring / denominator, axis);
    constraint.setParam(BT_CONSTRAINT_STOP_CFM, 1.0f / denominator, axis);
}

// Refreshes the constraint's cached frames from the bodies' current poses before reading.
float AxisPosition(SixAxisConstraint& constraint, int axis) {
    constraint.calculateTransforms();
    return axis >= AngularX ? constraint.getAngle(axis - AngularX) : constraint.getRelativePivotPosition(axis);
}

// Uses the axes cached by the last transform calculation and does not refresh them, so call
// AxisPosition first when the bodies have moved.
float AxisVelocity(const SixAxisConstraint& constraint, int axis) {
    const btRigidBody& a = constraint.getRigidBodyA();
    const btRigidBody& b = constraint.getRigidBodyB();
    if (axis >= AngularX) {
        const btVector3 direction = constraint.getAxis(axis - AngularX);
        return (a.getAngularVelocity() - b.getAngularVelocity()).dot(direction);
    }
    const btVector3 direction = constraint.getCalculatedTransformA().getBasis().getColumn(axis);
    return (b.getLinearVelocity() - a.getLinearVelocity()).dot(direction);
}

// Servo mode is turned off so the motor follows the rate and not a target position. A rate of 2 is
// set as 2 on an angular axis but as -2 on a linear one.
void DriveAxisRate(SixAxisConstraint& constraint, int axis, float rate, float force) {
    constraint.enableMotor(axis, true);
    constraint.setServo(axis, false);
    // The motor row runs body A against body B: angular rows match the measure, linear ones oppose it.
    constraint.setTargetVelocity(axis, axis >= AngularX ? rate : -rate);
    constraint.setMaxMotorForce(axis, force);
}

// Limits and their softness stay as they were.
void ReleaseAxis(SixAxisConstraint& constraint, int axis) {
    constraint.enableSpring(axis, false);
    constraint.enableMotor(axis, false);
}

} // namespace engine::bullet
