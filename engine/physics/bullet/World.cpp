#include "engine/physics/bullet/World.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/console/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ScriptMessages.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine::bullet {

namespace {

Transform& TransformOf(const Component& component) { return component.OwnerUnchecked()->TransformUnchecked(); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet damps by (1 - d)^dt per step; the engine keeps 1 - drag * dt of the velocity.
btScalar DampingFor(float drag, float step) {
    const float keep = std::max(0.0f, 1.0f - drag * step);
    if (keep >= 1.0f) return 0;
    if (keep <= 0.0f || step <= 0.0f) return 1;
    return 1 - std::pow(keep, 1.0f / step);
}

btScalar Volume(const ColliderHandle& collider) {
    switch (collider.geometry.kind) {
        case ColliderShape::Kind::Box:
            return 8 * collider.halfExtents.x() * collider.halfExtents.y() * collider.halfExtents.z();
        case ColliderShape::Kind::Sphere: return btScalar(4.18879) * collider.radius * collider.radius * collider.radius;
        case ColliderShape::Kind::Capsule: {
            const btScalar r = collider.radius;
            return SIMD_PI * r * r * (2 * collider.halfSegment) + btScalar(4.18879) * r * r * r;
        }
        default: {
            btVector3 min, max;
            collider.shape->getAabb(btTransform::getIdentity(), min, max);
            const btVector3 size = max - min;
            return size.x() * size.y() * size.z();
        }
    }
}

ColliderHandle* HandleOfWrapper(const btCollisionObjectWrapper* wrapper) {
    for (const btCollisionObjectWrapper* at = wrapper; at; at = at->m_parent)
        if (void* user = at->getCollisionShape()->getUserPointer()) return static_cast<ColliderHandle*>(user);
    const btCollisionObject* object = wrapper->getCollisionObject();
    if (object->getUserIndex() == static_cast<int>(ObjectKind::Collider))
        return static_cast<ColliderHandle*>(object->getUserPointer());
    return nullptr;
}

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
    if (!a || !b || !world || !world->FiltersColliders()) return true;
    const int32_t layerA = a->collider->OwnerUnchecked()->layer();
    const int32_t layerB = b->collider->OwnerUnchecked()->layer();
    if (Runtime::Require().IgnoresLayerCollision(layerA, layerB)) return false;
    return !world->IsIgnored(a->id, b->id);
}

// Bullet's callbacks are process-wide; they only act on objects of this layer.
void InstallCallbacks() {
    gContactAddedCallback = &MaterialsCallback;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

int32_t DepthOf(const Component& component) {
    int32_t depth = 0;
    for (const Transform* at = TransformOf(component).ParentUnchecked(); at; at = at->ParentUnchecked()) ++depth;
    return depth;
}

// What the broadphase filter needs of an object, kept in its proxy's filter group so the
// filter reads no more than the two proxies. The mask stays all ones: queries and Bullet's
// own sweeps test group against mask and must keep seeing every object.
enum FilterBits : int {
    kHasBody = 1 << 0,
    kDynamic = 1 << 1,
    kTrigger = 1 << 2,
    kInert = 1 << 3,   // takes part in nothing (detection off, or a body without solids)
    kSingle = 1 << 4,  // one collider: layer and pair tests apply to the whole object
    kAlways = 1 << 30,
};

int GroupOf(const BodyHandle* body, bool trigger, bool single) {
    int group = kAlways;
    if (trigger) group |= kTrigger;
    if (single) group |= kSingle;
    if (body) {
        group |= kHasBody;
        if (body->dynamic) group |= kDynamic;
        if (!body->detectCollisions || (!trigger && body->solids.empty())) group |= kInert;
    }
    return group;
}

// Default materials combine to the default friction and no bounce through Bullet's own
// product rule; only colliders with a material of their own take the material callback.
const btScalar kDefaultFriction = std::sqrt(btScalar(0.6));

} // namespace

// ---- filtering ------------------------------------------------------------

class World::Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const World& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return world_.ShouldCollide(*proxy0, *proxy1);
    }

private:
    const World& world_;
};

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
    if (!(both & kHasBody) || (both & kInert)) return false;
    if (!(both & kTrigger) && !(both & kDynamic)) return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b.m_clientObject);
    if ((ga & kHasBody) && (gb & kHasBody) && (both & kTrigger)) {
        // A body's trigger never meets its own body or its other triggers.
        auto bodyOf = [](const btCollisionObject* object) -> const BodyHandle* {
            if (static_cast<ObjectKind>(object->getUserIndex()) == ObjectKind::Body)
                return static_cast<const BodyHandle*>(object->getUserPointer());
            return static_cast<const ColliderHandle*>(object->getUserPointer())->body;
        };
        if (bodyOf(objectA) == bodyOf(objectB)) return false;
    }
    if (filterColliders_ && (ga & kSingle) && (gb & kSingle))
        return ShouldCollide(*World::ColliderOf(objectA, 0), *World::ColliderOf(objectB, 0));
    return true;
}

