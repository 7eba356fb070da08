#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;

/// One point of a contact, as seen by the collider that receives the message.
class ContactPoint {
public:
    ContactPoint() = default;
    ContactPoint(const Vector3& point, const Vector3& normal, const Ref<Collider>& thisCollider,
                 const Ref<Collider>& otherCollider, float separation)
        : point_(point), normal_(normal), thisCollider_(thisCollider), otherCollider_(otherCollider),
          separation_(separation) {}

    /// The contact point in world space.
    Vector3 point() const { return point_; }
    /// The contact normal, pointing from the other collider towards this one.
    Vector3 normal() const { return normal_; }
    /// The receiver's collider.
    Ref<Collider> thisCollider() const { return thisCollider_; }
    /// The other collider.
    Ref<Collider> otherCollider() const { return otherCollider_; }
    /// Distance between the surfaces at this point (negative when they overlap).
    float separation() const { return separation_; }

private:
    Vector3 point_;
    Vector3 normal_;
    Ref<Collider> thisCollider_;
    Ref<Collider> otherCollider_;
    float separation_ = 0.0f;
};

} // namespace engine
