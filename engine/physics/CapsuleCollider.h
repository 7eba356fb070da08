#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: a cylinder with half-sphere caps along one local axis.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;

    /// Centre of the capsule in local space.
    Vector3 center() const;
    void set_center(const Vector3& value);
    /// Radius of the caps and the cylinder.
    float radius() const;
    void set_radius(float value);
    /// Total height, caps included.
    float height() const;
    void set_height(float value);
    /// The axis: 0 x, 1 y (default), 2 z.
    int32_t direction() const;
    void set_direction(int32_t value);

    ColliderShape Shape() const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

} // namespace engine