void World::CombineMaterials(btManifoldPoint& point, const ColliderHandle* a, const ColliderHandle* b) {
    static const PhysicMaterial defaultMaterial;
    const PhysicMaterial* m0 = a ? a->collider->material_.get() : nullptr;
    const PhysicMaterial* m1 = b ? b->collider->material_.get() : nullptr;
    if (!m0 && !m1) {
        point.m_combinedFriction = defaultMaterial.dynamicFriction();
        point.m_combinedRestitution = defaultMaterial.bounciness();
        return;
    }
    if (!m0) m0 = &defaultMaterial;
    if (!m1) m1 = &defaultMaterial;
    point.m_combinedFriction = PhysicMaterial::Combine(m0->dynamicFriction(), m0->frictionCombine(),
                                                       m1->dynamicFriction(), m1->frictionCombine());
    point.m_combinedRestitution =
        PhysicMaterial::Combine(m0->bounciness(), m0->bounceCombine(), m1->bounciness(), m1->bounceCombine());
}

bool World::IsIgnored(int32_t a, int32_t b) const {
    return !ignoredPairs_.empty() && ignoredPairs_.count(PairKey(a, b)) > 0;
}

// ---- creation -------------------------------------------------------------

World::World() {
    InstallCallbacks();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    filter_ = std::make_unique<Filter>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders only get new bounds when they move.
    dynamics_->setForceUpdateAllAabbs(false);
    gravity_ = Physics::gravity();
    dynamics_->setGravity(ToBt(gravity_));
}

World::~World() {
    for (JointHandle* joint : joints_) DropConstraint(*joint);
    for (BodyHandle* body : bodies_) Withdraw(*body);
    for (ColliderHandle* collider : colliders_) Withdraw(*collider);
}

World* World::Find() {
    Runtime* runtime = Runtime::Current();
    PhysicsSystem* physics = runtime ? runtime->FindSystem<PhysicsSystem>() : nullptr;
    return physics ? dynamic_cast<World*>(physics->World()) : nullptr;
}

void World::PrepareCurrent() {
    if (World* world = Find()) world->Prepare();
}

World& World::Require() {
    if (World* world = Find()) return *world;
    auto world = std::make_unique<World>();
    World& result = *world;
    Runtime::Require().GetSystem<PhysicsSystem>().SetWorld(std::move(world));
    return result;
}

// ---- colliders ------------------------------------------------------------

void World::Withdraw(BodyHandle& body) {
    if (!body.inWorld) return;
    dynamics_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

void World::Withdraw(ColliderHandle& collider) {
    if (!collider.objectInWorld) return;
    dynamics_->removeCollisionObject(collider.object.get());
    collider.objectInWorld = false;
}

BodyHandle* World::BodyOn(const GameObject& object) {
    for (const auto& component : object.ComponentsUnchecked())
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->handle_)
            return rigidbody->handle_.get();
    return nullptr;
}

BodyHandle* World::BodyFor(const Collider& collider) const {
    for (const Transform* at = &TransformOf(collider); at; at = at->ParentUnchecked())
        if (BodyHandle* body = BodyOn(*at->OwnerUnchecked())) return body;
    return nullptr;
}

void World::AddCollider(Collider& collider) {
    if (collider.handle_) return;
    collider.handle_ = std::make_unique<ColliderHandle>();
    ColliderHandle& handle = *collider.handle_;
    handle.collider = &collider;
    handle.id = collider.GetInstanceID();
    colliders_.push_back(&handle);
    AttachTo(handle, BodyFor(collider));
}

void World::RemoveCollider(Collider& collider) {
    if (!collider.handle_) return;
    ColliderHandle& handle = *collider.handle_;
    contacts_.Forget(handle);
    ForgetIgnored(handle);
    Detach(handle);
    std::erase(colliders_, &handle);
    collider.handle_.reset();
}

void World::ColliderChanged(Collider& collider) {
    ColliderHandle* handle = collider.handle_.get();
    if (!handle) return;
    handle->shapeDirty = true;
    anyDirty_ = true;
    if (handle->body) {
        // Its shape is about to be replaced: the body leaves Bullet until it is rebuilt.
        handle->body->dirty = true;
        Withdraw(*handle->body);
    }
    Withdraw(*handle);
}

void World::AttachTo(ColliderHandle& collider, BodyHandle* body) {
    collider.body = body;
    anyDirty_ = true;
    if (!body) return;
    body->solids.push_back(&collider);  // sorted into solids and triggers by the rebuild
    body->dirty = true;
    Withdraw(*body);
}

void World::Detach(ColliderHandle& collider) {
    Withdraw(collider);
    if (BodyHandle* body = collider.body) {
        std::erase(body->solids, &collider);
        std::erase(body->triggers, &collider);
        body->dirty = true;
        Withdraw(*body);
    }
    collider.body = nullptr;
    collider.childIndex = -1;
    anyDirty_ = true;
}

