/*
 * Works out whether a transform faces right or left and builds on that answer to mirror vectors,
 * sort points into sides, test directional ranges and turn placed objects. GetFacing reads the
 * rotation, and the Directions table turns its result into a unit vector or a sign for x. The
 * static functions work on whatever transform they are given, while the member forms pass the
 * module's own actor to them. The state kept between calls is Offset and the two positions that
 * OnFixedUpdate records, so GetVelocity means something only after two fixed steps.
 */
#include "actors/orientation/ActorOrientation.h"

#include <cmath>

#include "actions/targets/TargetRequest.h"
#include "actors/root/ActorRoot.h"
#include "core/log/Log.h"
#include "core/math/RandomUtil.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Registration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/tags/ObjectTags.h"

namespace skarvel {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = 0.017453292f;
// A point far enough along the motion to lie past the object whatever its size.
constexpr float kCrossingReach = 10000000.0f;

// True only when all the asked bits are set, so a body that freezes just one rotation axis does
// not pass for FreezeRotation.
bool Has(engine::RigidbodyConstraints constraints, engine::RigidbodyConstraints bits) {
    return (constraints & bits) == bits;
}

// The sector walk shared by SectorFactor and QuarterFactor, with the front edge at edge radians.
float FactorWithin(const RangeShape& shape, float angle, float edge) {
    // The angle must lie within -pi to pi. The front sector includes its edge, and what no test
    // claims falls to the back. With an edge of 30 degrees, 120 lies between 30 and 150 and gives
    // AboveFactor, while 150 itself gives BehindFactor.
    if (std::fabs(angle) <= edge) return shape.AheadFactor;
    if (angle > edge && angle < kPi - edge) return shape.AboveFactor;
    if (angle < -edge && angle > -(kPi - edge)) return shape.BelowFactor;
    return shape.BehindFactor;
}

// The sector of the direction (x, y), x already mirrored for the facing: the same sectors as
// SectorFactor's angles, told apart by cosines so that no angle is computed.
float DirectionFactor(const RangeShape& shape, float x, float y) {
    // Comparing x with length times cosine is the same as comparing the angle with HalfAngle. At
    // 45 degrees, (3, 4) has length 5 and an edge of about 3.54, so x = 3 falls short and y picks
    // above; (4, 3) passes and is ahead. A zero direction gives 0 >= 0 and counts as ahead.
    const float edge = std::sqrt(x * x + y * y) * shape.CosHalfAngle();
    if (x >= edge) return shape.AheadFactor;
    if (std::fabs(x) < edge) return y > 0.0f ? shape.AboveFactor : shape.BelowFactor;
    return shape.BehindFactor;
}

// Fades the push only when it would add to the motion; a push against the velocity keeps its full
// strength, so braking is not limited. The push is whole up to three quarters of the limit and
// gone at the limit: with a limit of 10 and a speed of 8.75, 0.875 * 4 - 3 = 0.5 leaves half. The
// limit must not be 0, which LimitBySpeed rules out beforehand.
float FadeAlong(float push, float limit, float velocity) {
    if (Mathf::Sign(velocity) != Mathf::Sign(push)) return push;
    return push * (1.0f - Mathf::Clamp01(std::fabs(velocity) / limit * 4.0f - 3.0f));
}

} // namespace

const engine::Dictionary<FacingDirection, Vector3>& ActorOrientation::Directions() {
    using F = FacingDirection;
    static const engine::Dictionary<F, Vector3> table{{F::Up, Vector3(0, 1, 0)},
                                                      {F::Right, Vector3(1, 0, 0)},
                                                      {F::Down, Vector3(0, -1, 0)},
                                                      {F::Left, Vector3(-1, 0, 0)},
                                                      {F::None, Vector3(0, 0, 0)}};
    return table;
}

const engine::Dictionary<HorizontalFacing, Angle>& ActorOrientation::FacingAngles() {
    using H = HorizontalFacing;
    static const engine::Dictionary<H, Angle> table{{H::Back, Angle::FromDegrees(180)},
                                                    {H::Right, Angle::FromDegrees(90)},
                                                    {H::Front, Angle::FromDegrees(0)},
                                                    {H::Left, Angle::FromDegrees(270)},
                                                    {H::Vertical, Angle::FromDegrees(0)}};
    return table;
}

