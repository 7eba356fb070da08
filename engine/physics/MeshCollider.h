#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

/// A collider from a mesh: its convex hull when convex, else the triangles themselves
/// (only for static colliders and kinematic bodies; a dynamic body needs a convex mesh).
class MeshCollider : public Collider {
public:
    MeshCollider() = default;

    /// The geometry.
    std::shared_ptr<const CollisionMesh> sharedMesh() const;
    void set_sharedMesh(std::shared_ptr<const CollisionMesh> value);
    /// Whether the collider is the mesh's convex hull.
    bool convex() const;
    void set_convex(bool value);

    ColliderShape Shape() const override;
    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

} // namespace engine
