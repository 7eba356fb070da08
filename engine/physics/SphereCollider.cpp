/*
 * Keeps a sphere's centre and radius in local space and hands them on as a ColliderShape. Each
 * setter stores its value and then reports a shape change.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/reflection/Registration.h"

namespace engine {

Vector3 SphereCollider::center() const {
    ThrowIfDead();
    return center_;
}

void SphereCollider::set_center(const Vector3& value) {
    ThrowIfDead();
    center_ = value;
    // Reported after the write, so a reader of Shape() that reacts to the change gets the new
    // centre.
    ShapeChanged();
}

float SphereCollider::radius() const {
    ThrowIfDead();
    return radius_;
}

void SphereCollider::set_radius(float value) {
    ThrowIfDead();
    radius_ = value;
    ShapeChanged();
}

// Fills in the sphere's own fields without applying the transform's scale: an untouched collider
// gives radius 0.5.
ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    shape.radius = radius_;
    return shape;
}

void SphereCollider::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Collider::CopyFieldsFrom(source, remap);
    // The cast is unchecked, so source must be a SphereCollider.
    const auto& from = static_cast<const SphereCollider&>(source);
    center_ = from.center_;
    radius_ = from.radius_;
}

} // namespace engine

ENGINE_REGISTRATION {
    engine::Registration::Class<engine::SphereCollider>("engine.SphereCollider")
        .Base<engine::Collider>()
        .StoredProperty("isTrigger", &engine::Collider::isTrigger, &engine::Collider::set_isTrigger)
        .StoredProperty("sharedMaterial", &engine::Collider::sharedMaterial, &engine::Collider::set_sharedMaterial)
        .StoredProperty("center", &engine::SphereCollider::center, &engine::SphereCollider::set_center)
        .StoredProperty("radius", &engine::SphereCollider::radius, &engine::SphereCollider::set_radius);
}