// Up and down share Vertical, and None becomes Back, so Front is never a result. Chained with
// FacingAngles, None therefore gives 180 degrees and up or down gives 0.
const engine::Dictionary<FacingDirection, HorizontalFacing>& ActorOrientation::HorizontalForms() {
    using F = FacingDirection;
    using H = HorizontalFacing;
    static const engine::Dictionary<F, H> table{
        {F::Up, H::Vertical}, {F::Right, H::Right}, {F::Down, H::Vertical}, {F::Left, H::Left}, {F::None, H::Back}};
    return table;
}

const engine::Dictionary<FacingDirection, FacingDirection>& ActorOrientation::OppositeFacings() {
    using F = FacingDirection;
    static const engine::Dictionary<F, F> table{
        {F::Up, F::Down}, {F::Right, F::Left}, {F::Down, F::Up}, {F::Left, F::Right}, {F::None, F::None}};
    return table;
}

const engine::Dictionary<RelativeSide, RelativeSide>& ActorOrientation::OppositeSides() {
    using S = RelativeSide;
    static const engine::Dictionary<S, S> table{
        {S::Front, S::Behind}, {S::Above, S::Below}, {S::Behind, S::Front}, {S::Below, S::Above}, {S::None, S::None}};
    return table;
}

void ActorOrientation::OnCreated() {
    ActorModule::OnCreated();
    // GetVelocity depends on the positions sampled in OnFixedUpdate, so the module asks for fixed
    // updates from the start.
    set_FixedUpdateEnabled(true);
}

void ActorOrientation::OnFixedUpdate() {
    // The old position must be saved before it is overwritten; in the other order both fields
    // would be equal and the velocity would read zero.
    PreviousPosition = CurrentPosition;
    CurrentPosition = ActorTransform().position();
}

Vector3 ActorOrientation::GetVelocity() const {
    // An average over one step, not the body's own velocity: moving 0.1 units in a step of 0.02
    // seconds gives 5 units per second. Moving the transform directly counts as well.
    return (CurrentPosition - PreviousPosition) / engine::Time::fixedDeltaTime();
}

FacingDirection ActorOrientation::Facing() const { return GetFacing(ActorTransform()); }

Vector3 ActorOrientation::GetDirection(const TargetRequest& request) const {
    if (request.HasTarget()) return request.GetTargetVector();
    // A zero Offset means none is stored. A stored one is returned as it is, neither mirrored for
    // the facing nor normalized.
    if (Offset != Vector3::zero()) return Offset;
    return Directions()[Facing()];
}

FacingDirection ActorOrientation::GetFacing(const engine::Transform& transform) {
    // Strictly within 90 degrees of 270 is a yaw strictly between 180 and 360: a negative sine of
    // the yaw, which is the numerator of the Euler conversion's yaw, read without converting.
    // Within float rounding of 0 and 180 the Euler yaw lands on the edge, so those count as right.
    constexpr float kEdge = 1e-6f;
    const engine::Quaternion q = transform.rotation();
    // The squared length of the quaternion. The products below grow with it, so scaling the
    // thresholds by it gives the same facing when the rotation is not exactly of unit length.
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const float sinPitch = 2.0f * (q.w * q.x - q.y * q.z);
    // Looking straight up or down the yaw comes from the other axis pair, as in the conversion.
    const float sinYaw = std::fabs(sinPitch) < 0.99999f * norm ? 2.0f * (q.x * q.z + q.w * q.y)
                                                               : -2.0f * (q.x * q.z - q.w * q.y);
    // A yaw of 270 has y = 0.707 and w = -0.707, so the sine is 2 * w * y = -1 and the result is
    // left; a yaw of 90 gives +1 and right. The result is never None, Up or Down, which the
    // mirroring by Directions()[...].x relies on.
    return sinYaw < -kEdge * norm ? FacingDirection::Left : FacingDirection::Right;
}

FacingDirection ActorOrientation::GetFacing(const engine::Component& component) {
    return GetFacing(*component.transform());
}