void World::BuildShape(ColliderHandle& collider) {
    const Collider& component = *collider.collider;
    const Transform& transform = TransformOf(component);
    collider.geometry = component.Shape();
    collider.scale = transform.lossyScale();
    collider.trigger = component.isTrigger_;
    collider.shapeDirty = false;
    collider.shape.reset();
    collider.meshInterface.reset();
    const ColliderShape& g = collider.geometry;
    const Vector3 s = Abs(collider.scale);
    switch (g.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 half = Vector3::Scale(Abs(g.size), s) * 0.5f;
            collider.halfExtents = ToBt(half);
            auto box = std::make_unique<btBoxShape>(collider.halfExtents);
            const float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(btScalar(0.04), btScalar(0.2) * smallest));
            collider.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            collider.radius = std::fabs(g.radius) * std::max({s.x, s.y, s.z});
            collider.shape = std::make_unique<btSphereShape>(collider.radius);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(g.direction, 0, 2);
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            collider.radius = std::fabs(g.radius) * across;
            const float total = std::fabs(g.height) * s[axis];
            collider.halfSegment = std::max(0.0f, total * 0.5f - collider.radius);
            collider.axis = axis;
            const btScalar segment = 2 * collider.halfSegment;
            if (axis == 0)
                collider.shape = std::make_unique<btCapsuleShapeX>(collider.radius, segment);
            else if (axis == 2)
                collider.shape = std::make_unique<btCapsuleShapeZ>(collider.radius, segment);
            else
                collider.shape = std::make_unique<btCapsuleShape>(collider.radius, segment);
            break;
        }
        case ColliderShape::Kind::ConvexMesh:
        case ColliderShape::Kind::TriangleMesh: {
            if (!g.mesh || g.mesh->vertices.empty()) break;
            const size_t vertexCount = g.mesh->vertices.size();
            const bool dynamic = collider.body && !collider.body->rigidbody->isKinematic_;
            if (g.kind == ColliderShape::Kind::ConvexMesh || dynamic || g.mesh->triangles.size() < 3) {
                // A moving body cannot carry a concave mesh: it takes the hull.
                collider.geometry.kind = ColliderShape::Kind::ConvexMesh;
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : g.mesh->vertices) hull->addPoint(ToBt(Vector3::Scale(v, collider.scale)), false);
                hull->recalcLocalAabb();
                hull->setMargin(btScalar(0.01));
                collider.shape = std::move(hull);
                break;
            }
            collider.meshVertices.clear();
            for (const Vector3& v : g.mesh->vertices) {
                const Vector3 scaled = Vector3::Scale(v, collider.scale);
                collider.meshVertices.insert(collider.meshVertices.end(), {scaled.x, scaled.y, scaled.z});
            }
            collider.meshIndices.clear();
            const size_t triangles = g.mesh->triangles.size() / 3;
            for (size_t i = 0; i < triangles * 3; ++i) {
                const int32_t index = g.mesh->triangles[i];
                collider.meshIndices.push_back(index >= 0 && static_cast<size_t>(index) < vertexCount ? index : 0);
            }
            collider.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(triangles), collider.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(vertexCount), collider.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            collider.shape = std::make_unique<btBvhTriangleMeshShape>(collider.meshInterface.get(), true);
            break;
        }
    }
    if (collider.shape) collider.shape->setUserPointer(&collider);
}

void World::AddStatic(ColliderHandle& collider) {
    Withdraw(collider);
    const Transform& transform = TransformOf(*collider.collider);
    if (collider.shapeDirty || !Same(collider.scale, transform.lossyScale())) BuildShape(collider);
    collider.trigger = collider.collider->isTrigger_;
    if (!collider.shape) return;
    if (!collider.object) collider.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object;
    object.setCollisionShape(collider.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (collider.collider->material_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object.setCollisionFlags(flags);
    object.setFriction(kDefaultFriction);
    object.setRestitution(0);
    object.setUserPointer(&collider);
    object.setUserIndex(static_cast<int>(ObjectKind::Collider));
    collider.syncedPosition = transform.position();
    collider.syncedRotation = transform.rotation();
    object.setWorldTransform(Pose(transform.TransformPoint(collider.geometry.center), collider.syncedRotation));
    object.forceActivationState(ISLAND_SLEEPING);
    dynamics_->addCollisionObject(&object, GroupOf(nullptr, collider.trigger, true), -1);
    collider.objectInWorld = true;
}

void World::MaterialChanged(Collider& collider) {
    ColliderHandle* handle = collider.handle_.get();
    if (!handle) return;
    auto setFlag = [](btCollisionObject& object, bool on) {
        const int flags = object.getCollisionFlags();
        object.setCollisionFlags(on ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                    : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    };
    if (handle->object) setFlag(*handle->object, collider.material_ != nullptr);
    if (handle->body && handle->body->body) {
        bool any = false;
        for (const ColliderHandle* solid : handle->body->solids) any = any || solid->collider->material_;
        setFlag(*handle->body->body, any);
    }
}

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
        if (handle->body && handle->body->inWorld && !handle->trigger) RefreshProxy(*handle->body->body);
    }
}

void World::RefreshProxy(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) dynamics_->refreshBroadphaseProxy(&object);
}

