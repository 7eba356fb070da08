/*
 * Stores a mesh and a convex flag and turns them into a shape description; each setter writes its
 * field before calling ShapeChanged, so a Shape() call made from there sees the new value.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

std::shared_ptr<const CollisionMesh> MeshCollider::sharedMesh() const {
    ThrowIfDead();
    return mesh_;
}

void MeshCollider::set_sharedMesh(std::shared_ptr<const CollisionMesh> value) {
    ThrowIfDead();
    mesh_ = std::move(value);
    ShapeChanged();
}

bool MeshCollider::convex() const {
    ThrowIfDead();
    return convex_;
}

void MeshCollider::set_convex(bool value) {
    ThrowIfDead();
    convex_ = value;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = convex_ ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    shape.mesh = mesh_;
    return shape;
}

void MeshCollider::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Collider::CopyFieldsFrom(source, remap);
    // The cast is unchecked, so source must be a MeshCollider; the mesh is then shared, not
    // cloned.
    const auto& from = static_cast<const MeshCollider&>(source);
    mesh_ = from.mesh_;
    convex_ = from.convex_;
}

} // namespace engine
