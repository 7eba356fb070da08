#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider; its radius scales with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;

    /// Centre of the sphere in local space.
    Vector3 center() const;
    void set_center(const Vector3& value);
    /// Radius in local space.
    float radius() const;
    void set_radius(float value);

    ColliderShape Shape() const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace engine