void World::RefilterAll() {
    Prepare();
    for (ColliderHandle* collider : colliders_)
        if (collider->objectInWorld) RefreshProxy(*collider->object);
    for (BodyHandle* body : bodies_)
        if (body->inWorld) RefreshProxy(*body->body);
}

// ---- bodies ---------------------------------------------------------------

void World::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.handle_) return;
    rigidbody.handle_ = std::make_unique<BodyHandle>();
    BodyHandle& body = *rigidbody.handle_;
    body.rigidbody = &rigidbody;
    body.id = rigidbody.GetInstanceID();
    bodies_.push_back(&body);
    bodiesSorted_ = false;
    anyDirty_ = true;
    // Gather the colliders of the object and of the children without a body of their own.
    std::vector<ColliderHandle*> gathered;
    std::function<void(GameObject&, bool)> visit = [&](GameObject& object, bool root) {
        if (!root && BodyOn(object)) return;
        for (const auto& component : object.ComponentsUnchecked())
            if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->handle_)
                gathered.push_back(collider->handle_.get());
        for (const auto& child : object.TransformUnchecked().ChildObjects()) visit(*child, false);
    };
    visit(*rigidbody.OwnerUnchecked(), true);
    for (ColliderHandle* collider : gathered) {
        Detach(*collider);
        AttachTo(*collider, &body);
    }
    for (JointHandle* joint : joints_) joint->rebuild = true;
}

void World::RemoveBody(Rigidbody& rigidbody) {
    if (!rigidbody.handle_) return;
    std::unique_ptr<BodyHandle> owned = std::move(rigidbody.handle_);
    BodyHandle& body = *owned;
    if (body.body) {
        rigidbody.velocity_ = FromBt(body.body->getLinearVelocity());
        rigidbody.angularVelocity_ = FromBt(body.body->getAngularVelocity());
    }
    for (JointHandle* joint : joints_)
        if (joint->body == &body || joint->connected == &body) {
            DropConstraint(*joint);
            joint->body = nullptr;
            joint->connected = nullptr;
            joint->rebuild = true;
        }
    Withdraw(body);
    std::vector<ColliderHandle*> members = body.solids;
    members.insert(members.end(), body.triggers.begin(), body.triggers.end());
    std::erase(bodies_, &body);
    for (ColliderHandle* collider : members) {
        Detach(*collider);
        collider->shapeDirty = true;  // a concave mesh may become itself again
        AttachTo(*collider, BodyFor(*collider->collider));
    }
    anyDirty_ = true;
}

void World::BodyChanged(Rigidbody& rigidbody) {
    BodyHandle* body = rigidbody.handle_.get();
    if (!body) return;
    body->dirty = true;
    anyDirty_ = true;
}

