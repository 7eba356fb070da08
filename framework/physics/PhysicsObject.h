#pragma once
// The component of physical props, debris and carried objects: keeps its body on the
// play plane and at its facing, guards its pose against NaN, adds extra gravity and
// speed-dependent drag (all from the registry's fixed step), turns fast contacts into
// interaction messages from a speed table, breaks into a prefab after enough hits,
// reports every collision to a static hook and announces itself as a camera target.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/events/EventSlot.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/groups/TaggedObject.h"
#include "framework/physics/ImpactEntry.h"

namespace skarvel {

class PhysicsObject : public TaggedObject {
public:
    using CollidedEvent = EventSlot<engine::Ref<PhysicsObject>, engine::Collision>;

    /// Interaction results that count as a hit towards breaking.
    static constexpr int32_t kHitResultBits = 0x400 | 0x20000;
    /// Plane and facing tolerances per second of frame time.
    static constexpr float kPlaneTolerance = 0.3f;
    static constexpr float kFacingTolerance = 0.28f;
    /// The most angular speed a body keeps (radians per second).
    static constexpr float kMaxAngularVelocity = 15.0f;
    /// A player contact sends nothing when its normal and relative velocity lie further apart (degrees).
    static constexpr float kPlayerContactAngle = 65.0f;

    int32_t Surface = -1;
    bool LockPlane = false;
    float PlaneZ = 0.0f;
    bool KeepFacing = false;
    bool SleepAtStart = false;
    float ExtraGravity = 0.0f;
    float DragSpeed = std::numeric_limits<float>::infinity();
    std::vector<engine::Ref<engine::GameObject>> IgnoreObjects;
    std::string CollisionGroups;
    std::vector<ImpactEntry> Impacts;
    engine::Ref<engine::GameObject> BreakPrefab;
    int32_t HitsToBreak = 0;
    int32_t MinBreakSurface = -1;
    bool Flag = false;
    int32_t CarryMode = 0;
    engine::Ref<engine::GameObject> CarryPrefab;
    float ImpulseFactor = 1.0f;
    /// The impact sounds of this object (a prefab of sound definitions), or none.
    engine::Ref<engine::GameObject> ImpactSounds;
    /// Game time before which the impact sounds stay quiet; written by them.
    float NextImpactSoundTime = 0.0f;

    /// Run-time state.
    std::vector<std::string> GroupNames;
    float PlaneTolerance = kPlaneTolerance;
    float FacingTolerance = kFacingTolerance;
    int32_t Facing = 0;
    engine::Vector3 Velocity;
    float BaseDrag = 0.0f;
    bool Broken = false;

    /// Raised on every collision enter of every physics object, with the object and the collision.
    static CollidedEvent& Collided();

    /// Stores the flag and announces the object's transform to the camera with it.
    void SetFlag(bool value);
    /// The registry's fixed-step routine.
    void GuardTransform();
    /// The registry's per-frame routine, for objects without a body.
    void ApplyConstraints();
    /// Facing 0 or 180 from the world yaw (needs KeepFacing and a body).
    void UpdateFacing();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override;

    /// The body cached at wake-up (may be absent).
    const engine::Ref<engine::Rigidbody>& Body() const { return body_; }

private:
    void PublishFlag(bool value);
    void HandleCollision(const engine::Collision& collision);
    void SendImpact(const engine::Ref<engine::GameObject>& target, float speed);
    void CountHit();
    void Break();
    void OnGroupChanged(const std::string& name, const bool& ignore, const std::vector<engine::Ref<engine::Collider>>& colliders);
    /// Puts back the last valid value of a NaN pose part; false when all were valid.
    bool RestoreNaN(engine::Transform& transform);
    void RememberPose(const engine::Transform& transform);
    /// Exactly at the facing, turned about z only.
    bool IsUpright(const engine::Quaternion& rotation) const;

    engine::Ref<engine::Transform> transform_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Vector3 lastWorldPosition_;
    engine::Vector3 validPosition_;
    engine::Quaternion validRotation_ = engine::Quaternion::identity();
    engine::Vector3 validScale_ = engine::Vector3::one();
    bool groupsSplit_ = false;
    bool groupsSubscribed_ = false;
};

} // namespace skarvel
