#pragma once
// The physics layer's state of one joint: a six-axis constraint between the
// connected body (or the world) as body A and the joint's own body as body B, so
// the constraint's angles are this body's rotation relative to the connected one.

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Joint;
}

namespace engine::bullet {

struct BodyHandle;

/// Bullet's six-axis constraint, with its Euler decomposition reachable.
class SixAxisConstraint : public btGeneric6DofSpring2Constraint {
public:
    using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;
    /// The XYZ Euler angles the constraint measures for a relative rotation.
    static btVector3 EulerOf(const btQuaternion& rotation);
};

struct JointHandle {
    /// The component (valid while the handle exists).
    Joint* joint = nullptr;
    /// The constraint, once both bodies are in the world.
    std::unique_ptr<SixAxisConstraint> constraint;
    btJointFeedback feedback;
    BodyHandle* body = nullptr;
    BodyHandle* connected = nullptr;
    bool inWorld = false;
    /// The constraint must be rebuilt (bodies, frames) or reconfigured (limits, drives).
    bool rebuild = true;
    bool reconfigure = true;
    /// Broke in a step; the component is on its way out.
    bool broken = false;

    /// The rest frames, taken when the joint first entered the world: in this object's
    /// transform space, and in the connected body's transform space (world space without one).
    bool framesTaken = false;
    Vector3 framePosition;
    Quaternion frameRotation;
    Vector3 connectedFramePosition;
    Quaternion connectedFrameRotation;
};

} // namespace engine::bullet
