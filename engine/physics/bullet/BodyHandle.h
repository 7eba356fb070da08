#pragma once
// The physics layer's state of one rigid body in the world.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace engine::bullet {

struct ColliderHandle;

struct BodyHandle {
    /// The component (valid while the handle exists).
    Rigidbody* rigidbody = nullptr;
    /// The component's instance id.
    int32_t id = 0;
    /// The Bullet body, with this handle as its user pointer.
    std::unique_ptr<btRigidBody> body;
    /// The shape of several colliders (or of one placed off the centre of mass).
    std::unique_ptr<btCompoundShape> compound;
    /// The shape of a body without solid colliders.
    std::unique_ptr<btEmptyShape> empty;
    bool inWorld = false;
    /// Colliders gathered by the body, solid ones in compound child order.
    std::vector<ColliderHandle*> solids;
    std::vector<ColliderHandle*> triggers;
    /// The members on objects below the body's own, which can move relative to it.
    std::vector<ColliderHandle*> below;
    /// The centre-of-mass frame in the transform's frame.
    btTransform centerOfMass = btTransform::getIdentity();
    /// Shape, mass or settings changed: rebuilt before the next step or query.
    bool dirty = true;
    /// Depth of the body's object in its hierarchy: parents are written back first.
    int32_t depth = 0;
    /// The broadphase filter's view of the body, kept by the rebuild and the settings.
    bool dynamic = false;
    bool detectCollisions = true;

    /// The transform pose when last synced.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    /// Velocity at the start of the last step.
    Vector3 stepStartVelocity;

    /// What the next step applies.
    Vector3 impulse;         ///< N·s, forces already multiplied by the step
    Vector3 velocityChange;  ///< m/s
    Vector3 forceOverStep;   ///< N, multiplied by the step when applied
    Vector3 accelerationOverStep;
    Vector3 angularImpulse;
    Vector3 torqueOverStep;
    Vector3 angularVelocityChange;
    Vector3 angularAccelerationOverStep;
    bool movePending = false;
    bool rotatePending = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    /// A kinematic move was applied in the last step: the transform follows it.
    bool movedThisStep = false;
    /// The solver iterations of the body's island in the last step (0: not solved).
    int32_t solvedIterations = 0;
};

} // namespace engine::bullet
