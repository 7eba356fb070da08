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
/// The axis's current value (metres or radians) and rate, this body relative to the connected one.
float AxisPosition(SixAxisConstraint& constraint, int axis);
float AxisVelocity(const SixAxisConstraint& constraint, int axis);
/// Turns off spring and motor on the axis.
void ReleaseAxis(SixAxisConstraint& constraint, int axis);

} // namespace engine::bullet
