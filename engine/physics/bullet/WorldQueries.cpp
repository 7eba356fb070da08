// The world's queries: rays, sweeps and overlaps with layer masks and trigger rules.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ShapeQueries.h"
#include "engine/physics/bullet/World.h"
#include "engine/scene/GameObject.h"

namespace engine::bullet {

namespace {

// A ray or sweep of unbounded length stops a little beyond everything in the world.
btScalar ReachInWorld(btBroadphaseInterface& broadphase, const btVector3& origin, btScalar maxDistance) {
    // The distance to the centre of the world's bounds plus half their diagonal passes the
    // farthest corner. With bounds from -10 to 10 on each axis and an origin at (30,0,0) that is
    // 30 + 17.3 + 1 = 48.3, so a limit of 100 or infinity becomes 48.3 and a limit of 20 stays.
    btVector3 min, max;
    broadphase.getBroadphaseAabb(min, max);
    const btVector3 center = (min + max) * btScalar(0.5);
    const btScalar reach = (origin - center).length() + (max - min).length() * btScalar(0.5) + 1;
    if (!std::isfinite(maxDistance) || maxDistance > reach) return reach;
    return maxDistance;
}

// Collects the objects whose bounds a ray crosses.
struct RayCandidates final : btBroadphaseRayCallback {
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out)
        : found(out) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to an axis would divide by zero there, so a huge value takes the
            // place of the inverse.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction has unit length, so this is the ray's length: from the origin to (0,0,-5)
        // it is 5.
        m_lambda_max = direction.dot(to - from);
    }
    // Only gathers objects; the exact shape tests wait until the broadphase walk is over.
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& found;
};

// A collider's own object gives that one collider, and a body gives all its solids but not its
// triggers, which have objects of their own. Objects of another kind give nothing.
void CollidersOf(const btCollisionObject* object, std::vector<ColliderHandle*>& out) {
    switch (static_cast<ObjectKind>(object->getUserIndex())) {
        case ObjectKind::Collider: out.push_back(static_cast<ColliderHandle*>(object->getUserPointer())); break;
        case ObjectKind::Body: {
            const auto* body = static_cast<const BodyHandle*>(object->getUserPointer());
            out.insert(out.end(), body->solids.begin(), body->solids.end());
            break;
        }
        default: break;
    }
}

} // namespace

bool World::Accepts(const ColliderHandle& collider, int32_t layerMask, QueryTriggerInteraction query) const {
    const int32_t layer = collider.collider->OwnerUnchecked()->layer();
    // Each layer is one bit: layer 3 tests the value 8, so a mask of 8 accepts it and -1 accepts
    // every layer. The unsigned types keep layer 31 clear of the sign bit.
    if ((static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) return false;
    // This is the flag stored in the handle, which AddStatic copies from the component.
    if (!collider.trigger) return true;
    switch (query) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: return Physics::queriesHitTriggers();
    }
    return true;
}

// Finds ray hits in two stages, first by object bounds and then by the exact shape of each
// accepted collider, and hands each to take until it returns false. Hits come in the order the
// broadphase finds the objects, not by distance. The candidate lists are members reused between
// calls, so take must not cast another ray, which would clear them during the loop.
template <class Take>
void World::VisitRayHits(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction query, Take&& take) {
    Prepare();
    // Without a direction there is nothing to normalize. The negated comparison turns away a NaN
    // distance as well as zero and negative ones.
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    const btVector3 from = ToBt(origin);
    const btVector3 unit = ToBt(direction).normalized();
    const btScalar reach = ReachInWorld(*broadphase_, from, maxDistance);
    const btVector3 to = from + unit * reach;
    rayObjects_.clear();
    rayColliders_.clear();
    RayCandidates candidates(from, to, rayObjects_);
    broadphase_->rayTest(from, to, candidates);
    // The bounds of a body cover all its solids, so each solid is then tested against the ray
    // separately and one body can yield several hits.
    for (const btCollisionObject* object : rayObjects_) CollidersOf(object, rayColliders_);
    for (ColliderHandle* collider : rayColliders_) {
        if (!Accepts(*collider, layerMask, query)) continue;
        ShapeHit hit;
        if (!RaycastShape(*collider, ShapePose(*collider), from, unit, std::min<btScalar>(reach, maxDistance), hit))
            continue;
        if (!take(RaycastHit::Make(Ref<Collider>(collider->collider), FromBt(from + unit * hit.distance),
                                   FromBt(hit.normal), hit.distance, hit.triangleIndex)))
            return;
    }
}

