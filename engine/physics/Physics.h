#pragma once
// The physics facade: world settings, the layer collision matrix, ignored collider
// pairs and the scene queries. Queries see the world as the transforms left it
// (moved transforms are synced first); results of the All forms are unsorted.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    /// The mask of the "Ignore Raycast" layer.
    static constexpr int32_t IgnoreRaycastLayer = 4;
    /// Every layer but "Ignore Raycast": the queries' default mask.
    static constexpr int32_t DefaultRaycastLayers = -5;
    /// Every layer.
    static constexpr int32_t AllLayers = -1;

    /// Acceleration applied to bodies that use gravity ((0, -9.81, 0) by default).
    static Vector3 gravity();
    static void set_gravity(Vector3 value);
    /// Whether queries report triggers when they do not say (true by default).
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool value);
    /// Solver iterations of bodies that do not ask for more (6 by default).
    static int32_t defaultSolverIterations();
    static void set_defaultSolverIterations(int32_t value);
    /// Contacts approaching slower than this (m/s) do not bounce (2 by default).
    static float bounceThreshold();
    static void set_bounceThreshold(float value);

    /// True when collisions between the two layers (0 to 31) are ignored.
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    /// Ignores (or restores) collisions between the two layers, both ways.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    /// Ignores (or restores) collisions between two colliders; both must be enabled and active.
    /// The state is forgotten when either leaves the world (disabled, deactivated, destroyed).
    static void IgnoreCollision(const Ref<Collider>& collider1, const Ref<Collider>& collider2, bool ignore = true);
    /// True when collisions between the two colliders are ignored.
    static bool GetIgnoreCollision(const Ref<Collider>& collider1, const Ref<Collider>& collider2);
    /// Brings the physics world up to date with the transforms now.
    static void SyncTransforms();

    /// Whether a ray hits anything; the direction need not be unit length.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// The nearest hit of a ray.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = kInfinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Every hit of a ray, unsorted.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Every hit of a ray, unsorted, into the caller's buffer: the count written; hits beyond it are dropped.
    static int32_t RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                                   int32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static int32_t RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                                   float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Whether anything lies on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hitInfo,
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    /// The nearest hit of a sphere swept along direction (colliders it starts inside are not hit).
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                           float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                           int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = kInfinity,
                           int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Every hit of a swept sphere, unsorted; colliders it starts inside come with distance 0.
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = kInfinity,
                                                 int32_t layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                                 int32_t layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Whether a capsule (segment point1 to point2, radius) swept along direction hits anything.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            float maxDistance = kInfinity, int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hitInfo, float maxDistance = kInfinity,
                            int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Every hit of a swept capsule, unsorted.
    static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                  const Vector3& direction, float maxDistance = kInfinity,
                                                  int32_t layerMask = DefaultRaycastLayers,
                                                  QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    /// The colliders touching or inside a sphere.
    static std::vector<Ref<Collider>> OverlapSphere(const Vector3& position, float radius,
                                                    int32_t layerMask = AllLayers,
                                                    QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// The colliders touching or inside a sphere, into the caller's buffer: the count written; the rest are dropped.
    static int32_t OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                         int32_t layerMask = AllLayers,
                                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// The colliders touching or inside a box.
    static std::vector<Ref<Collider>> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                 const Quaternion& orientation = Quaternion::identity(),
                                                 int32_t layerMask = AllLayers,
                                                 QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// The colliders touching or inside a capsule.
    static std::vector<Ref<Collider>> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                     int32_t layerMask = AllLayers,
                                                     QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches a sphere.
    static bool CheckSphere(const Vector3& position, float radius, int32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches a box.
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion::identity(),
                         int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    /// The shortest move of colliderA (placed at positionA, rotationA) out of colliderB (at positionB,
    /// rotationB): false when they do not overlap.
    static bool ComputePenetration(const Ref<Collider>& colliderA, const Vector3& positionA,
                                   const Quaternion& rotationA, const Ref<Collider>& colliderB,
                                   const Vector3& positionB, const Quaternion& rotationB, Vector3& direction,
                                   float& distance);

private:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
};

} // namespace engine
