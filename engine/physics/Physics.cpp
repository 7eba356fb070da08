/*
 * Answers scene queries and holds the global physics settings, passing the real collision work to
 * the Bullet world. Single-hit queries gather hits in a vector and pick the nearest, while the
 * buffer forms hand the caller's span straight to the world. Sphere and capsule queries build a
 * temporary Bullet shape and a pose first; the All sweeps also add the colliders already
 * overlapped at the start. Layer ignores are kept by the Runtime, and pair ignores by the world.
 * The settings live in one file-level object that is registered for reset.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/lang/StaticState.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// The initializers here are the defaults a reset restores. A new field must also join operator==,
// or the registered check would report defaults while that field still differs.
struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    int32_t defaultSolverIterations = 6;
    float bounceThreshold = 2.0f;
    bool operator==(const Settings& other) const {
        return gravity == other.gravity && queriesHitTriggers == other.queriesHitTriggers &&
               defaultSolverIterations == other.defaultSolverIterations && bounceThreshold == other.bounceThreshold;
    }
};
Settings settings;
// The bool exists so that the registration runs during static initialization. It stands after
// settings because objects in one source file are initialized in order of definition. The first
// lambda restores the defaults, the second tells whether they are in place.
[[maybe_unused]] const bool settingsReset = StaticState::Register(
    "Physics.settings", [] { settings = Settings{}; }, [] { return settings == Settings{}; });

// Used where a world is needed to do the work; callers that can manage without one use
// bullet::World::Find() and test for null.
bullet::World& World() { return bullet::World::Require(); }

// Returns a pointer into hits, so it is valid only while that vector lives unchanged, and null
// when there are no hits. The strict comparison keeps the earlier of two hits at equal distance.
const RaycastHit* Nearest(const std::vector<RaycastHit>& hits) {
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : hits)
        if (!nearest || hit.distance() < nearest->distance()) nearest = &hit;
    return nearest;
}

bool TakeNearest(const std::vector<RaycastHit>& hits, RaycastHit& hitInfo) {
    const RaycastHit* nearest = Nearest(hits);
    // On a miss hitInfo keeps whatever the caller had in it.
    if (!nearest) return false;
    hitInfo = *nearest;
    return true;
}

// A capsule between two points as a Bullet shape along its local y, and its pose.
btCapsuleShape CapsuleBetween(const Vector3& point1, const Vector3& point2, float radius, btTransform& pose) {
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    // Bullet's capsule stands along y, so the rotation turns up onto the segment. Coinciding
    // points have no axis and would divide by zero; they take the identity instead, and the
    // capsule becomes a sphere.
    const Quaternion rotation =
        length > 0.0f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion::identity();
    pose = bullet::Pose((point1 + point2) * 0.5f, rotation);
    // Bullet's capsule height excludes the round caps, so the segment length is passed as it is.
    // Points (0,0,0) and (0,2,0) with radius 0.5 give height 2 centred at (0,1,0), 3 units tall in
    // total.
    return btCapsuleShape(radius, length);
}

std::vector<RaycastHit> SweepWithOverlaps(btConvexShape& shape, const btTransform& from, const Vector3& direction,
                                          float maxDistance, int32_t layerMask, QueryTriggerInteraction query) {
    std::vector<RaycastHit> hits;
    std::vector<Ref<Collider>> inside;
    // The overlap test runs at the starting pose with the same mask and trigger rule as the sweep,
    // so both lists follow the same filter.
    World().OverlapAll(shape, from, layerMask, query, inside);
    World().SweepAll(shape, from, direction, maxDistance, layerMask, query, hits);
    // Sweep hits on colliders that were overlapped at the start are dropped, since the loop below
    // adds one entry for each of those; without this such a collider could be listed twice.
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [&](const RaycastHit& hit) {
                                  return std::find(inside.begin(), inside.end(), hit.collider()) != inside.end();
                              }),
               hits.end());
    // An initial overlap has no single contact point, so these entries carry a zero point, a
    // normal facing against the sweep and distance 0. They follow the sweep hits, so the result is
    // not ordered by distance.
    for (const Ref<Collider>& collider : inside)
        hits.push_back(RaycastHit::Make(collider, Vector3::zero(), -direction.normalized(), 0.0f));
    return hits;
}

} // namespace

// ---- settings -------------------------------------------------------------

Vector3 Physics::gravity() { return settings.gravity; }
void Physics::set_gravity(Vector3 value) { settings.gravity = value; }
bool Physics::queriesHitTriggers() { return settings.queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { settings.queriesHitTriggers = value; }
int32_t Physics::defaultSolverIterations() { return settings.defaultSolverIterations; }
// At least one iteration is kept: 0 or -3 is stored as 1.
void Physics::set_defaultSolverIterations(int32_t value) { settings.defaultSolverIterations = std::max(1, value); }
float Physics::bounceThreshold() { return settings.bounceThreshold; }
// Negative thresholds are stored as 0.
void Physics::set_bounceThreshold(float value) { settings.bounceThreshold = std::max(0.0f, value); }

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    return Runtime::Require().IgnoresLayerCollision(layer1, layer2);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    Runtime& runtime = Runtime::Require();
    // An unchanged state returns early and spares the refiltering of the whole world.
    if (runtime.IgnoresLayerCollision(layer1, layer2) == ignore) return;
    runtime.SetIgnoreLayerCollision(layer1, layer2, ignore);
    // The runtime must hold the new state before the world refilters. With no world the setting is
    // still stored, and there is nothing to refilter.
    if (auto* world = bullet::World::Find()) world->RefilterAll();
}

void Physics::IgnoreCollision(const Ref<Collider>& collider1, const Ref<Collider>& collider2, bool ignore) {
    if (!collider1 || !collider2) throw NullReferenceError();
    World().IgnoreCollision(*collider1, *collider2, ignore);
}

bool Physics::GetIgnoreCollision(const Ref<Collider>& collider1, const Ref<Collider>& collider2) {
    if (!collider1 || !collider2) throw NullReferenceError();
    auto* world = bullet::World::Find();
    // Without a world no pair can be ignored, so the answer is false rather than an error. The
    // lookup goes by instance id.
    return world && world->IsIgnored(collider1.InstanceId(), collider2.InstanceId());
}

void Physics::SyncTransforms() {
    bullet::World::PrepareCurrent();
}

// ---- rays -----------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction query) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, query);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction query) {
    // RaycastAll returns hits in no set order, so the nearest has to be searched for; the other
    // Raycast overloads and Linecast end up here.
    return TakeNearest(RaycastAll(origin, direction, maxDistance, layerMask, query), hitInfo);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction query) {
    return Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, query);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction query) {
    return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction query) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int32_t layerMask, QueryTriggerInteraction query) {
    std::vector<RaycastHit> hits;
    // The direction is normalized here so that its length has no influence: (0,0,5) and (0,0,1)
    // ask for the same ray, and maxDistance alone sets the reach.
    World().RaycastAll(origin, direction.normalized(), maxDistance, layerMask, query, hits);
    return hits;
}

int32_t Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int32_t layerMask,
                                 QueryTriggerInteraction query) {
    return RaycastNonAlloc(ray.origin(), ray.direction(), results, maxDistance, layerMask, query);
}

int32_t Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                                 float maxDistance, int32_t layerMask, QueryTriggerInteraction query) {
    // Writes directly into the caller's span, without the vector that RaycastAll fills.
    return World().RaycastInto(origin, direction.normalized(), maxDistance, layerMask, query, results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int32_t layerMask, QueryTriggerInteraction query) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask, query);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo, int32_t layerMask,
                       QueryTriggerInteraction query) {
    const Vector3 delta = end - start;
    // The segment's length becomes the ray's limit: from (0,0,0) to (3,0,4) the limit is 5. The
    // unnormalized delta is fine as a direction because RaycastAll normalizes it.
    return Raycast(start, delta, hitInfo, delta.magnitude(), layerMask, query);
}

// ---- sweeps ---------------------------------------------------------------

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int32_t layerMask, QueryTriggerInteraction query) {
    // The shape lives on the stack and is needed only for the duration of the query.
    btSphereShape sphere(radius);
    std::vector<RaycastHit> hits;
    // Plain SweepAll is used here, without the extra overlap pass, so no distance 0 entries are
    // added for colliders around the start; SphereCastAll does add them.
    World().SweepAll(sphere, bullet::Pose(origin, Quaternion::identity()), direction, maxDistance, layerMask, query,
                     hits);
    return TakeNearest(hits, hitInfo);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction query) {
    RaycastHit ignored;
    return SphereCast(ray.origin(), radius, ray.direction(), ignored, maxDistance, layerMask, query);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction query) {
    return SphereCast(ray.origin(), radius, ray.direction(), hitInfo, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int32_t layerMask, QueryTriggerInteraction query) {
    btSphereShape sphere(radius);
    return SweepWithOverlaps(sphere, bullet::Pose(origin, Quaternion::identity()), direction, maxDistance, layerMask,
                             query);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int32_t layerMask,
                                               QueryTriggerInteraction query) {
    return SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance, layerMask, query);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          float maxDistance, int32_t layerMask, QueryTriggerInteraction query) {
    RaycastHit ignored;
    return CapsuleCast(point1, point2, radius, direction, ignored, maxDistance, layerMask, query);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hitInfo, float maxDistance, int32_t layerMask, QueryTriggerInteraction query) {
    btTransform pose;
    // CapsuleBetween fills pose as an output, so this call must come before pose is used.
    btCapsuleShape capsule = CapsuleBetween(point1, point2, radius, pose);
    std::vector<RaycastHit> hits;
    World().SweepAll(capsule, pose, direction, maxDistance, layerMask, query, hits);
    return TakeNearest(hits, hitInfo);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int32_t layerMask,
                                                QueryTriggerInteraction query) {
    btTransform pose;
    btCapsuleShape capsule = CapsuleBetween(point1, point2, radius, pose);
    // Goes through the overlap pass as SphereCastAll does, so a capsule starting inside a collider
    // reports it at distance 0, unlike CapsuleCast.
    return SweepWithOverlaps(capsule, pose, direction, maxDistance, layerMask, query);
}

// ---- overlaps -------------------------------------------------------------

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int32_t layerMask,
                                                  QueryTriggerInteraction query) {
    btSphereShape sphere(radius);
    std::vector<Ref<Collider>> found;
    World().OverlapAll(sphere, bullet::Pose(position, Quaternion::identity()), layerMask, query, found);
    return found;
}

int32_t Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                       int32_t layerMask, QueryTriggerInteraction query) {
    btSphereShape sphere(radius);
    // The caller's span bounds the result, and the world fills it without an intermediate vector.
    return World().OverlapInto(sphere, bullet::Pose(position, Quaternion::identity()), layerMask, query, results);
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                               const Quaternion& orientation, int32_t layerMask,
                                               QueryTriggerInteraction query) {
    // Bullet also takes half extents, so no conversion of size is needed: (1,1,1) is a box 2 units
    // wide.
    btBoxShape box(ToBt(halfExtents));
    // Bullet gives box shapes a collision margin by default; setting it to zero keeps that margin
    // out of the overlap test.
    box.setMargin(0);
    std::vector<Ref<Collider>> found;
    World().OverlapAll(box, bullet::Pose(center, orientation), layerMask, query, found);
    return found;
}

std::vector<Ref<Collider>> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                   int32_t layerMask, QueryTriggerInteraction query) {
    btTransform pose;
    btCapsuleShape capsule = CapsuleBetween(point0, point1, radius, pose);
    std::vector<Ref<Collider>> found;
    World().OverlapAll(capsule, pose, layerMask, query, found);
    return found;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int32_t layerMask, QueryTriggerInteraction query) {
    // Collects the full overlap list and tests whether it is empty, so the cost is that of
    // OverlapSphere, not of a search that stops at the first collider.
    return !OverlapSphere(position, radius, layerMask, query).empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int32_t layerMask, QueryTriggerInteraction query) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, query).empty();
}

bool Physics::ComputePenetration(const Ref<Collider>& colliderA, const Vector3& positionA,
                                 const Quaternion& rotationA, const Ref<Collider>& colliderB,
                                 const Vector3& positionB, const Quaternion& rotationB, Vector3& direction,
                                 float& distance) {
    if (!colliderA || !colliderB) throw NullReferenceError();
    // Both outputs are cleared before the first return, so a false result leaves zeros and not
    // stale values. A null collider throws before this point and leaves them untouched.
    direction = Vector3::zero();
    distance = 0.0f;
    // The world is prepared before the handles are fetched, so that they are read after pending
    // changes have been taken in.
    World().Prepare();
    const bullet::ColliderHandle* a = colliderA->Handle();
    const bullet::ColliderHandle* b = colliderB->Handle();
    // A collider without a handle or a built shape has nothing to test and counts as not
    // overlapping.
    if (!a || !b || !a->shape || !b->shape) return false;
    // Puts the shape where the collider would be at the given pose. The centre offset is scaled
    // first, then rotated and moved by the pose: centre (0,1,0), scale (2,2,2) and position
    // (5,0,0) without rotation give (5,2,0).
    auto place = [](const bullet::ColliderHandle& handle, const Vector3& position, const Quaternion& rotation) {
        return bullet::Pose(position, rotation) *
               btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(handle.geometry.center, handle.scale)));
    };
    // These two objects are temporary and are not added to the world; they borrow the colliders'
    // shapes, so the real colliders stay where they are.
    btCollisionObject objectA;
    objectA.setCollisionShape(a->shape.get());
    objectA.setWorldTransform(place(*a, positionA, rotationA));
    btCollisionObject objectB;
    objectB.setCollisionShape(b->shape.get());
    objectB.setWorldTransform(place(*b, positionB, rotationB));
    struct Deepest final : btCollisionWorld::ContactResultCallback {
        explicit Deepest(const btCollisionObject& self) : a(self) {}
        // Kept so the callback can tell which object Bullet reports as the first, as the pair may
        // arrive in either order and the normal has to be flipped to match.
        const btCollisionObject& a;
        // Starting at 0 means only negative distances, which are penetrations, are recorded.
        // Contacts at 0.02, -0.1 and -0.3 leave -0.3.
        btScalar depth = 0;
        btVector3 normal{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (point.getDistance() < depth) {
                depth = point.getDistance();
                // The normal points from the second object towards the first.
                normal = wrapper0->getCollisionObject() == &a ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            }
            return 0;
        }
    } deepest(objectA);
    // Tests just this pair, calling addSingleResult for each contact point before it returns, so
    // deepest is complete afterwards.
    World().Dynamics().contactPairTest(&objectA, &objectB, deepest);
    // Depth still at 0 means no point penetrated; shapes that merely touch also give false.
    if (deepest.depth >= 0) return false;
    // The stored normal points from B towards A, so moving A by direction times distance pushes it
    // out along the deepest contact.
    direction = FromBt(deepest.normal.normalized());
    // Bullet's penetration is negative, so the sign is turned: a depth of -0.3 becomes a distance
    // of 0.3.
    distance = -deepest.depth;
    return true;
}

} // namespace engine
