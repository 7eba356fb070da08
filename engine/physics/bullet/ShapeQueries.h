#pragma once
// Exact ray casts and closest points against one collider's shape at a pose:
// analytic for boxes, spheres and capsules, Bullet's for meshes.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/ColliderHandle.h"

namespace engine::bullet {

/// A ray's hit on one shape.
struct ShapeHit {
    btScalar distance = 0;
    btVector3 normal{0, 1, 0};
    int triangleIndex = -1;
};

/// Casts a ray (unit direction) from outside the shape; false when it misses within maxDistance.
bool RaycastShape(const ColliderHandle& collider, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, btScalar maxDistance, ShapeHit& hit);
/// The point of the shape nearest to point; point itself when it is inside.
btVector3 ClosestPointOnShape(const ColliderHandle& collider, const btTransform& pose, const btVector3& point);

} // namespace engine::bullet
