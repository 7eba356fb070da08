/*
 * Answers ray and closest-point queries against a single collider at a given pose, without going
 * through the world. Boxes, spheres and capsules are solved by formula: the query is moved into
 * the shape's own space, answered there, and the result turned back to world space. Meshes go to
 * Bullet instead, with its ray test for rays and its convex distance search for closest points. A
 * ray that starts inside a box, sphere or capsule does not hit it, and a missed ray leaves the hit
 * untouched.
 */
#include "engine/physics/bullet/ShapeQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::bullet {

namespace {

// Stands for no hit, so that taking the smaller distance drops misses.
constexpr btScalar kInfinity = std::numeric_limits<btScalar>::infinity();

// Cyclic swaps that put a capsule's axis on y and back.
btVector3 ToCapsuleFrame(const btVector3& v, int axis) {
    // For axis 0, (1, 2, 3) becomes (3, 1, 2), which puts x on y. A cyclic swap is a rotation, so
    // lengths and angles are kept.
    if (axis == 0) return {v.z(), v.x(), v.y()};
    if (axis == 2) return {v.y(), v.z(), v.x()};
    return v;
}

// Undoes ToCapsuleFrame for the same axis: for axis 0, (3, 1, 2) becomes (1, 2, 3) again.
btVector3 FromCapsuleFrame(const btVector3& v, int axis) {
    if (axis == 0) return {v.y(), v.z(), v.x()};
    if (axis == 2) return {v.z(), v.x(), v.y()};
    return v;
}

// Entry distance of a ray into a sphere, or infinity; the origin is outside.
btScalar EnterSphere(const btVector3& origin, const btVector3& direction, const btVector3& center, btScalar radius) {
    // Solves the quadratic with its leading term taken as 1, so the direction must be of unit
    // length. From (0, 0, -5) along +z at a sphere of radius 1 around the origin, b is -5, c is 24
    // and disc is 1, so t is 4.
    const btVector3 offset = origin - center;
    const btScalar b = offset.dot(direction);
    const btScalar c = offset.length2() - radius * radius;
    const btScalar disc = b * b - c;
    if (disc < 0) return kInfinity;
    const btScalar t = -b - std::sqrt(disc);
    // A negative root means the sphere lies behind the origin.
    return t >= 0 ? t : kInfinity;
}

// Clips the ray against the box's three pairs of faces, keeping the latest entry and the earliest
// exit. With half size 1, a ray from x = -3 along +x enters at 2 and leaves at 4, so the distance
// is 2 and the normal is -x.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar maxDistance, ShapeHit& hit) {
    if (std::fabs(o.x()) <= half.x() && std::fabs(o.y()) <= half.y() && std::fabs(o.z()) <= half.z()) return false;
    btScalar enter = 0;
    btScalar leave = maxDistance;
    int enterAxis = -1;
    btScalar enterSign = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // and otherwise they set no bound. This also avoids dividing by a near-zero component.
        if (std::fabs(d[axis]) < btScalar(1e-12)) {
            if (std::fabs(o[axis]) > half[axis]) return false;
            continue;
        }
        const btScalar inv = 1 / d[axis];
        btScalar t0 = (-half[axis] - o[axis]) * inv;
        btScalar t1 = (half[axis] - o[axis]) * inv;
        btScalar sign = -1;  // entering through the negative face
        // A ray going in the negative direction meets the positive face first, so the distances
        // and the normal's sign are swapped.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        // Covers three misses: the ray passes beside the box, the box lies behind (a negative
        // exit), or the entry is beyond maxDistance, where leave began.
        if (enter > leave) return false;
    }
    if (enterAxis < 0) return false;
    hit.distance = enter;
    hit.normal = btVector3(0, 0, 0);
    hit.normal[enterAxis] = enterSign;
    return true;
}

