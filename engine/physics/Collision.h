#pragma once
// A contact report, as seen by the object that receives OnCollisionEnter, Stay or Exit.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

namespace bullet {
class ContactTracker;
}

class Collision {
public:
    Collision() = default;
    Collision(const Ref<Collider>& other, const Vector3& relativeVelocity, const Vector3& impulse,
              std::vector<ContactPoint> contacts);

    /// The collider that was hit.
    Ref<Collider> collider() const { return collider_; }
    /// The other collider's body, or null.
    Ref<Rigidbody> rigidbody() const;
    /// The other collider's game object.
    Ref<GameObject> gameObject() const;
    /// The other body's transform, else the other collider's.
    Ref<Transform> transform() const;
    /// Velocity of the other side relative to the receiver just before the contact was resolved.
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    /// The total impulse that resolved the contact in the last step, pushing the receiver.
    Vector3 impulse() const { return impulse_; }
    /// The contact points.
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    /// Number of contact points.
    int32_t contactCount() const { return static_cast<int32_t>(contacts_.size()); }
    /// The contact point at index; IndexOutOfRangeError outside the list.
    const ContactPoint& GetContact(int32_t index) const;

private:
    // The tracker keeps one report and refills it for each message, so a step's reports reuse
    // one contact list; a receiver that keeps a report beyond its call keeps a copy.
    friend class bullet::ContactTracker;
    /// Empties the report for the next message, keeping the contact list's storage.
    void Refill(const Ref<Collider>& other, const Vector3& relativeVelocity, const Vector3& impulse);

    Ref<Collider> collider_;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
    std::vector<ContactPoint> contacts_;
};

} // namespace engine
