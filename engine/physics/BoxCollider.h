#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box collider.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    /// Centre of the box in local space.
    Vector3 center() const;
    void set_center(const Vector3& value);
    /// Full size of the box in local space.
    Vector3 size() const;
    void set_size(const Vector3& value);

    ColliderShape Shape() const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

} // namespace engine
