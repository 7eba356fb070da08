#pragma once
// The physics layer's state of one collider in the world.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ScriptCallback.h"
#include "engine/physics/ColliderShape.h"

namespace engine {
class Collider;
}

namespace engine::bullet {

struct BodyHandle;

/// Tags in btCollisionObject::getUserIndex telling what the user pointer is.
enum class ObjectKind : int { None = 0, Body = 1, Collider = 2 };

/// One key for a pair of instance ids in either order, ordered by the smaller id first.
inline uint64_t PairKey(int32_t a, int32_t b) {
    const int32_t low = a < b ? a : b;
    const int32_t high = a < b ? b : a;
    return (static_cast<uint64_t>(static_cast<uint32_t>(low)) << 32) | static_cast<uint32_t>(high);
}

struct ColliderHandle {
    /// The component (valid while the handle exists).
    Collider* collider = nullptr;
    /// The component's instance id.
    int32_t id = 0;
    /// The body the collider is part of, or null for a static collider.
    BodyHandle* body = nullptr;
    /// Whether it was a trigger when built.
    bool trigger = false;

    /// The geometry the shape was built from and the world scale it was built with.
    ColliderShape geometry;
    Vector3 scale = Vector3::one();
    /// The Bullet shape, with the collider handle as its user pointer.
    std::unique_ptr<btCollisionShape> shape;
    /// Triangle storage of a mesh shape.
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    bool shapeDirty = true;
    /// Scaled dimensions of the primitive, in the shape's own frame.
    btVector3 halfExtents{0, 0, 0};
    btScalar radius = 0;
    btScalar halfSegment = 0;
    /// The capsule's local axis: 0 x, 1 y, 2 z.
    int axis = 1;

    /// The collider's own collision object: static colliders and triggers (body solids live in the body).
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    /// Pose of the shape relative to the body's transform (position and rotation, scale baked in).
    btTransform inBodyTransform = btTransform::getIdentity();
    /// Pose of the shape in the body's centre-of-mass frame.
    btTransform inBodyCom = btTransform::getIdentity();
    /// Index among the body's compound children, or -1.
    int32_t childIndex = -1;
    /// For a collider below its body's object: the local poses between the two multiplied
    /// together when the body was built, to tell when it moved relative to the body.
    Matrix4x4 inBodyLocal;

    /// Changes waiting for the world's next preparation (the handle is then in its queue).
    bool layerChanged = false;
    bool parentChanged = false;

    /// The transform pose when last synced (static colliders).
    Vector3 syncedPosition;
    Quaternion syncedRotation;

    /// Instance ids of the colliders ignored with this one.
    std::vector<int32_t> ignored;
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
};

} // namespace engine::bullet
