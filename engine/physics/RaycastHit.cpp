/*
 * Fills in what a query hit and leads from its collider to the body and transform behind it, with
 * null references for a miss.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

Ref<Rigidbody> RaycastHit::rigidbody() const { return collider_ ? collider_->attachedRigidbody() : Ref<Rigidbody>(); }

Ref<Transform> RaycastHit::transform() const {
    if (!collider_) return {};
    // A collider on a child without its own body thus reports the body's object, not the child's.
    if (auto body = collider_->attachedRigidbody()) return body->transform();
    return collider_->transform();
}

RaycastHit RaycastHit::Make(const Ref<Collider>& collider, const Vector3& point, const Vector3& normal, float distance,
                            int32_t triangleIndex) {
    RaycastHit hit;
    hit.collider_ = collider;
    hit.point_ = point;
    hit.normal_ = normal;
    hit.distance_ = distance;
    hit.triangleIndex_ = triangleIndex;
    return hit;
}

} // namespace engine