// Hits are appended in no order of distance, and what the vector already held stays; a caller who
// wants the nearest has to compare them.
void World::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                       QueryTriggerInteraction query, std::vector<RaycastHit>& hits) {
    VisitRayHits(origin, direction, maxDistance, layerMask, query, [&hits](RaycastHit&& hit) {
        hits.push_back(std::move(hit));
        return true;
    });
}

int32_t World::RaycastInto(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                           QueryTriggerInteraction query, std::span<RaycastHit> results) {
    size_t count = 0;
    // The callback below writes a result before it checks for room, so an empty span has to be
    // turned away first.
    if (results.empty()) return 0;
    VisitRayHits(origin, direction, maxDistance, layerMask, query, [&](RaycastHit&& hit) {
        results[count++] = std::move(hit);
        // Returning false once the span is full ends the search. With room for two, the second hit
        // stops it, and those two are the first found, not necessarily the nearest.
        return count < results.size();
    });
    return static_cast<int32_t>(count);
}

// Moves the shape along the whole reach in a single Bullet sweep and collects one hit per
// collider. Layer and trigger rules are applied afterwards, and hits are appended unsorted.
void World::SweepAll(const btConvexShape& shape, const btTransform& from, const Vector3& direction, float maxDistance,
                     int32_t layerMask, QueryTriggerInteraction query, std::vector<RaycastHit>& hits) {
    Prepare();
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return;
    const btVector3 unit = ToBt(direction).normalized();
    const btScalar reach = ReachInWorld(*broadphase_, from.getOrigin(), maxDistance);
    btTransform to = from;
    // Only the origin moves; the shape keeps its rotation for the whole sweep.
    to.setOrigin(from.getOrigin() + unit * reach);

    struct Sweep final : btCollisionWorld::ConvexResultCallback {
        struct Found {
            ColliderHandle* collider;
            btScalar fraction;
            btVector3 point;
            btVector3 normal;
        };
        std::vector<Found> found;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
            // For a compound this index tells which child was hit, and ColliderOf uses it to pick
            // the collider; -1 stands for a hit without part information.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            ColliderHandle* collider = World::ColliderOf(result.m_hitCollisionObject, child);
            // Returning 1 here and below never shortens the sweep, so colliders behind the first
            // hit are reported too.
            if (!collider) return 1;
            btVector3 normal = result.m_hitNormalLocal;
            // A normal given in the object's space is turned by its rotation only, since a
            // direction has no position.
            if (!normalInWorld) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
            // Several parts of one collider: keep the nearest.
            for (Found& seen : found)
                if (seen.collider == collider) {
                    if (result.m_hitFraction < seen.fraction) seen = {collider, result.m_hitFraction, result.m_hitPointLocal, normal};
                    return 1;
                }
            found.push_back({collider, result.m_hitFraction, result.m_hitPointLocal, normal});
            return 1;
        }
    } sweep;
    dynamics_->convexSweepTest(&shape, from, to, sweep, 0);
    for (const auto& found : sweep.found) {
        if (!Accepts(*found.collider, layerMask, query)) continue;
        // The fraction is relative to the reach, not to maxDistance: 0.25 of a reach of 40 is a
        // distance of 10.
        const btScalar distance = found.fraction * reach;
        // A fraction of zero means the shape already touched the collider at the start, and such
        // colliders are left out of the results.
        if (distance > maxDistance || found.fraction <= 0) continue;
        hits.push_back(RaycastHit::Make(Ref<Collider>(found.collider->collider), FromBt(found.point),
                                        FromBt(found.normal.normalized()), distance));
    }
}

namespace {

// Takes the colliders a probe touches or overlaps, each once.
struct Touching final : btCollisionWorld::ContactResultCallback {
    Touching(const btCollisionObject& self, std::vector<ColliderHandle*>& out) : probe(self), colliders(out) {}
    const btCollisionObject& probe;
    std::vector<ColliderHandle*>& colliders;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int) override {
        // Bullet also reports points of shapes that are close but still apart; a positive distance
        // is a gap and does not count.
        if (point.getDistance() > 0) return 0;
        // The probe can arrive on either side of the pair, so its address decides which wrapper
        // and which index belong to the other object.
        const bool otherIsFirst = wrapper0->getCollisionObject() != &probe;
        const btCollisionObjectWrapper* other = otherIsFirst ? wrapper0 : wrapper1;
        const int child = otherIsFirst ? point.m_index0 : point.m_index1;
        ColliderHandle* collider = World::ColliderOf(other->getCollisionObject(), child);
        // One collider can produce several contact points, so it is looked up before it is added.
        if (collider && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
        return 0;
    }
};

// Collects the objects whose bounds overlap a box.
struct BoundsCandidates final : btBroadphaseAabbCallback {
    explicit BoundsCandidates(std::vector<const btCollisionObject*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& found;
};

// Convex meshes count too, so an object with either kind of mesh goes to the pair test.
bool IsMesh(const ColliderHandle& collider) {
    return collider.geometry.kind == ColliderShape::Kind::ConvexMesh ||
           collider.geometry.kind == ColliderShape::Kind::TriangleMesh;
}

} // namespace

// Leaves every touched collider in overlapped_, without regard to layers or trigger rules;
// OverlapAll and OverlapInto filter afterwards. The next overlap query overwrites the list.
void World::CollectOverlaps(btCollisionShape& shape, const btTransform& pose) {
    Prepare();
    overlapped_.clear();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        CollectSphereOverlaps(static_cast<btSphereShape&>(shape), pose);
        return;
    }
    // The probe only lends the shape a pose for the test and is never added to the world.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Touching touching(probe, overlapped_);
    dynamics_->contactTest(&probe, touching);
}