Vector3 ActorOrientation::ToFacingSpace(const engine::Component& actor, const Vector3& v) {
    // The factor is 1 or -1, so applying this twice gives the vector back.
    return Vector3(v.x * Directions()[GetFacing(actor)].x, v.y, v.z);
}

Vector3 ActorOrientation::ScaleByActor(const engine::Component& actor, const Vector3& v) {
    return Vector3::Scale(v, actor.transform()->localScale());
}

Vector3 ActorOrientation::ToActorSpace(const engine::Component& actor, const Vector3& v) {
    // Both steps work per component, so their order does not matter. For an actor facing left with
    // scale (2, 2, 1), (1, 3, 0) becomes (-1, 3, 0) and then (-2, 6, 0).
    return ScaleByActor(actor, ToFacingSpace(actor, v));
}

// Takes no account of the facing; a caller that needs mirroring must pass a signed x. With scale
// (2, 2, 1), x = 3 gives (6, 2, 1).
Vector3 ActorOrientation::ScaleFirstAxis(const engine::Component& actor, float x) {
    const Vector3 scale = actor.transform()->localScale();
    return Vector3(x * scale.x, scale.y, scale.z);
}

Vector3 ActorOrientation::MirrorX(const Vector3& v, float sign) { return Vector3(v.x * Mathf::Sign(sign), v.y, v.z); }

// The member forms hand over the transform as the component, so they follow exactly the rules of
// the static forms.
Vector3 ActorOrientation::ToFacingSpace(const Vector3& v) const { return ToFacingSpace(ActorTransform(), v); }
Vector3 ActorOrientation::ScaleByActor(const Vector3& v) const { return ScaleByActor(ActorTransform(), v); }
Vector3 ActorOrientation::ToActorSpace(const Vector3& v) const { return ToActorSpace(ActorTransform(), v); }
Vector3 ActorOrientation::ScaleHorizontalByActor(float x) const { return ScaleFirstAxis(ActorTransform(), x); }

// The side comes from sign alone and not from the actor's facing, so it also serves for directions
// the actor is not looking in.
Vector3 ActorOrientation::MirrorAndScale(const Vector3& v, float sign) const {
    return ScaleByActor(ActorTransform(), MirrorX(v, sign));
}

Vector3 ActorOrientation::MirrorAndScale(float x, float y, float z, float sign) const {
    return MirrorAndScale(Vector3(x, y, z), sign);
}

FacingDirection ActorOrientation::HorizontalSide(const Vector3& v) {
    // Tested first because a purely vertical vector stands at 90 degrees to the right axis and
    // would otherwise come out as left.
    if (v.x == 0.0f) return FacingDirection::None;
    return Vector3::Angle(Vector3::right(), v) < 90.0f ? FacingDirection::Right : FacingDirection::Left;
}

FacingDirection ActorOrientation::VerticalSide(const Vector3& v) {
    if (v.y == 0.0f) return FacingDirection::None;
    // With 80 degrees instead of 90, a shallow rise is not enough for up: (10, 1, 0) is about 84
    // degrees from the vertical and counts as down.
    return Vector3::Angle(Vector3::up(), v) < 80.0f ? FacingDirection::Up : FacingDirection::Down;
}

RelativeSide ActorOrientation::GetRelativeSide(const engine::Transform& transform, const Vector3& point) {
    const Vector3 d = point - transform.position();
    // The angle has no sign, so it separates front, back and the sides between them, and the
    // height then decides between above and below. Facing left, an offset of (-1, 3, 0) is about
    // 72 degrees off and gives Above. Exactly 45 or 135 degrees belongs to the sides, and None is
    // never returned.
    const float angle = Vector3::Angle(Directions()[GetFacing(transform)], d);
    if (angle < 45.0f) return RelativeSide::Front;
    if (angle > 135.0f) return RelativeSide::Behind;
    return d.y > 0.0f ? RelativeSide::Above : RelativeSide::Below;
}

RelativeSide ActorOrientation::GetRelativeSide(const engine::Component& from, const engine::Transform& target) {
    return GetRelativeSide(*from.transform(), target.position());
}