void World::RebuildBody(BodyHandle& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = TransformOf(rigidbody);
    Withdraw(body);
    for (ColliderHandle* collider : body.triggers) Withdraw(*collider);

    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    const Quaternion inverseRotation = Quaternion::Inverse(rotation);
    std::vector<ColliderHandle*> members = body.solids;
    members.insert(members.end(), body.triggers.begin(), body.triggers.end());
    body.solids.clear();
    body.triggers.clear();
    for (ColliderHandle* collider : members) {
        const Transform& at = TransformOf(*collider->collider);
        if (collider->shapeDirty || !Same(collider->scale, at.lossyScale())) BuildShape(*collider);
        collider->trigger = collider->collider->isTrigger_;
        collider->childIndex = -1;
        const Vector3 center = at.TransformPoint(collider->geometry.center);
        collider->inBodyTransform = Pose(inverseRotation * (center - position), inverseRotation * at.rotation());
        // Shapeless colliders (a mesh collider without a mesh) stay members but take no part.
        if (!collider->shape) {
            body.triggers.push_back(collider);
            continue;
        }
        (collider->trigger ? body.triggers : body.solids).push_back(collider);
    }
    // Shapeless members were parked with the triggers; they have no object to place.

    // Mass properties: volume shares of the mass, centre and axes of inertia from the shapes.
    const btScalar mass = std::max(rigidbody.mass_, 1e-7f);
    btTransform centerOfMass = btTransform::getIdentity();
    btVector3 inertia(mass, mass, mass);
    body.compound.reset();
    btCollisionShape* shape = nullptr;
    if (body.solids.size() == 1) {
        ColliderHandle& only = *body.solids[0];
        only.shape->calculateLocalInertia(mass, inertia);
        centerOfMass = only.inBodyTransform;
    } else if (body.solids.size() > 1) {
        auto compound = std::make_unique<btCompoundShape>(body.solids.size() > 8);
        std::vector<btScalar> masses;
        btScalar total = 0;
        for (ColliderHandle* collider : body.solids) total += Volume(*collider);
        for (ColliderHandle* collider : body.solids) {
            compound->addChildShape(collider->inBodyTransform, collider->shape.get());
            masses.push_back(total > 0 ? mass * Volume(*collider) / total
                                       : mass / static_cast<btScalar>(body.solids.size()));
        }
        compound->calculatePrincipalAxisTransform(masses.data(), centerOfMass, inertia);
        body.compound = std::move(compound);
    }
    if (rigidbody.customCenterOfMass_) centerOfMass.setOrigin(ToBt(rigidbody.centerOfMass_));
    if (rigidbody.customInertia_) {
        centerOfMass.setRotation(ToBt(rigidbody.inertiaTensorRotation_));
        inertia = ToBt(rigidbody.inertiaTensor_);
    }
    body.centerOfMass = centerOfMass;
    const btTransform toCom = centerOfMass.inverse();
    for (size_t i = 0; i < body.solids.size(); ++i) {
        ColliderHandle& collider = *body.solids[i];
        collider.inBodyCom = toCom * collider.inBodyTransform;
        collider.childIndex = static_cast<int32_t>(i);
        if (body.compound) body.compound->updateChildTransform(static_cast<int>(i), collider.inBodyCom, false);
    }
    if (body.compound) body.compound->recalculateLocalAabb();
    if (body.solids.size() == 1) {
        const btTransform& local = body.solids[0]->inBodyCom;
        const bool centred = local.getOrigin().length2() < btScalar(1e-12) &&
                             std::fabs(std::fabs(local.getRotation().w()) - 1) < btScalar(1e-7);
        if (centred) {
            shape = body.solids[0]->shape.get();
        } else {
            body.compound = std::make_unique<btCompoundShape>(false);
            body.compound->addChildShape(local, body.solids[0]->shape.get());
        }
    }
    if (body.compound) shape = body.compound.get();
    if (!shape) {
        if (!body.empty) body.empty = std::make_unique<btEmptyShape>();
        shape = body.empty.get();
    }

    if (!body.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setLinearVelocity(ToBt(rigidbody.velocity_));
        body.body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    } else {
        body.body->setCollisionShape(shape);
    }
    btRigidBody& bt = *body.body;
    bt.setUserPointer(&body);
    bt.setUserIndex(static_cast<int>(ObjectKind::Body));
    int flags = bt.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    for (const ColliderHandle* collider : body.solids)
        if (collider->collider->material_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    bt.setFriction(kDefaultFriction);
    bt.setRestitution(0);
    if (rigidbody.isKinematic_) {
        bt.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setMassProps(0, btVector3(0, 0, 0));
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
        bt.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bt.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        bt.setMassProps(mass, inertia);
        if (bt.getActivationState() == DISABLE_DEACTIVATION) bt.forceActivationState(ACTIVE_TAG);
    }
    bt.updateInertiaTensor();
    const btTransform pose = Pose(position, rotation) * centerOfMass;
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
    bt.setInterpolationLinearVelocity(bt.getLinearVelocity());
    bt.setInterpolationAngularVelocity(bt.getAngularVelocity());
    body.dynamic = !rigidbody.isKinematic_;
    body.detectCollisions = rigidbody.detectCollisions_;
    dynamics_->addRigidBody(&bt, GroupOf(&body, false, body.solids.size() == 1), -1);
    body.inWorld = true;
    ApplySettings(body);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    body.depth = DepthOf(rigidbody);
    body.dirty = false;
    bodiesSorted_ = false;

    for (ColliderHandle* collider : body.triggers) {
        if (!collider->shape) continue;
        if (!collider->object) collider->object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *collider->object;
        object.setCollisionShape(collider->shape.get());
        object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object.setUserPointer(collider);
        object.setUserIndex(static_cast<int>(ObjectKind::Collider));
        object.forceActivationState(DISABLE_DEACTIVATION);
        object.setWorldTransform(Pose(position, rotation) * collider->inBodyTransform);
        dynamics_->addCollisionObject(&object, GroupOf(&body, true, true), -1);
        collider->objectInWorld = true;
    }
    for (JointHandle* joint : joints_)
        if (joint->body == &body || joint->connected == &body) joint->rebuild = true;
}

void World::ApplySettings(BodyHandle& body) {
    if (!body.body) return;
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bt = *body.body;
    const RigidbodyConstraints c = rigidbody.constraints_;
    auto free = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? btScalar(0) : btScalar(1); };
    bt.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                        free(RigidbodyConstraints::FreezePositionZ)});
    bt.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                         free(RigidbodyConstraints::FreezeRotationZ)});
    if (rigidbody.useGravity_ && !rigidbody.isKinematic_) {
        bt.setFlags(bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(ToBt(gravity_));
    } else {
        bt.setFlags(bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bt.setGravity(btVector3(0, 0, 0));
    }
    const btScalar sleep = std::sqrt(2 * std::max(0.0f, rigidbody.sleepThreshold_));
    bt.setSleepingThresholds(sleep, sleep);
    if (rigidbody.collisionDetectionMode_ != CollisionDetectionMode::Discrete) {
        btVector3 min, max;
        bt.getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        const btScalar smallest = std::max(btScalar(0.001), std::min({size.x(), size.y(), size.z()}));
        bt.setCcdMotionThreshold(smallest * btScalar(0.5));
        bt.setCcdSweptSphereRadius(smallest * btScalar(0.4));
    } else {
        bt.setCcdMotionThreshold(0);
        bt.setCcdSweptSphereRadius(0);
    }
}

void World::Teleport(BodyHandle& body, const Vector3& position, const Quaternion& rotation) {
    if (!body.inWorld) return;
    btRigidBody& bt = *body.body;
    const btTransform pose = Pose(position, rotation) * body.centerOfMass;
    bt.setWorldTransform(pose);
    bt.setInterpolationWorldTransform(pose);
    bt.activate(true);
    dynamics_->updateSingleAabb(&bt);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    SyncTriggers(body);
}

void World::SyncTriggers(BodyHandle& body) {
    if (body.triggers.empty()) return;
    const btTransform pose = body.body->getWorldTransform() * body.centerOfMass.inverse();
    for (ColliderHandle* collider : body.triggers) {
        if (!collider->objectInWorld) continue;
        collider->object->setWorldTransform(pose * collider->inBodyTransform);
        dynamics_->updateSingleAabb(collider->object.get());
    }
}

// ---- joints ---------------------------------------------------------------

void World::AddJoint(Joint& joint) {
    if (joint.handle_) return;
    joint.handle_ = std::make_unique<JointHandle>();
    joint.handle_->joint = &joint;
    joints_.push_back(joint.handle_.get());
    anyDirty_ = true;
}

void World::RemoveJoint(Joint& joint) {
    if (!joint.handle_) return;
    DropConstraint(*joint.handle_);
    std::erase(joints_, joint.handle_.get());
    joint.handle_.reset();
}

void World::JointChanged(Joint& joint, bool frames) {
    JointHandle* handle = joint.handle_.get();
    if (!handle) return;
    if (frames) {
        handle->framesTaken = false;
        handle->rebuild = true;
    }
    handle->reconfigure = true;
    anyDirty_ = true;
}

void World::DropConstraint(JointHandle& joint) {
    if (joint.inWorld) dynamics_->removeConstraint(joint.constraint.get());
    joint.inWorld = false;
    joint.constraint.reset();
}

void World::RebuildJoint(JointHandle& handle) {
    DropConstraint(handle);
    Joint& joint = *handle.joint;
    GameObject& object = *joint.OwnerUnchecked();
    BodyHandle* body = BodyOn(object);
    Rigidbody* connectedComponent = joint.connectedBody_.Get();
    const bool wantsConnected = !joint.connectedBody_.IsEmpty();
    BodyHandle* connected = connectedComponent && joint.connectedBody_ ? connectedComponent->handle_.get() : nullptr;
    // Wait until both bodies are in the world (a destroyed connected body leaves a joint to the world).
    if (!body || !body->inWorld || (wantsConnected && joint.connectedBody_ && (!connected || !connected->inWorld)))
        return;
    if (connected == body) connected = nullptr;
    handle.body = body;
    handle.connected = connected;

    const Transform& transform = object.TransformUnchecked();
    if (!handle.framesTaken) {
        Vector3 x = joint.axis_.normalized();
        if (x.sqrMagnitude() == 0.0f) x = Vector3::right();
        Vector3 y = joint.SecondaryAxis();
        y = y - x * Vector3::Dot(x, y);
        if (y.sqrMagnitude() < 1e-10f) {
            y = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward());
            y = Vector3::Cross(y, x);
        }
        y.Normalize();
        const Vector3 z = Vector3::Cross(x, y);
        handle.frameRotation = Quaternion::LookRotation(z, y);
        handle.framePosition = Vector3::Scale(joint.anchor_, transform.lossyScale());
        const Vector3 worldPoint = transform.TransformPoint(joint.anchor_);
        const Quaternion worldRotation = transform.rotation() * handle.frameRotation;
        if (connected) {
            const Transform& other = TransformOf(*connected->rigidbody);
            if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = other.InverseTransformPoint(worldPoint);
            const Quaternion inverse = Quaternion::Inverse(other.rotation());
            handle.connectedFramePosition = joint.autoConfigureConnectedAnchor_
                                                ? inverse * (worldPoint - other.position())
                                                : Vector3::Scale(joint.connectedAnchor_, other.lossyScale());
            handle.connectedFrameRotation = inverse * worldRotation;
        } else {
            if (joint.autoConfigureConnectedAnchor_) joint.connectedAnchor_ = worldPoint;
            handle.connectedFramePosition = joint.connectedAnchor_;
            handle.connectedFrameRotation = worldRotation;
        }
        handle.framesTaken = true;
    }
    const btTransform frameB = body->centerOfMass.inverse() * Pose(handle.framePosition, handle.frameRotation);
    const btTransform connectedFrame = Pose(handle.connectedFramePosition, handle.connectedFrameRotation);
    if (connected) {
        const btTransform frameA = connected->centerOfMass.inverse() * connectedFrame;
        handle.constraint = std::make_unique<SixAxisConstraint>(*connected->body, *body->body, frameA, frameB, RO_XYZ);
    } else {
        handle.constraint = std::make_unique<SixAxisConstraint>(btTypedConstraint::getFixedBody(), *body->body,
                                                                connectedFrame, frameB, RO_XYZ);
    }
    handle.constraint->setJointFeedback(&handle.feedback);
    handle.constraint->enableFeedback(true);
    handle.feedback = btJointFeedback();
    joint.Configure(handle);
    dynamics_->addConstraint(handle.constraint.get(), !joint.enableCollision_);
    handle.inWorld = true;
    handle.rebuild = false;
    handle.reconfigure = false;
    body->body->activate(true);
    if (connected) connected->body->activate(true);
}

