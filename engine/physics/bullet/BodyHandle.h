#pragma once
// The physics layer's state of one rigid body in the world.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptCallback.h"

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

namespace engine::bullet {

struct ColliderHandle;

struct BodyHandle {
    // What every step reads comes first, so a step touches few lines per body.

    /// The component (valid while the handle exists).
    Rigidbody* rigidbody = nullptr;
    /// The component's instance id.
    int32_t id = 0;
    /// The component's object.
    GameObject* object = nullptr;
    /// The Bullet body, with this handle as its user pointer; its user indices 2 and 3 hold the
    /// solver iteration counts (World::IterationsOf).
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    /// The broadphase filter's view of the body, kept by the rebuild and the settings.
    bool dynamic = false;
    bool detectCollisions = true;
    /// The centre of mass is the transform's pose: poses pass between the two unchanged.
    bool centred = true;
    /// A force or torque waits for the next step.
    bool forcesPending = false;
    bool movePending = false;
    bool rotatePending = false;
    /// A kinematic move was applied in the last step: the transform follows it.
    bool movedThisStep = false;
    /// Shape, mass or settings changed: rebuilt before the next step or query.
    bool dirty = true;
    /// The members on objects below the body's own, which can move relative to it.
    std::vector<ColliderHandle*> below;
    /// The trigger colliders gathered by the body, which follow it after each step.
    std::vector<ColliderHandle*> triggers;
    /// The component's settings the step applies, as the last settings change left them.
    float drag = 0;
    float angularDrag = 0;
    float maxAngularVelocity = 0;
    /// The step the Bullet body's damping was set for (negative: set it again).
    float dampedStep = -1;
    /// The only solid collider when the body's shape is its own (no compound), and its id.
    ColliderHandle* sole = nullptr;
    int32_t soleId = 0;
    /// Velocity at the start of the last step.
    Vector3 stepStartVelocity;
    /// The physics messages the scripts of the object override, as the contact tracker found
    /// them when the object had listenedCount components, the last one of id listenedLast.
    ScriptCallback listened = ScriptCallback::None;
    size_t listenedCount = 0;
    int32_t listenedLast = 0;
    /// The contact tracker's gather that last checked listened, and that last read the listener
    /// test's data ahead (twice the gather's number for the list, one more for its last entry).
    uint32_t listenedGather = 0;
    /// The component list change count when listened was last found (none yet).
    uint64_t listenedChanges = UINT64_MAX;
    uint32_t readAhead = 0;
    /// The transform pose when last synced.
    Vector3 syncedPosition;
    Quaternion syncedRotation;

    /// The shape of several colliders (or of one placed off the centre of mass).
    std::unique_ptr<btCompoundShape> compound;
    /// The shape of a body without solid colliders.
    std::unique_ptr<btEmptyShape> empty;
    /// Colliders gathered by the body, solid ones in compound child order.
    std::vector<ColliderHandle*> solids;
    /// The centre-of-mass frame in the transform's frame, and its inverse.
    btTransform centerOfMass = btTransform::getIdentity();
    btTransform centerOfMassInverse = btTransform::getIdentity();
    /// Depth of the body's object in its hierarchy: parents are written back first.
    int32_t depth = 0;

    /// What the next step applies (forcesPending tells whether any is set).
    Vector3 impulse;         ///< N·s, forces already multiplied by the step
    Vector3 velocityChange;  ///< m/s
    Vector3 forceOverStep;   ///< N, multiplied by the step when applied
    Vector3 accelerationOverStep;
    Vector3 angularImpulse;
    Vector3 torqueOverStep;
    Vector3 angularVelocityChange;
    Vector3 angularAccelerationOverStep;
    Vector3 movePosition;
    Quaternion moveRotation;
};

} // namespace engine::bullet