RelativeSide ActorOrientation::GetRelativeSide(const engine::Component& from, const Vector3& point) {
    return GetRelativeSide(*from.transform(), point);
}

RelativeSide ActorOrientation::GetRelativeSide(const Vector3& point) const {
    return GetRelativeSide(ActorTransform(), point);
}

RelativeSide ActorOrientation::GetRelativeSide(const engine::Transform& target) const {
    return GetRelativeSide(ActorTransform(), target.position());
}

bool ActorOrientation::IsInRange(const engine::Transform& origin, const RangeShape& shape,
                                 const engine::Transform& target, float range, float sqrDistance) {
    // A plain circle needs neither the positions, when the distance is given, nor the angle.
    const bool full = IsFullShape(shape);
    // A caller that already has the squared distance passes it to save the work; NaN or infinity
    // asks for it to be measured.
    const bool measured = std::isfinite(sqrDistance);
    if (full && measured) return sqrDistance <= range * range;
    const Vector3 d = target.position() - origin.position();
    if (!measured) sqrDistance = d.sqrMagnitude();
    // Facing left mirrors the direction about the vertical axis.
    const float factor =
        full ? 1.0f : DirectionFactor(shape, GetFacing(origin) == FacingDirection::Right ? d.x : -d.x, d.y);
    // The factor scales the squared range: a range of 10 with a factor of 0.25 allows a squared
    // distance of 25, a reach of 5. The limit itself is in range. A measured distance includes z,
    // although the sector is chosen from x and y alone.
    return sqrDistance <= range * range * factor;
}

bool ActorOrientation::IsInRange(const RangeShape& shape, const engine::Transform& target, float range,
                                 float sqrDistance) const {
    return IsInRange(ActorTransform(), shape, target, range, sqrDistance);
}

// Only the sum counts. Factors of 2, 1, 1 and 1 add up to 5, so IsInRange treats the shape as a
// circle of the plain range and the 2 has no effect.
bool ActorOrientation::IsFullShape(const RangeShape& shape) {
    return shape.AheadFactor + shape.BehindFactor + shape.AboveFactor + shape.BelowFactor >= 4.0f;
}

float ActorOrientation::SectorFactor(const RangeShape& shape, float angle) {
    return FactorWithin(shape, angle, shape.HalfAngle * kDegToRad);
}

float ActorOrientation::QuarterFactor(const RangeShape& shape, float angle) {
    // Uses a fixed edge of an eighth of a turn and ignores the shape's HalfAngle.
    return FactorWithin(shape, angle, 0.7853982f);
}

float ActorOrientation::EllipseRadius(const RangeShape& shape, float angle) {
    const float half = kPi / 2.0f;
    // Starts from the lower back quadrant, and the branches replace the half-axes that differ. The
    // factors serve here as the half-axes themselves, not as multipliers of a squared range.
    float a = shape.BehindFactor;
    float b = shape.BelowFactor;
    if (angle >= 0.0f && angle < half) {
        a = shape.AheadFactor;
        b = shape.AboveFactor;
    } else if (angle >= half && angle < kPi) {
        b = shape.AboveFactor;
    } else if (angle > -half && angle < 0.0f) {
        a = shape.AheadFactor;
    }
    return EllipsePoint(a, b, angle).magnitude();
}

engine::Vector2 ActorOrientation::EllipsePoint(float a, float b, float angle) {
    // Finds where the ray at this angle meets the ellipse with half-axes a (along x) and b (along
    // y). For a = 2, b = 1 at 45 degrees the tangent is 1, so x and y are both 2 / sqrt(5), about
    // 0.894, and the radius is about 1.26.
    const float t = std::tan(angle);
    float x = a * b / std::sqrt(b * b + a * a * t * t);
    float y = a * b / std::sqrt(a * a + b * b / (t * t));
    // The roots lose the quadrant, so the signs are put back from the angle.
    if (angle > kPi / 2.0f || angle < -kPi / 2.0f) x = -x;
    if (angle < 0.0f) y = -y;
    return engine::Vector2(x, y);
}

