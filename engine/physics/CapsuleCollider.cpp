/*
 * Holds a capsule's centre, radius, height and axis and hands them to the physics world as a
 * ColliderShape. Setters store the value first and then call ShapeChanged, so a rebuild through
 * Shape() sees it.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

Vector3 CapsuleCollider::center() const {
    ThrowIfDead();
    return center_;
}

void CapsuleCollider::set_center(const Vector3& value) {
    ThrowIfDead();
    center_ = value;
    ShapeChanged();
}

float CapsuleCollider::radius() const {
    ThrowIfDead();
    return radius_;
}

void CapsuleCollider::set_radius(float value) {
    ThrowIfDead();
    radius_ = value;
    ShapeChanged();
}

float CapsuleCollider::height() const {
    ThrowIfDead();
    return height_;
}

void CapsuleCollider::set_height(float value) {
    ThrowIfDead();
    // Stored as given, with no check against the radius. Height includes the caps, so the defaults
    // of height 2 and radius 0.5 leave a cylinder of length 1.
    height_ = value;
    ShapeChanged();
}

int32_t CapsuleCollider::direction() const {
    ThrowIfDead();
    return direction_;
}

void CapsuleCollider::set_direction(int32_t value) {
    ThrowIfDead();
    direction_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center_;
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
    return shape;
}

void CapsuleCollider::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Collider::CopyFieldsFrom(source, remap);
    // Unchecked cast, so source must be a CapsuleCollider; the fields are then written without a
    // ShapeChanged call.
    const auto& from = static_cast<const CapsuleCollider&>(source);
    center_ = from.center_;
    radius_ = from.radius_;
    height_ = from.height_;
    direction_ = from.direction_;
}

} // namespace engine