// A sphere needs no collision algorithm per pair: the broadphase gives the candidates and a
// primitive overlaps when its point nearest the centre lies within the radius. Objects with a
// mesh among their shapes go through Bullet's pair test.
void World::CollectSphereOverlaps(btSphereShape& sphere, const btTransform& pose) {
    const btVector3 center = pose.getOrigin();
    const btScalar radius = sphere.getRadius();
    // The box around the sphere can let in objects the sphere misses: for radius 2 its corners are
    // about 3.46 from the centre. The tests below sort these out.
    const btVector3 reach(radius, radius, radius);
    candidateObjects_.clear();
    BoundsCandidates candidates(candidateObjects_);
    broadphase_->aabbTest(center - reach, center + reach, candidates);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(pose);
    for (const btCollisionObject* object : candidateObjects_) {
        candidateColliders_.clear();
        CollidersOf(object, candidateColliders_);
        // One mesh sends the whole object to the pair test, primitives included, because that test
        // works on objects and not on single children.
        const bool anyMesh = std::any_of(candidateColliders_.begin(), candidateColliders_.end(),
                                         [](const ColliderHandle* collider) { return IsMesh(*collider); });
        if (anyMesh) {
            // This shares overlapped_ with the primitives found so far, so its check for
            // duplicates covers the whole list.
            Touching touching(probe, overlapped_);
            dynamics_->contactPairTest(&probe, const_cast<btCollisionObject*>(object), touching);
            continue;
        }
        for (ColliderHandle* collider : candidateColliders_) {
            // A collider can be listed in a body without having a shape, and then there is nothing
            // to touch.
            if (!collider->shape) continue;
            bool touches = false;
            if (collider->geometry.kind == ColliderShape::Kind::Sphere) {
                // Two spheres touch when their centres are no farther apart than both radii
                // together. Radii 1 and 0.5 reach 1.5, so the squared distance is compared with
                // 2.25 and no square root is needed.
                const btScalar reaches = radius + static_cast<const btSphereShape&>(*collider->shape).getRadius();
                touches = (ShapeOrigin(*collider) - center).length2() <= reaches * reaches;
            } else {
                // The nearest point is found in the collider's current pose, and a point exactly
                // on the sphere's surface counts as touching.
                touches = (ClosestPointOnShape(*collider, ShapePose(*collider), center) - center).length2() <=
                          radius * radius;
            }
            // Each collider belongs to one object, so it is listed once.
            if (touches) overlapped_.push_back(collider);
        }
    }
}

// Appends to the vector without clearing it, in the order the colliders were collected.
void World::OverlapAll(btCollisionShape& shape, const btTransform& pose, int32_t layerMask,
                       QueryTriggerInteraction query, std::vector<Ref<Collider>>& found) {
    CollectOverlaps(shape, pose);
    for (ColliderHandle* collider : overlapped_)
        if (Accepts(*collider, layerMask, query)) found.emplace_back(collider->collider);
}

int32_t World::OverlapInto(btCollisionShape& shape, const btTransform& pose, int32_t layerMask,
                           QueryTriggerInteraction query, std::span<Ref<Collider>> results) {
    CollectOverlaps(shape, pose);
    size_t count = 0;
    for (ColliderHandle* collider : overlapped_) {
        // Checked before each write, so an empty span gives 0 and extra colliders are dropped.
        // Rejected colliders take up no place in the results.
        if (count == results.size()) break;
        if (Accepts(*collider, layerMask, query)) results[count++] = Ref<Collider>(collider->collider);
    }
    return static_cast<int32_t>(count);
}

} // namespace engine::bullet