// A start on the surface counts as inside and gives no hit. Dividing the hit point by the radius
// gives a unit normal, as the centre is the local origin.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar radius, btScalar maxDistance, ShapeHit& hit) {
    if (o.length2() <= radius * radius) return false;
    const btScalar t = EnterSphere(o, d, btVector3(0, 0, 0), radius);
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (o + d * t) / radius;
    return true;
}

// A capsule along local y; other axes are turned onto y first.
bool RayCapsule(const btVector3& o, const btVector3& d, btScalar radius, btScalar halfSegment, btScalar maxDistance,
                ShapeHit& hit) {
    // The closest point of the capsule's inner segment to the origin. If the origin is within the
    // radius of it, the ray starts inside; past this test the origin is outside both cap spheres,
    // as EnterSphere needs.
    const btScalar along = std::clamp(o.y(), -halfSegment, halfSegment);
    if ((o - btVector3(0, along, 0)).length2() <= radius * radius) return false;
    btScalar best = kInfinity;
    btVector3 normal(0, 1, 0);
    // The side: the infinite cylinder, kept where the hit lies between the caps.
    const btVector3 od(o.x(), 0, o.z());
    const btVector3 dd(d.x(), 0, d.z());
    // The direction loses its y part here and may be shorter than 1, so the quadratic keeps its
    // leading term. Near zero the ray runs along the capsule and only the caps can be hit.
    const btScalar a = dd.length2();
    if (a > btScalar(1e-12)) {
        const btScalar b = od.dot(dd);
        const btScalar c = od.length2() - radius * radius;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            const btVector3 p = o + d * t;
            // Take radius 0.5, half segment 1 and a ray from (-3, 1.2, 0) along +x. The cylinder
            // is met at 2.5, but y is 1.2, so that hit is dropped and the upper cap gives about
            // 2.54.
            if (t >= 0 && std::fabs(p.y()) <= halfSegment) {
                best = t;
                normal = btVector3(p.x(), 0, p.z()) / radius;
            }
        }
    }
    // The caps are tested as whole spheres. The capsule is the union of cylinder and spheres, so
    // the smallest entry distance is the true one.
    for (btScalar end : {halfSegment, -halfSegment}) {
        const btVector3 center(0, end, 0);
        const btScalar t = EnterSphere(o, d, center, radius);
        if (t < best) {
            best = t;
            normal = (o + d * t - center) / radius;
        }
    }
    if (best > maxDistance) return false;
    hit.distance = best;
    hit.normal = normal;
    return true;
}

// Lets Bullet test the ray as a segment of length maxDistance. The probe object exists only
// because the test takes a collision object, and it borrows the collider's shape.
bool RayMesh(const ColliderHandle& collider, const btTransform& pose, const btVector3& origin,
             const btVector3& direction, btScalar maxDistance, ShapeHit& hit) {
    const btVector3 to = origin + direction * maxDistance;
    btCollisionObject probe;
    probe.setCollisionShape(collider.shape.get());
    probe.setWorldTransform(pose);
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        // Stays -1 when the hit carries no triangle information, as for a convex shape.
        int triangle = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& ray, bool normalInWorld) override {
            // Bullet reports only hits nearer than the closest so far, so the last triangle noted
            // belongs to the final hit.
            triangle = ray.m_localShapeInfo ? ray.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(ray, normalInWorld);
        }
    } closest(origin, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), origin),
                                    btTransform(btQuaternion::getIdentity(), to), &probe, collider.shape.get(), pose,
                                    closest);
    if (!closest.hasHit()) return false;
    // The fraction runs along the tested segment: 0.25 of a maxDistance of 40 is a distance of 10.
    hit.distance = closest.m_closestHitFraction * maxDistance;
    hit.normal = closest.m_hitNormalWorld.normalized();
    hit.triangleIndex = closest.triangle;
    return true;
}

} // namespace