void World::CheckBreaks() {
    std::vector<std::pair<Ref<Joint>, float>> broken;
    for (JointHandle* handle : joints_) {
        if (!handle->inWorld) continue;
        const Joint& joint = *handle->joint;
        const btScalar force = handle->feedback.m_appliedForceBodyB.length();
        const btScalar torque = handle->feedback.m_appliedTorqueBodyB.length();
        if (force > joint.breakForce_ || torque > joint.breakTorque_) broken.emplace_back(handle->joint, force);
    }
    for (auto& [joint, force] : broken) {
        if (!joint || !joint->handle_) continue;
        DropConstraint(*joint->handle_);
        joint->handle_->rebuild = false;
        joint->handle_->reconfigure = false;
        joint->handle_->broken = true;
        SendToScripts(*joint->OwnerUnchecked(), ScriptCallback::OnJointBreak,
                      [&](MonoBehaviour& script) { script.OnJointBreak(force); });
        Object::Destroy(Ref<Object>(joint.Get()));
    }
}

// ---- the step -------------------------------------------------------------

void World::Prepare() {
    if (stepping_) return;
    bool anyLayerIgnored = false;
    for (uint32_t row : Runtime::Require().IgnoredLayerRows()) anyLayerIgnored = anyLayerIgnored || row != 0;
    filterColliders_ = anyLayerIgnored || !ignoredPairs_.empty();
    if (anyDirty_) {
        anyDirty_ = false;
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i]->dirty) RebuildBody(*bodies_[i]);
        for (size_t i = 0; i < colliders_.size(); ++i) {
            ColliderHandle& collider = *colliders_[i];
            if (!collider.body && (!collider.objectInWorld || collider.shapeDirty)) AddStatic(collider);
        }
        for (JointHandle* joint : joints_) {
            if (joint->broken) continue;
            if (joint->rebuild) RebuildJoint(*joint);
            if (joint->rebuild) anyDirty_ = true;  // still waiting for its bodies
            if (joint->reconfigure && joint->constraint) {
                joint->joint->Configure(*joint);
                joint->reconfigure = false;
                if (joint->body) joint->body->body->activate(true);
            }
        }
    }
    if (!bodiesSorted_) {
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const BodyHandle* a, const BodyHandle* b) { return a->depth < b->depth; });
        bodiesSorted_ = true;
    }
    SyncFromTransforms();
}

