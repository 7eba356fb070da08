#pragma once
// Setting the six axes of a joint's constraint in the engine's units.

#include "engine/physics/SoftJointLimit.h"
#include "engine/physics/SoftJointLimitSpring.h"
#include "engine/physics/bullet/JointHandle.h"

namespace engine::bullet {

/// Axis indices of the constraint: 0 to 2 linear, 3 to 5 angular.
enum JointAxis : int { LinearX = 0, LinearY = 1, LinearZ = 2, AngularX = 3, AngularY = 4, AngularZ = 5 };

/// Holds the axis at its rest value.
void LockAxis(SixAxisConstraint& constraint, int axis);
/// Leaves the axis free.
void FreeAxis(SixAxisConstraint& constraint, int axis);
/// Limits the axis to [low, high] (metres, or degrees for angular axes), bouncing as asked.
void LimitAxis(SixAxisConstraint& constraint, int axis, float low, float high, float bounciness);
/// Softens the limits of an axis by a spring; a spring of 0 keeps them hard.
void SoftenAxis(SixAxisConstraint& constraint, int axis, const SoftJointLimitSpring& spring, float step);
/// The axis's value as the constraint measures it and its rate: metres of this body from the
/// connected one along linear axes; radians of the connected body's turn seen from this one
/// about angular axes (so a turn of this body counts negative).
float AxisPosition(SixAxisConstraint& constraint, int axis);
float AxisVelocity(const SixAxisConstraint& constraint, int axis);
/// Drives the axis's measured rate towards rate with at most force.
void DriveAxisRate(SixAxisConstraint& constraint, int axis, float rate, float force);
/// Turns off spring and motor on the axis.
void ReleaseAxis(SixAxisConstraint& constraint, int axis);

} // namespace engine::bullet
