#pragma once
// What a ray or sweep query hit.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class RaycastHit {
public:
    /// The collider hit (null when nothing was hit).
    Ref<Collider> collider() const { return collider_; }
    /// The hit collider's attached body, or null.
    Ref<Rigidbody> rigidbody() const;
    /// The body's transform, else the collider's.
    Ref<Transform> transform() const;
    /// The hit point in world space.
    Vector3 point() const { return point_; }
    void set_point(const Vector3& value) { point_ = value; }
    /// The surface normal at the hit point.
    Vector3 normal() const { return normal_; }
    void set_normal(const Vector3& value) { normal_ = value; }
    /// Distance from the query's origin to the hit.
    float distance() const { return distance_; }
    void set_distance(float value) { distance_ = value; }
    /// The triangle hit on a mesh collider, else -1.
    int32_t triangleIndex() const { return triangleIndex_; }

    /// Fills a hit; the physics layer's constructor.
    static RaycastHit Make(const Ref<Collider>& collider, const Vector3& point, const Vector3& normal, float distance,
                           int32_t triangleIndex = -1);

private:
    Ref<Collider> collider_;
    Vector3 point_;
    Vector3 normal_;
    float distance_ = 0.0f;
    int32_t triangleIndex_ = -1;
};

} // namespace engine
