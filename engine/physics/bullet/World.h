#pragma once
// The physics world of a runtime on Bullet: bodies, colliders and joints of the
// scene, one Bullet step per engine fixed step, contact tracking with the engine's
// message rules, collision filtering by layers and ignored pairs, and queries.
// Created by the first physics component of a runtime and installed into it.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/IPhysicsWorld.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/bullet/BodyHandle.h"
#include "engine/physics/bullet/ColliderHandle.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/IslandSolverWorld.h"
#include "engine/physics/bullet/JointHandle.h"

namespace engine {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
} // namespace engine

namespace engine::bullet {

class World final : public IPhysicsWorld {
public:
    World();
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current runtime's world, or null when it has none.
    static World* Find();
    /// The current runtime's world, created and installed on first use.
    static World& Require();
    /// Prepares the current runtime's world, when it has one (the engine's reads and queries call it).
    static void PrepareCurrent();

    /// Components entering and leaving the world.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    /// The collider's object changed layer: its pairs are filtered again at the next step.
    void ColliderLayerChanged(Collider& collider);
    /// The collider's object or one above it got a new parent: at the next step it joins the
    /// body now on or above it, or becomes static.
    void ColliderParentChanged(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void BodyChanged(Rigidbody& rigidbody);
    /// The body's object or one above it got a new parent: its place in the write-back order changes.
    void BodyParentChanged(Rigidbody& rigidbody);
    /// Applies the settings that need no rebuild: frozen axes, gravity use, sleeping, swept detection.
    void ApplySettings(BodyHandle& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    /// A joint's limits or drives changed; with frames, its rest pose is taken again.
    void JointChanged(Joint& joint, bool frames);

    /// Rebuilds what changed and teleports what was moved by its transform; queries and reads call it.
    void Prepare();
    /// Writes a body's pose to Bullet and its transform now.
    void Teleport(BodyHandle& body, const Vector3& position, const Quaternion& rotation);

    void Simulate(float step) override;
    void DispatchTriggers() override;
    void DispatchCollisions() override;

    /// Ignored collider pairs (both colliders must be in the world).
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(int32_t a, int32_t b) const;
    /// Whether any layer pair or collider pair is ignored, so the filters look at single colliders.
    bool FiltersColliders() const noexcept { return filterColliders_; }
    /// A collider's material changed: its object takes the material callback when it has one.
    void MaterialChanged(Collider& collider);
    /// The layer matrix changed: every pair is filtered again.
    void RefilterAll();

    /// Every collider hit by a ray (unsorted), with exact distances for primitives.
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                    QueryTriggerInteraction query, std::vector<RaycastHit>& hits);
    /// Every collider hit by a swept sphere or capsule (unsorted); initial overlaps have distance 0.
    void SweepAll(const btConvexShape& shape, const btTransform& from, const Vector3& direction, float maxDistance,
                  int32_t layerMask, QueryTriggerInteraction query, std::vector<RaycastHit>& hits);
    /// Every collider overlapping a shape placed at a pose.
    void OverlapAll(btCollisionShape& shape, const btTransform& pose, int32_t layerMask,
                    QueryTriggerInteraction query, std::vector<Ref<Collider>>& found);
    /// The colliders overlapping a shape, into the caller's buffer: the count written, overflow dropped.
    int32_t OverlapInto(btCollisionShape& shape, const btTransform& pose, int32_t layerMask,
                        QueryTriggerInteraction query, std::span<Ref<Collider>> results);
    /// The hits of a ray (unsorted), into the caller's buffer: the count written, overflow dropped.
    int32_t RaycastInto(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction query, std::span<RaycastHit> results);

    /// World pose of a collider's shape.
    static btTransform ShapePose(const ColliderHandle& collider);
    /// Where the shape's pose puts its centre, without the rotation (all a sphere needs).
    static btVector3 ShapeOrigin(const ColliderHandle& collider);
    /// Friction and bounciness of a new contact point from the two colliders' materials.
    static void CombineMaterials(btManifoldPoint& point, const ColliderHandle* a, const ColliderHandle* b);
    /// The collider that owns a Bullet shape within an object (compound children included).
    static ColliderHandle* ColliderOf(const btCollisionObject* object, int childIndex) {
        switch (static_cast<ObjectKind>(object->getUserIndex())) {
            case ObjectKind::Collider: return static_cast<ColliderHandle*>(object->getUserPointer());
            case ObjectKind::Body: {
                auto* body = static_cast<BodyHandle*>(object->getUserPointer());
                if (body->solids.empty()) return nullptr;
                if (!body->compound) return body->solids[0];
                if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->solids.size()) return nullptr;
                return body->solids[static_cast<size_t>(childIndex)];
            }
            default: return nullptr;
        }
    }