bool ActorOrientation::IsCrossing(const engine::Transform& t, const engine::Rigidbody& body) {
    Vector3 v = body.velocity();
    // Taking off the object's own velocity leaves the motion as seen from it, so two bodies moving
    // alike never cross.
    if (const auto own = t.GetComponent<engine::Rigidbody>()) v = v - own->velocity();
    const Vector3 from = body.position();
    const RelativeSide before = GetRelativeSide(t, from);
    // So far out the starting offset hardly matters, and the side found is that of the direction
    // of motion. A body in front moving straight back ends behind and crosses; one moving by (-1,
    // -2) ends below and does not. How widely it passes plays no part, and without relative motion
    // both sides are equal and the answer is false.
    const RelativeSide after = GetRelativeSide(t, from + v * kCrossingReach);
    return OppositeSides()[before] == after;
}

Vector3 ActorOrientation::LimitBySpeed(const Vector3& v, float limit, const Vector3& velocity) {
    // A limit of 0 allows no push at all and would make FadeAlong divide by zero.
    if (limit == 0.0f) return Vector3::zero();
    // Each axis fades on its own: with a limit of 10 and a velocity of (10, 0), a push of (5, 5)
    // becomes (0, 5).
    return Vector3(FadeAlong(v.x, limit, velocity.x), FadeAlong(v.y, limit, velocity.y), 0.0f);
}

Vector3 ActorOrientation::LimitBySpeed(const Vector3& v, float limit) const {
    const auto body = ActorTransform().GetComponent<engine::Rigidbody>();
    return LimitBySpeed(v, limit, body ? body->velocity() : Vector3::zero());
}

void ActorOrientation::PlaceAt(const engine::Box& context, const engine::Ref<engine::GameObject>& object,
                               Vector3 euler) {
    using C = engine::RigidbodyConstraints;
    // Checked before anything is written, so that NaN angles never reach the transform; yaw 90 is
    // the facing right.
    if (PhysicsUtil::IsAnyNaN(euler)) {
        LOG_ERROR(context, "A rotation of {0} cannot be placed; facing right instead.", euler);
        euler = Vector3(0.0f, 90.0f, 0.0f);
    }
    const auto transform = object->transform();
    const auto body = object->GetComponent<engine::Rigidbody>();
    // An object without a body is treated as fully frozen, so it takes all three angles.
    const C frozen = body ? body->constraints() : C::FreezeRotation;
    if (Has(frozen, C::FreezeRotation)) {
        transform->set_eulerAngles(euler);
        return;
    }
    // Free axes keep their present angle. With X and Y frozen, a current (0, 0, 30) and a
    // requested (0, 90, 0) give (0, 90, 30); a body with no frozen rotation stays as it is.
    const Vector3 current = transform->eulerAngles();
    transform->set_eulerAngles(Vector3(Has(frozen, C::FreezeRotationX) ? euler.x : current.x,
                                       Has(frozen, C::FreezeRotationY) ? euler.y : current.y,
                                       Has(frozen, C::FreezeRotationZ) ? euler.z : current.z));
}

void ActorOrientation::Spawn(const engine::Box& context, const engine::Ref<engine::GameObject>& object) {
    if (ObjectTags::HasTag(object, kSpawnTag)) {
        // A sign of -1 gives yaw -90, the same as 270, which is left. PlaceAt still applies its
        // rule on frozen axes, so a body with a free Y axis is not turned.
        PlaceAt(context, object, Vector3(0.0f, 90.0f * static_cast<float>(RandomUtil::Sign()), 0.0f));
        return;
    }
    PlaceAt(context, object, Vector3::zero());
}

// Dereferences Actor without a check, so the member forms that use the actor need it to be set.
const engine::Transform& ActorOrientation::ActorTransform() const { return *Actor->transform(); }

} // namespace skarvel

ENGINE_REGISTRATION {
    using skarvel::ActorOrientation;
    engine::Registration::Class<ActorOrientation>("skarvel.ActorOrientation")
        .Base<skarvel::ActorModule>()
        .Field("Offset", &ActorOrientation::Offset)
        .Field("CurrentPosition", &ActorOrientation::CurrentPosition)
        .Field("PreviousPosition", &ActorOrientation::PreviousPosition)
        .Constructor<>();
}
