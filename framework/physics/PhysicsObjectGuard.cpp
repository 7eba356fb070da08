// The physics object's per-step routines: NaN guard, plane and facing locks, extra
// gravity and speed drag. Allocation-free unless a NaN is logged.

#include <cmath>

#include "core/log/Log.h"
#include "core/physics/PhysicsUtil.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "framework/physics/PhysicsObject.h"

namespace skarvel {

using engine::Quaternion;
using engine::Vector3;

namespace {
bool IsAnyNaN(const Quaternion& q) { return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w); }
} // namespace

// Position, rotation and scale are tested on their own, so a NaN in one leaves the others as they
// are. Each bad part is logged first, while the value is still there to print, and then gets its
// last remembered one.
bool PhysicsObject::RestoreNaN(engine::Transform& transform) {
    bool any = false;
    if (const Vector3 position = transform.localPosition(); PhysicsUtil::IsAnyNaN(position)) {
        LOG_ERROR(engine::Ref<PhysicsObject>(this), "{0} has a local position that is not a number: {1}", name(), position);
        transform.set_localPosition(validPosition_);
        any = true;
    }
    if (const Quaternion rotation = transform.localRotation(); IsAnyNaN(rotation)) {
        LOG_ERROR(engine::Ref<PhysicsObject>(this), "{0} has a local rotation that is not a number: {1}", name(), rotation);
        transform.set_localRotation(validRotation_);
        any = true;
    }
    if (const Vector3 scale = transform.localScale(); PhysicsUtil::IsAnyNaN(scale)) {
        LOG_ERROR(engine::Ref<PhysicsObject>(this), "{0} has a local scale that is not a number: {1}", name(), scale);
        transform.set_localScale(validScale_);
        any = true;
    }
    return any;
}

// Reads the local values back from the transform, which is needed after a lock has written a world
// position or world angles.
void PhysicsObject::RememberPose(const engine::Transform& transform) {
    validPosition_ = transform.localPosition();
    validRotation_ = transform.localRotation();
    validScale_ = transform.localScale();
}

// A turn of z after a yaw of 0 is (0, 0, sin z/2, cos z/2); after a yaw of 180 it is (sin z/2, cos
// z/2, 0, 0). For z = 60 and Facing 180 that gives (0.5, 0.866, 0, 0), so z and w must be zero.
// The comparison is exact because a false result only sends the caller on to the tolerance test.
bool PhysicsObject::IsUpright(const Quaternion& rotation) const {
    // Turned about z only, after a yaw of 0 or 180: the Euler test could not fail.
    return Facing == 0 ? rotation.x == 0.0f && rotation.y == 0.0f : rotation.z == 0.0f && rotation.w == 0.0f;
}

// Through plain pointers: each handle dereference would take and drop a hold on the object.
// The local pose is read once; it is the step's valid pose unless a kinematic lock moved it.
void PhysicsObject::GuardTransform() {
    engine::Rigidbody* const body = body_.Get();
    if (!body || body->IsSleeping()) return;
    engine::Transform& transform = *transform_.Get();
    Vector3 localPosition = transform.localPosition();
    Quaternion localRotation = transform.localRotation();
    Vector3 localScale = transform.localScale();
    // After a repair all three locals take the remembered pose, so the end of the step stores that
    // same pose again unless a kinematic lock moved the object.
    if (PhysicsUtil::IsAnyNaN(localPosition) || IsAnyNaN(localRotation) || PhysicsUtil::IsAnyNaN(localScale)) {
        RestoreNaN(transform);
        localPosition = validPosition_;
        localRotation = validRotation_;
        localScale = validScale_;
    }
    const Vector3 velocity = body->velocity();
    if (!Impacts.empty()) Velocity = velocity;
    const float delta = engine::Time::deltaTime();
    bool moved = false;
    if (LockPlane) {
        const Vector3 position = transform.position();
        // The tolerance is per second: with a step of 0.02 s, 0.3 allows a drift of 0.006 units
        // before the body is pulled back.
        if (std::abs(position.z - PlaneZ) > PlaneTolerance * delta) {
            const Vector3 onPlane(position.x, position.y, PlaneZ);
            if (body->isKinematic()) {
                transform.set_position(onPlane);
                moved = true;
            } else {
                // The body is asked to move and the transform is not written here, so moved stays
                // false and the pose read at the start is remembered.
                body->MovePosition(onPlane);
            }
        }
    }
    if (KeepFacing && !IsUpright(transform.rotation())) {
        const float tolerance = FacingTolerance * delta;
        const Vector3 euler = transform.eulerAngles();
        if (std::abs(euler.x) > tolerance || std::abs(euler.y - static_cast<float>(Facing)) > tolerance) {
            // Only x and y are forced; the body's own turn about z is kept.
            const Vector3 upright(0.0f, static_cast<float>(Facing), euler.z);
            if (body->isKinematic()) {
                transform.set_eulerAngles(upright);
                moved = true;
            } else {
                body->MoveRotation(Quaternion::Euler(upright.x, upright.y, upright.z));
            }
        }
    }
    if (ExtraGravity != 0.0f) {
        const Vector3 position = transform.position();
        // 0.0001 is a squared distance, so the force needs more than 0.01 units of travel since
        // the previous check. The stored position advances even below that, so slow creep does not
        // add up to a trigger.
        if ((position - lastWorldPosition_).sqrMagnitude() > 0.0001f)
            body->AddForce(Vector3(0.0f, -ExtraGravity, 0.0f), engine::ForceMode::Acceleration);
        lastWorldPosition_ = position;
    }
    if (DragSpeed < std::numeric_limits<float>::infinity()) {
        const float speed = velocity.magnitude();
        // Extra drag ramps from 0 at DragSpeed - 1 to 10 at DragSpeed + 2. With DragSpeed 5, a
        // speed of 4 adds 0, 5.5 adds 5 and 7 or more adds 10. The default of infinity skips the
        // block.
        const float drag = BaseDrag + 10.0f * engine::Mathf::Clamp01((speed - DragSpeed + 1.0f) / 3.0f);
        if (drag != body->drag()) body->set_drag(drag);
    }
    if (moved) {
        RememberPose(transform);
    } else {
        validPosition_ = localPosition;
        validRotation_ = localRotation;
        validScale_ = localScale;
    }
}

// Objects with a body are left to GuardTransform. Here nothing simulates the pose, so it is set
// outright with no tolerance.
void PhysicsObject::ApplyConstraints() {
    if (body_) return;
    engine::Transform& transform = *transform_;
    if (LockPlane) {
        const Vector3 position = transform.position();
        transform.set_position(Vector3(position.x, position.y, PlaneZ));
    }
    if (KeepFacing) transform.set_eulerAngles(Vector3(0.0f, static_cast<float>(Facing), transform.eulerAngles().z));
}

} // namespace skarvel