// The direction must be of unit length for the distances to hold. The pose is rigid, so a distance
// found in local space is also the world distance. A collider without a shape is never hit.
bool RaycastShape(const ColliderHandle& collider, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, btScalar maxDistance, ShapeHit& hit) {
    if (!collider.shape) return false;
    const ColliderShape::Kind kind = collider.geometry.kind;
    if (kind == ColliderShape::Kind::ConvexMesh || kind == ColliderShape::Kind::TriangleMesh)
        return RayMesh(collider, pose, origin, direction, maxDistance, hit);
    const btTransform inverse = pose.inverse();
    // The origin takes the whole inverse pose, the direction only its rotation.
    const btVector3 o = inverse * origin;
    const btVector3 d = inverse.getBasis() * direction;
    bool found = false;
    switch (kind) {
        case ColliderShape::Kind::Box: found = RayBox(o, d, collider.halfExtents, maxDistance, hit); break;
        case ColliderShape::Kind::Sphere: found = RaySphere(o, d, collider.radius, maxDistance, hit); break;
        case ColliderShape::Kind::Capsule:
            found = RayCapsule(ToCapsuleFrame(o, collider.axis), ToCapsuleFrame(d, collider.axis), collider.radius,
                               collider.halfSegment, maxDistance, hit);
            // The normal first returns to the collider's own axis order, and below it is rotated
            // to world space with the others.
            if (found) hit.normal = FromCapsuleFrame(hit.normal, collider.axis);
            break;
        default: break;
    }
    if (found) hit.normal = pose.getBasis() * hit.normal;
    return found;
}

// Returns a world point. A point already inside the shape, or a collider without a shape, gives
// the point back unchanged.
btVector3 ClosestPointOnShape(const ColliderHandle& collider, const btTransform& pose, const btVector3& point) {
    if (!collider.shape) return point;
    const btVector3 p = pose.inverse() * point;
    switch (collider.geometry.kind) {
        case ColliderShape::Kind::Box: {
            const btVector3& h = collider.halfExtents;
            const btVector3 clamped(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                                    std::clamp(p.z(), -h.z(), h.z()));
            // Returning the input itself avoids the rounding of a trip through local space.
            return clamped == p ? point : pose * clamped;
        }
        case ColliderShape::Kind::Sphere: {
            const btScalar length = p.length();
            if (length <= collider.radius) return point;
            // The length is above the radius here, so it is not zero. With radius 2 and a point 5
            // away, the factor is 0.4.
            return pose * (p * (collider.radius / length));
        }
        case ColliderShape::Kind::Capsule: {
            const btVector3 q = ToCapsuleFrame(p, collider.axis);
            // Measured from the closest point of the inner segment, the rest works as for a
            // sphere.
            const btVector3 axisPoint(0, std::clamp(q.y(), -collider.halfSegment, collider.halfSegment), 0);
            const btVector3 offset = q - axisPoint;
            const btScalar length = offset.length();
            if (length <= collider.radius) return point;
            return pose * FromCapsuleFrame(axisPoint + offset * (collider.radius / length), collider.axis);
        }
        case ColliderShape::Kind::ConvexMesh: {
            auto* convex = static_cast<btConvexShape*>(collider.shape.get());
            // A sphere of radius 0 stands in for the point, so the search between two convex
            // shapes measures from the point to the mesh.
            btSphereShape probe(0);
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver depth;
            btGjkPairDetector detector(&probe, convex, &simplex, &depth);
            btGjkPairDetector::ClosestPointInput input;
            input.m_transformA = btTransform(btQuaternion::getIdentity(), point);
            input.m_transformB = pose;
            btPointCollector output;
            detector.getClosestPoints(input, output, nullptr);
            // A distance of 0 or less means the point touches or is inside the hull.
            if (!output.m_hasResult || output.m_distance <= 0) return point;
            // The detector reports the point on its second shape, which is the mesh.
            return output.m_pointInWorld;
        }
        case ColliderShape::Kind::TriangleMesh: return point;
    }
    return point;
}

} // namespace engine::bullet
