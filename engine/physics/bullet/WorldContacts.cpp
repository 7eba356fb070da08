// Which pairs of the world may touch (layers, ignored pairs, the engine's body and
// trigger rules) and the material each contact takes.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/console/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/World.h"
#include "engine/physics/bullet/WorldDetail.h"
#include "engine/runtime/Runtime.h"

namespace engine::bullet {

namespace {

// Decides which pairs may touch and what friction and bounce each contact gets. The broadphase
// test settles whole objects from their group bits and looks at layers and ignored pairs only when
// both hold a single collider; pairs involving compound children are settled later by
// ChildPairAllowed. Contact points reach CombineMaterials through a callback that first traces
// each side back to its collider handle. Ignored pairs live in ignoredPairs_ and, mirrored, in
// both handles' lists, and a change to the rules takes effect on existing pairs only once their
// proxies are refreshed.
ColliderHandle* HandleOfWrapper(const btCollisionObjectWrapper* wrapper) {
    // The innermost shape may be a part with no handle on it, such as one triangle of a mesh, so
    // the search climbs to the first enclosing shape that carries one.
    for (const btCollisionObjectWrapper* at = wrapper; at; at = at->m_parent)
        if (void* user = at->getCollisionShape()->getUserPointer()) return static_cast<ColliderHandle*>(user);
    const btCollisionObject* object = wrapper->getCollisionObject();
    // The kind is checked before the cast because a body's object keeps a BodyHandle in the same
    // pointer.
    if (object->getUserIndex() == static_cast<int>(ObjectKind::Collider))
        return static_cast<ColliderHandle*>(object->getUserPointer());
    return nullptr;
}

// Bullet calls this only when one of the two objects has the custom material flag, which AddStatic
// and MaterialChanged control.
bool MaterialsCallback(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                       const btCollisionObjectWrapper* wrapper1, int, int) {
    World::CombineMaterials(point, HandleOfWrapper(wrapper0), HandleOfWrapper(wrapper1));
    return true;
}

// Ignored pairs and the layer matrix between children of compound bodies.
bool ChildPairAllowed(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    auto* a = static_cast<const ColliderHandle*>(shape0->getUserPointer());
    auto* b = static_cast<const ColliderHandle*>(shape1->getUserPointer());
    World* world = World::Find();
    // Shapes without a handle are let through, and so is everything while no layer or pair
    // filtering is on, which spares the lookups below.
    if (!a || !b || !world || !world->FiltersColliders()) return true;
    const int32_t layerA = a->collider->OwnerUnchecked()->layer();
    const int32_t layerB = b->collider->OwnerUnchecked()->layer();
    if (Runtime::Require().IgnoresLayerCollision(layerA, layerB)) return false;
    return !world->IsIgnored(a->id, b->id);
}

} // namespace

// Bullet's callbacks are process-wide; they only act on objects of this layer.
void InstallCallbacks() {
    gContactAddedCallback = &MaterialsCallback;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

bool World::ShouldCollide(const ColliderHandle& a, const ColliderHandle& b) const {
    const int32_t layerA = a.collider->OwnerUnchecked()->layer();
    const int32_t layerB = b.collider->OwnerUnchecked()->layer();
    if (Runtime::Require().IgnoresLayerCollision(layerA, layerB)) return false;
    return !IsIgnored(a.id, b.id);
}

bool World::ShouldCollide(const btBroadphaseProxy& a, const btBroadphaseProxy& b) const {
    // Called for every overlapping pair the broadphase sees in each step: only the groups here.
    const int ga = a.m_collisionFilterGroup;
    const int gb = b.m_collisionFilterGroup;
    if (!(ga & kAlways) || !(gb & kAlways)) return true;  // not an object of the layer
    const int both = ga | gb;
    // Two objects without a body never need contacts, and one inert side is enough to drop the
    // pair.
    if (!(both & kHasBody) || (both & kInert)) return false;
    // Two solids need at least one dynamic side: a non-dynamic body against a static collider
    // gives no pair, while a trigger on either side passes on.
    if (!(both & kTrigger) && !(both & kDynamic)) return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b.m_clientObject);
    if ((ga & kHasBody) && (gb & kHasBody) && (both & kTrigger)) {
        // A body's trigger never meets its own body or its other triggers.
        auto bodyOf = [](const btCollisionObject* object) -> const BodyHandle* {
            if (static_cast<ObjectKind>(object->getUserIndex()) == ObjectKind::Body)
                return static_cast<const BodyHandle*>(object->getUserPointer());
            // A trigger below a body is an object of its own, so its body is reached through the
            // collider's handle.
            return static_cast<const ColliderHandle*>(object->getUserPointer())->body;
        };
        if (bodyOf(objectA) == bodyOf(objectB)) return false;
    }
    // With a compound on either side the answer can differ from child to child, so the pair passes
    // here and is filtered per child.
    if (filterColliders_ && (ga & kSingle) && (gb & kSingle))
        return ShouldCollide(*World::ColliderOf(objectA, 0), *World::ColliderOf(objectB, 0));
    return true;
}

// A null handle or a collider without a material counts as the default material, since the
// callback also runs when only one side has its own.
void World::CombineMaterials(btManifoldPoint& point, const ColliderHandle* a, const ColliderHandle* b) {
    static const PhysicMaterial defaultMaterial;
    const PhysicMaterial* m0 = a ? a->collider->material_.Get() : nullptr;
    const PhysicMaterial* m1 = b ? b->collider->material_.Get() : nullptr;
    if (!m0 && !m1) {
        point.m_combinedFriction = defaultMaterial.dynamicFriction();
        point.m_combinedRestitution = defaultMaterial.bounciness();
        return;
    }
    // The default stands in with its combine modes as well as its values, so both sides always
    // take part in the choice of mode.
    if (!m0) m0 = &defaultMaterial;
    if (!m1) m1 = &defaultMaterial;
    point.m_combinedFriction = PhysicMaterial::Combine(m0->dynamicFriction(), m0->frictionCombine(),
                                                       m1->dynamicFriction(), m1->frictionCombine());
    point.m_combinedRestitution =
        PhysicMaterial::Combine(m0->bounciness(), m0->bounceCombine(), m1->bounciness(), m1->bounceCombine());
}

bool World::IsIgnored(int32_t a, int32_t b) const {
    // The empty test comes first so that worlds without ignored pairs skip the hash lookup.
    // PairKey has to give one key for both orders of the ids, as callers pass them either way
    // round.
    return !ignoredPairs_.empty() && ignoredPairs_.count(PairKey(a, b)) > 0;
}

// The collider's own list names its partners, so only those keys are erased, along with its id in
// each partner's list. RemoveCollider calls this while the handle is still intact.
void World::ForgetIgnored(ColliderHandle& collider) {
    for (int32_t other : collider.ignored) {
        ignoredPairs_.erase(PairKey(collider.id, other));
        for (ColliderHandle* handle : colliders_)
            if (handle->id == other) std::erase(handle->ignored, collider.id);
    }
    collider.ignored.clear();
}

void World::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    ColliderHandle* ha = a.handle_.get();
    ColliderHandle* hb = b.handle_.get();
    if (!ha || !hb) {
        Debug::LogError("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
        return;
    }
    if (ha == hb) return;
    const uint64_t key = PairKey(ha->id, hb->id);
    if (ignore) {
        // A pair that is already ignored stops here; otherwise the ids would enter both lists
        // twice.
        if (!ignoredPairs_.insert(key).second) return;
        ha->ignored.push_back(hb->id);
        hb->ignored.push_back(ha->id);
    } else {
        if (ignoredPairs_.erase(key) == 0) return;
        std::erase(ha->ignored, hb->id);
        std::erase(hb->ignored, ha->id);
    }
    // Existing pairs (and compound children's cached contacts) are dropped and found again.
    Prepare();
    for (ColliderHandle* handle : {ha, hb}) {
        if (handle->objectInWorld) RefreshProxy(*handle->object);
        // A trigger is no part of its body's object, so only a solid needs the body's proxy
        // refreshed.
        if (handle->body && handle->body->inWorld && !handle->trigger) RefreshProxy(*handle->body->body);
    }
}

void World::RefreshProxy(btCollisionObject& object) {
    // An object without a proxy is not in the broadphase and has no pairs to drop.
    if (!object.getBroadphaseHandle()) return;
    contacts_.Complete();  // the object's manifolds go
    dynamics_->refreshBroadphaseProxy(&object);
}

void World::RefilterAll() {
    layersRead_ = false;
    Prepare();
    // Static colliders and triggers are reached through their own objects, and solids through
    // their bodies in the second loop.
    for (ColliderHandle* collider : colliders_)
        if (collider->objectInWorld) RefreshProxy(*collider->object);
    for (BodyHandle* body : bodies_)
        if (body->inWorld) RefreshProxy(*body->body);
}

} // namespace engine::bullet
