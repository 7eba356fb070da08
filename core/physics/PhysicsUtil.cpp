/*
 * Stateless helpers on bodies and contacts. GetColliders decides which colliders count as a body's
 * own, and IgnoreBodyCollisions builds on it; the contact helpers reduce a report to one value and
 * accept null, while the body and collider helpers need a live argument.
 */
#include "core/physics/PhysicsUtil.h"

#include <cmath>

#include "core/enums/EnumUtil.h"
#include "core/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/lang/Type.h"

namespace skarvel {

using engine::Ref;
using engine::RigidbodyConstraints;
using engine::Vector3;

Ref<engine::GameObject> PhysicsUtil::GetBodyObject(const Ref<engine::Collider>& collider) {
    const engine::Collider& target = *collider;
    // Sensing asks this for every collider it finds: the live body's object is taken as it stands,
    // without a hold on the body for each step on the way.
    const Ref<engine::Rigidbody> body = target.attachedRigidbody();
    if (const engine::Rigidbody* held = body.Get(); held && held->IsAlive())
        return Ref<engine::GameObject>(held->OwnerUnchecked());
    return target.gameObject();
}

std::vector<Ref<engine::Collider>> PhysicsUtil::GetColliders(const Ref<engine::Rigidbody>& body) {
    std::vector<Ref<engine::Collider>> colliders;
    // The search also reaches child objects with bodies of their own; the comparison leaves out
    // colliders attached to those.
    for (const auto& collider : body->GetComponentsInChildren<engine::Collider>())
        if (collider->attachedRigidbody() == body) colliders.push_back(collider);
    return colliders;
}

void PhysicsUtil::SetFrozenRotation(const Ref<engine::Rigidbody>& body, Vector3 angles) {
    if (IsAnyNaN(angles)) {
        LOG_ERROR(engine::Type::Of<PhysicsUtil>(), "Frozen rotation angles are not a number: {0}", angles);
        // The bad angles are replaced, not refused: the frozen axes still get written, from (0,
        // 90, 0).
        angles = Vector3(0.0f, 90.0f, 0.0f);
    }
    auto transform = body->transform();
    const Vector3 current = transform->eulerAngles();
    const RigidbodyConstraints constraints = body->constraints();
    if (EnumUtil::HasFlags(constraints, RigidbodyConstraints::FreezeRotation)) {
        transform->set_eulerAngles(angles);
        return;
    }
    // With only Y frozen, angles (10, 20, 30) and a current rotation of (1, 2, 3) give (1, 20, 3).
    // With no axis frozen the current angles are written back.
    const Vector3 result(EnumUtil::HasFlags(constraints, RigidbodyConstraints::FreezeRotationX) ? angles.x : current.x,
                         EnumUtil::HasFlags(constraints, RigidbodyConstraints::FreezeRotationY) ? angles.y : current.y,
                         EnumUtil::HasFlags(constraints, RigidbodyConstraints::FreezeRotationZ) ? angles.z : current.z);
    transform->set_eulerAngles(result);
}

bool PhysicsUtil::IsAnyNaN(const Vector3& vector) {
    return std::isnan(vector.x) || std::isnan(vector.y) || std::isnan(vector.z);
}

void PhysicsUtil::IgnoreBodyCollisions(const Ref<engine::Rigidbody>& a, const Ref<engine::Rigidbody>& b, bool ignore) {
    // Fetched once, outside the loop. Bodies with 3 and 4 colliders make 12 calls, and colliders
    // added afterwards are not covered until the next call.
    const auto collidersB = GetColliders(b);
    for (const auto& colliderA : GetColliders(a))
        for (const auto& colliderB : collidersB) engine::Physics::IgnoreCollision(colliderA, colliderB, ignore);
}

Vector3 PhysicsUtil::AverageContactPoint(const engine::Collision* collision) {
    // Returns early to avoid dividing by zero; callers cannot tell this result from a true mean at
    // the origin.
    if (!collision || collision->contactCount() == 0) return Vector3::zero();
    Vector3 sum;
    for (const auto& contact : collision->contacts()) sum += contact.point();
    return sum / static_cast<float>(collision->contactCount());
}

Vector3 PhysicsUtil::AverageContactNormal(const engine::Collision* collision) {
    if (!collision || collision->contactCount() == 0) return Vector3::up();
    Vector3 sum;
    for (const auto& contact : collision->contacts()) sum += contact.normal();
    // The mean of unit normals is usually shorter than one: (1, 0, 0) and (0, 1, 0) average to
    // (0.5, 0.5, 0), which is scaled to about (0.71, 0.71, 0).
    return (sum / static_cast<float>(collision->contactCount())).normalized();
}

} // namespace skarvel
