#pragma once
// Which way an actor faces and what a vector means in its frame. The game is seen
// from the side: actors move in the x-y plane and face right (yaw 90) or left (yaw
// 270). Configured vectors are given for an actor facing right with scale 1. As a
// module it also measures the actor's velocity once per fixed step and keeps a
// stored direction that actions set and read.

#include "actors/modules/ActorModule.h"
#include "actors/orientation/FacingDirection.h"
#include "actors/orientation/RangeShape.h"
#include "core/math/Angle.h"
#include "engine/collections/Dictionary.h"
#include "engine/lang/Box.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/tags/Tags.h"

namespace engine {
class Component;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace skarvel {

class TargetRequest;

class ActorOrientation : public ActorModule {
public:
    /// Stored direction, read by GetDirection when the request has no target.
    engine::Vector3 Offset;
    /// The actor's position at the latest fixed step.
    engine::Vector3 CurrentPosition;
    /// The position at the fixed step before that.
    engine::Vector3 PreviousPosition;

    /// Unit vector of each facing (none is the zero vector).
    static const engine::Dictionary<FacingDirection, engine::Vector3>& Directions();
    /// Yaw of each horizontal form, in degrees.
    static const engine::Dictionary<HorizontalFacing, Angle>& FacingAngles();
    /// The horizontal form a facing turns to.
    static const engine::Dictionary<FacingDirection, HorizontalFacing>& HorizontalForms();
    static const engine::Dictionary<FacingDirection, FacingDirection>& OppositeFacings();
    static const engine::Dictionary<RelativeSide, RelativeSide>& OppositeSides();

    void OnCreated() override;
    void OnFixedUpdate() override;

    /// Movement between the last two fixed steps per second of fixed step.
    engine::Vector3 GetVelocity() const;
    void set_Offset(const engine::Vector3& value) { Offset = value; }
    /// Right or left, from the actor's yaw.
    FacingDirection Facing() const;
    /// The request's target vector when it has a target, else Offset when set, else the facing's unit vector.
    engine::Vector3 GetDirection(const TargetRequest& request) const;

    /// Left when the yaw lies strictly within 90 degrees of 270, else right.
    static FacingDirection GetFacing(const engine::Transform& transform);
    static FacingDirection GetFacing(const engine::Component& component);

    /// x mirrored when the actor faces left.
    static engine::Vector3 ToFacingSpace(const engine::Component& actor, const engine::Vector3& v);
    /// Component-wise product with the actor's local scale.
    static engine::Vector3 ScaleByActor(const engine::Component& actor, const engine::Vector3& v);
    static engine::Vector3 ToActorSpace(const engine::Component& actor, const engine::Vector3& v);
    /// The actor's local scale with x multiplied by x.
    static engine::Vector3 ScaleFirstAxis(const engine::Component& actor, float x);
    /// x times the sign of sign, where 0 counts as positive.
    static engine::Vector3 MirrorX(const engine::Vector3& v, float sign);

    engine::Vector3 ToFacingSpace(const engine::Vector3& v) const;
    engine::Vector3 ScaleByActor(const engine::Vector3& v) const;
    engine::Vector3 ToActorSpace(const engine::Vector3& v) const;
    engine::Vector3 ScaleHorizontalByActor(float x) const;
    /// MirrorX, then ScaleByActor on the module's actor.
    engine::Vector3 MirrorAndScale(const engine::Vector3& v, float sign) const;
    engine::Vector3 MirrorAndScale(float x, float y, float z, float sign) const;

    /// None when x is exactly 0, else right within 90 degrees of (1, 0, 0), else left.
    static FacingDirection HorizontalSide(const engine::Vector3& v);
    /// None when y is exactly 0, else up within 80 degrees of (0, 1, 0), else down.
    static FacingDirection VerticalSide(const engine::Vector3& v);
    /// Front within 45 degrees of the facing, behind beyond 135, else above or below.
    static RelativeSide GetRelativeSide(const engine::Transform& transform, const engine::Vector3& point);
    static RelativeSide GetRelativeSide(const engine::Component& from, const engine::Transform& target);
    static RelativeSide GetRelativeSide(const engine::Component& from, const engine::Vector3& point);
    RelativeSide GetRelativeSide(const engine::Vector3& point) const;
    RelativeSide GetRelativeSide(const engine::Transform& target) const;

    /// The directional range test; a NaN or infinite sqrDistance is measured here.
    static bool IsInRange(const engine::Transform& origin, const RangeShape& shape, const engine::Transform& target,
                          float range, float sqrDistance);
    bool IsInRange(const RangeShape& shape, const engine::Transform& target, float range, float sqrDistance) const;
    /// The same test from the actor, under the name sensing code uses.
    bool IsInSight(const RangeShape& sight, const engine::Transform& target, float range, float sqrDistance) const {
        return IsInRange(sight, target, range, sqrDistance);
    }
    /// Factors adding up to 4 or more make a plain circle.
    static bool IsFullShape(const RangeShape& shape);
    /// The factor of the sector holding the angle (radians, 0 ahead, positive up).
    static float SectorFactor(const RangeShape& shape, float angle);
    /// As SectorFactor with the sector edges at 45 and 135 degrees.
    static float QuarterFactor(const RangeShape& shape, float angle);
    static float EllipseRadius(const RangeShape& shape, float angle);
    static engine::Vector2 EllipsePoint(float a, float b, float angle);

    /// Whether the body's motion relative to t carries it to the opposite side of t.
    static bool IsCrossing(const engine::Transform& t, const engine::Rigidbody& body);
    /// A push faded out as the velocity along it nears the limit; z is dropped.
    static engine::Vector3 LimitBySpeed(const engine::Vector3& v, float limit, const engine::Vector3& velocity);
    /// With the actor body's velocity, zero without a body.
    engine::Vector3 LimitBySpeed(const engine::Vector3& v, float limit) const;
    /// Sets the angles that the object's body keeps frozen, or all three when all are frozen or it has no body.
    static void PlaceAt(const engine::Box& context, const engine::Ref<engine::GameObject>& object, engine::Vector3 euler);
    /// Faces a spawned creature right or left at random; anything else gets the zero rotation.
    static void Spawn(const engine::Box& context, const engine::Ref<engine::GameObject>& object);

    /// The object tag Spawn turns at random.
    static constexpr const char* kSpawnTag = Tags::Creature;

private:
    const engine::Transform& ActorTransform() const;
};

} // namespace skarvel