void World::SyncFromTransforms() {
    for (BodyHandle* body : bodies_) {
        if (!body->inWorld) continue;
        const Transform& transform = TransformOf(*body->rigidbody);
        // At the top of the scene the local pose is the world pose, without building the matrix.
        const bool root = !transform.ParentUnchecked();
        const Vector3 position = root ? transform.localPosition() : transform.position();
        const Quaternion rotation = root ? transform.localRotation() : transform.rotation();
        if (!Same(position, body->syncedPosition) || !Same(rotation, body->syncedRotation))
            Teleport(*body, position, rotation);
    }
    for (ColliderHandle* collider : colliders_) {
        if (collider->body || !collider->objectInWorld) continue;
        const Transform& transform = TransformOf(*collider->collider);
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        if (Same(position, collider->syncedPosition) && Same(rotation, collider->syncedRotation)) continue;
        collider->syncedPosition = position;
        collider->syncedRotation = rotation;
        collider->object->setWorldTransform(Pose(transform.TransformPoint(collider->geometry.center), rotation));
        dynamics_->updateSingleAabb(collider->object.get());
    }
}

void World::ApplyPending(BodyHandle& body, float step) {
    btRigidBody& bt = *body.body;
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = TransformOf(rigidbody);
    if (body.movePending || body.rotatePending) {
        const Vector3 position = body.movePending ? body.movePosition : transform.position();
        const Quaternion rotation = body.rotatePending ? body.moveRotation : transform.rotation();
        const btTransform pose = Pose(position, rotation) * body.centerOfMass;
        // A kinematic body keeps its last pose as the interpolation pose, so the step derives its sweep velocity.
        bt.setWorldTransform(pose);
        if (!rigidbody.isKinematic_) bt.setInterpolationWorldTransform(pose);
        body.movedThisStep = true;
        body.movePending = body.rotatePending = false;
        bt.activate(true);
    }
    const Vector3 impulse = body.impulse + body.forceOverStep * step;
    const Vector3 velocityChange = body.velocityChange + body.accelerationOverStep * step;
    const Vector3 angularImpulse = body.angularImpulse + body.torqueOverStep * step;
    const Vector3 angularChange = body.angularVelocityChange + body.angularAccelerationOverStep * step;
    body.impulse = body.velocityChange = body.forceOverStep = body.accelerationOverStep = Vector3::zero();
    body.angularImpulse = body.torqueOverStep = body.angularVelocityChange = Vector3::zero();
    body.angularAccelerationOverStep = Vector3::zero();
    if (rigidbody.isKinematic_) return;
    if (!Same(impulse, Vector3::zero())) bt.applyCentralImpulse(ToBt(impulse));
    if (!Same(velocityChange, Vector3::zero()))
        bt.setLinearVelocity(bt.getLinearVelocity() + ToBt(velocityChange) * bt.getLinearFactor());
    if (!Same(angularImpulse, Vector3::zero())) bt.applyTorqueImpulse(ToBt(angularImpulse));
    if (!Same(angularChange, Vector3::zero()))
        bt.setAngularVelocity(bt.getAngularVelocity() + ToBt(angularChange) * bt.getAngularFactor());

    bt.setDamping(DampingFor(rigidbody.drag_, step), DampingFor(rigidbody.angularDrag_, step));
    const btScalar maxAngular = std::max(0.0f, rigidbody.maxAngularVelocity_);
    const btScalar angularSpeed = bt.getAngularVelocity().length();
    if (angularSpeed > maxAngular) bt.setAngularVelocity(bt.getAngularVelocity() * (maxAngular / angularSpeed));
    body.stepStartVelocity = FromBt(bt.getLinearVelocity());
}