    /// Bullet's world, for the benchmark's side-by-side check and the joints.
    btDiscreteDynamicsWorld& Dynamics() { return *dynamics_; }
    /// The step of the last Simulate.
    float LastStep() const { return lastStep_; }
    /// The solver iterations the body's island was solved with in the last step; 0 when it was
    /// not solved (asleep, kinematic or outside the world).
    int32_t SolvedIterations(const Rigidbody& rigidbody) const;

private:
    friend class ContactTracker;
    class Filter;

    /// Takes a body, or a collider's own object, out of Bullet; the handle stays in the lists.
    void Withdraw(BodyHandle& body);
    void Withdraw(ColliderHandle& collider);
    void RebuildBody(BodyHandle& body);
    void BuildShape(ColliderHandle& collider);
    void AddStatic(ColliderHandle& collider);
    void RemoveStatic(ColliderHandle& collider);
    void AttachTo(ColliderHandle& collider, BodyHandle* body);
    void Detach(ColliderHandle& collider);
    /// The handle of an enabled Rigidbody on the object, or null.
    static BodyHandle* BodyOn(const GameObject& object);
    BodyHandle* BodyFor(const Collider& collider) const;
    void RefreshProxy(btCollisionObject& object);
    void ForgetIgnored(ColliderHandle& collider);
    void SyncFromTransforms();
    /// Queues a collider for a change of layer or parent.
    void QueueChange(ColliderHandle& collider);
    /// Moves re-parented colliders to their new body, and marks bodies whose members moved below them.
    void ApplyHierarchyChanges();
    /// Refreshes the pairs of colliders whose layer changed (after the rebuilds).
    void ApplyLayerChanges();
    /// The local poses from a member's transform up to its body's, multiplied together.
    static Matrix4x4 PoseBelow(const Transform& member, const Transform& body);
    void SyncTriggers(BodyHandle& body);
    void ApplyPending(BodyHandle& body, float step);
    void WriteBack();
    void RebuildJoint(JointHandle& joint);
    void DropConstraint(JointHandle& joint);
    void CheckBreaks();
    bool ShouldCollide(const btBroadphaseProxy& a, const btBroadphaseProxy& b) const;
    bool ShouldCollide(const ColliderHandle& a, const ColliderHandle& b) const;
    bool Accepts(const ColliderHandle& collider, int32_t layerMask, QueryTriggerInteraction query) const;
    // The queries' candidate lists live here, so the buffered forms allocate nothing once warm.
    template <class Take>
    void VisitRayHits(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction query, Take&& take);
    void CollectOverlaps(btCollisionShape& shape, const btTransform& pose);
    void CollectSphereOverlaps(btSphereShape& sphere, const btTransform& pose);
    /// The island solver's view of a body: its iteration count, and the count it was solved with.
    static int32_t IterationsOf(const btCollisionObject& object);
    static void Solved(btCollisionObject& object, int32_t iterations);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<IslandSolverWorld> dynamics_;
    std::unique_ptr<Filter> filter_;

    std::vector<ColliderHandle*> colliders_;
    std::vector<BodyHandle*> bodies_;
    std::vector<JointHandle*> joints_;
    /// Colliders with a layer or parent change waiting for the next preparation.
    std::vector<ColliderHandle*> changed_;
    bool bodiesSorted_ = true;
    bool anyDirty_ = true;
    std::unordered_set<uint64_t> ignoredPairs_;
    ContactTracker contacts_;
    Vector3 gravity_;
    float lastStep_ = 0.02f;
    bool stepping_ = false;
    // Some layer pair or collider pair is ignored: the filter looks at colliders.
    bool filterColliders_ = true;
    // Whether the runtime's layer matrix ignores any pair, read again when it changes.
    bool layersIgnored_ = false;
    bool layersRead_ = false;
    // The transform write count at the last sync from the transforms (none yet).
    uint64_t syncedTransformWrites_ = UINT64_MAX;
    std::vector<ColliderHandle*> overlapped_;
    std::vector<const btCollisionObject*> rayObjects_;
    std::vector<ColliderHandle*> rayColliders_;
    std::vector<const btCollisionObject*> candidateObjects_;
    std::vector<ColliderHandle*> candidateColliders_;
};

} // namespace engine::bullet
