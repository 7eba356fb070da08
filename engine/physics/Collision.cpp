/*
 * Carries one contact report: the other collider, the relative velocity, the impulse and the
 * contact points. The body, object and transform are looked up from the collider on each call, and
 * come back null when the report has no collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/lang/Exceptions.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collision::Collision(const Ref<Collider>& other, const Vector3& relativeVelocity, const Vector3& impulse,
                     std::vector<ContactPoint> contacts)
    : collider_(other), relativeVelocity_(relativeVelocity), impulse_(impulse), contacts_(std::move(contacts)) {}

void Collision::Refill(const Ref<Collider>& other, const Vector3& relativeVelocity, const Vector3& impulse) {
    collider_ = other;
    relativeVelocity_ = relativeVelocity;
    impulse_ = impulse;
    contacts_.clear();
}

Ref<Rigidbody> Collision::rigidbody() const { return collider_ ? collider_->attachedRigidbody() : Ref<Rigidbody>(); }

Ref<GameObject> Collision::gameObject() const { return collider_ ? collider_->gameObject() : Ref<GameObject>(); }

Ref<Transform> Collision::transform() const {
    if (!collider_) return {};
    // For a collider on a child of a body this gives the body's transform, while gameObject()
    // still gives the child.
    if (auto body = collider_->attachedRigidbody()) return body->transform();
    return collider_->transform();
}

const ContactPoint& Collision::GetContact(int32_t index) const {
    // Checked while still signed, as the cast would turn -1 into a huge index. With 3 contacts, 0
    // to 2 pass.
    if (index < 0 || index >= contactCount()) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    return contacts_[static_cast<size_t>(index)];
}

} // namespace engine
