/*
 * Holds the centre and full size of a box and hands them to the physics world as a ColliderShape.
 * The public accessors check that the component is alive, and the setters then report the change
 * through ShapeChanged. The registration exposes both values, and the two inherited collider
 * settings, as stored properties.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflection/Registration.h"

namespace engine {

Vector3 BoxCollider::center() const {
    ThrowIfDead();
    return center_;
}

void BoxCollider::set_center(const Vector3& value) {
    ThrowIfDead();
    // The field is written before ShapeChanged, so a rebuild that calls Shape() reads the new
    // centre.
    center_ = value;
    ShapeChanged();
}

Vector3 BoxCollider::size() const {
    ThrowIfDead();
    return size_;
}

void BoxCollider::set_size(const Vector3& value) {
    ThrowIfDead();
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    shape.size = size_;
    return shape;
}

void BoxCollider::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Collider::CopyFieldsFrom(source, remap);
    // The cast is unchecked: source must be a BoxCollider.
    const auto& from = static_cast<const BoxCollider&>(source);
    center_ = from.center_;
    size_ = from.size_;
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::BoxCollider>("engine.BoxCollider")
        .Base<engine::Collider>()
        .StoredProperty("isTrigger", &engine::Collider::isTrigger, &engine::Collider::set_isTrigger)
        .StoredProperty("sharedMaterial", &engine::Collider::sharedMaterial, &engine::Collider::set_sharedMaterial)
        .StoredProperty("center", &engine::BoxCollider::center, &engine::BoxCollider::set_center)
        .StoredProperty("size", &engine::BoxCollider::size, &engine::BoxCollider::set_size);
}