void World::Simulate(float step) {
    lastStep_ = step;
    Prepare();
    const Vector3 gravity = Physics::gravity();
    if (!Same(gravity, gravity_)) {
        gravity_ = gravity;
        dynamics_->setGravity(ToBt(gravity));
        for (BodyHandle* body : bodies_)
            if (body->body) ApplySettings(*body);
    }
    int32_t iterations = Physics::defaultSolverIterations();
    for (BodyHandle* body : bodies_) iterations = std::max(iterations, body->rigidbody->solverIterations_);
    btContactSolverInfo& solver = dynamics_->getSolverInfo();
    solver.m_numIterations = std::max(1, iterations);
    solver.m_restitutionVelocityThreshold = Physics::bounceThreshold();

    for (BodyHandle* body : bodies_)
        if (body->inWorld) ApplyPending(*body, step);
    for (JointHandle* joint : joints_)
        if (joint->inWorld) joint->joint->BeforeStep(*joint);

    stepping_ = true;
    dynamics_->stepSimulation(step, 0, step);
    stepping_ = false;
    for (BodyHandle* body : bodies_)
        if (body->inWorld && body->rigidbody->isKinematic_)
            body->stepStartVelocity = FromBt(body->body->getLinearVelocity());
    WriteBack();
    contacts_.Gather(*dispatcher_);
    CheckBreaks();
}

void World::WriteBack() {
    for (BodyHandle* body : bodies_) {
        if (!body->inWorld) continue;
        btRigidBody& bt = *body->body;
        if (body->rigidbody->isKinematic_) {
            if (!body->movedThisStep) continue;
        } else if (!bt.isActive() && !body->movedThisStep) {
            continue;
        }
        body->movedThisStep = false;
        const btTransform pose = bt.getWorldTransform() * body->centerOfMass.inverse();
        Transform& transform = TransformOf(*body->rigidbody);
        const Vector3 position = FromBt(pose.getOrigin());
        const Quaternion rotation = FromBt(pose.getRotation());
        if (!transform.ParentUnchecked()) {
            transform.set_localPosition(position);
            transform.set_localRotation(rotation);
            body->syncedPosition = position;
            body->syncedRotation = rotation;
        } else {
            // Below a parent the stored local pose rounds: remember what reads back.
            transform.set_position(position);
            transform.set_rotation(rotation);
            body->syncedPosition = transform.position();
            body->syncedRotation = transform.rotation();
        }
        SyncTriggers(*body);
    }
}

void World::DispatchTriggers() { contacts_.DispatchTriggers(); }
void World::DispatchCollisions() { contacts_.DispatchCollisions(); }

// ---- lookups --------------------------------------------------------------

btTransform World::ShapePose(const ColliderHandle& collider) {
    if (collider.body && !collider.trigger && collider.body->body)
        return collider.body->body->getWorldTransform() * collider.inBodyCom;
    if (collider.object) return collider.object->getWorldTransform();
    return btTransform::getIdentity();
}

} // namespace engine::bullet
