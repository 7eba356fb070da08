/*
 * Connects a collider component to the physics world. Enable, disable, destroy, parent, layer,
 * shape and material changes are passed on to the world, which keeps its own state for the
 * collider in handle_. Queries such as bounds, ClosestPoint and Raycast first let the world
 * prepare itself, then work on that state, and each has a fallback for when there is none. The
 * material is either shared or the collider's own, as ownMaterial_ records.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BodyHandle.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/ShapeQueries.h"
#include "engine/physics/bullet/World.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

bool Collider::isTrigger() const {
    ThrowIfDead();
    return isTrigger_;
}

void Collider::set_isTrigger(bool value) {
    ThrowIfDead();
    // Setting the same value again is not reported, which spares the world a needless shape
    // change.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    ThrowIfDead();
    if (handle_ && handle_->body) return Ref<Rigidbody>(handle_->body->rigidbody);
    return {};
}

Bounds Collider::bounds() const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    // Out of the world there is no shape to measure, so the result is a box of zero size at the
    // object's position.
    if (!handle_ || !handle_->shape) return Bounds(transform()->position(), Vector3::zero());
    // A sphere's box is the same whatever its rotation: only its centre is placed.
    if (handle_->geometry.kind == ColliderShape::Kind::Sphere) {
        // The kind check makes this cast valid. Bounds takes a full size, hence twice the radius:
        // 0.5 gives a box 1 wide.
        const btScalar radius = static_cast<const btSphereShape&>(*handle_->shape).getRadius();
        return Bounds(bullet::FromBt(bullet::World::ShapeOrigin(*handle_)), Vector3::one() * (2 * radius));
    }
    btVector3 min, max;
    handle_->shape->getAabb(bullet::World::ShapePose(*handle_), min, max);
    Bounds result;
    result.SetMinMax(bullet::FromBt(min), bullet::FromBt(max));
    return result;
}

Ref<PhysicMaterial> Collider::sharedMaterial() const {
    ThrowIfDead();
    return material_;
}

void Collider::set_sharedMaterial(const Ref<PhysicMaterial>& value) {
    ThrowIfDead();
    material_ = value;
    // Marks the material as shared, so a later call to material() makes a copy rather than handing
    // out this object.
    ownMaterial_ = false;
    if (auto* world = bullet::World::Find()) world->MaterialChanged(*this);
}

Ref<PhysicMaterial> Collider::material() {
    ThrowIfDead();
    // A copy is made when the material is still shared or there is none at all. Afterwards
    // ownMaterial_ is true, so the next call returns the same object. Calling this therefore
    // detaches the collider from later edits to the shared material.
    if (!ownMaterial_ || !material_) {
        auto copy = material_ ? PhysicMaterial::Create(material_) : PhysicMaterial::Create("Default");
        copy->set_name(copy->name() + " (Instance)");
        material_ = copy;
        ownMaterial_ = true;
        if (auto* world = bullet::World::Find()) world->MaterialChanged(*this);
    }
    return material_;
}

void Collider::set_material(const Ref<PhysicMaterial>& value) {
    ThrowIfDead();
    material_ = value;
    // The given material counts as the collider's own, so material() returns it without copying.
    // Null is accepted too: material() then creates a default one.
    ownMaterial_ = true;
    if (auto* world = bullet::World::Find()) world->MaterialChanged(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    if (!handle_) return position;
    return bullet::FromBt(
        bullet::ClosestPointOnShape(*handle_, bullet::World::ShapePose(*handle_), bullet::ToBt(position)));
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const { return bounds().ClosestPoint(position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    ThrowIfDead();
    bullet::World::PrepareCurrent();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!handle_ || !(maxDistance > 0.0f)) return false;
    bullet::ShapeHit hit;
    const btVector3 origin = bullet::ToBt(ray.origin());
    const btVector3 direction = bullet::ToBt(ray.direction());
    // An infinite reach is replaced by 1e6, which keeps the ray's arithmetic finite.
    const btScalar reach = std::isfinite(maxDistance) ? maxDistance : btScalar(1e6);
    if (!bullet::RaycastShape(*handle_, bullet::World::ShapePose(*handle_), origin, direction, reach, hit))
        return false;
    // hitInfo is written on a hit only; after a miss the caller's value is unchanged. The
    // const_cast is needed because the hit refers to a mutable collider.
    hitInfo = RaycastHit::Make(Ref<Collider>(const_cast<Collider*>(this)), ray.GetPoint(hit.distance),
                               bullet::FromBt(hit.normal), hit.distance, hit.triangleIndex);
    return true;
}

void Collider::ShapeChanged() {
    if (auto* world = bullet::World::Find()) world->ColliderChanged(*this);
}

// Enabling demands a world through Require, whereas the other notifications use Find and do
// nothing when there is no world.
void Collider::OnEngineEnable() { bullet::World::Require().AddCollider(*this); }

void Collider::OnEngineDisable() {
    if (auto* world = bullet::World::Find()) world->RemoveCollider(*this);
}

void Collider::OnEngineDestroy() {
    if (auto* world = bullet::World::Find()) world->RemoveCollider(*this);
}

void Collider::OnEngineParentChanged() {
    if (auto* world = bullet::World::Find()) world->ColliderParentChanged(*this);
}

void Collider::OnEngineLayerChanged() {
    if (auto* world = bullet::World::Find()) world->ColliderLayerChanged(*this);
}

void Collider::CopyFieldsFrom(const Component& source, const RemapTable& remap) {
    Behaviour::CopyFieldsFrom(source, remap);
    const auto& from = static_cast<const Collider&>(source);
    isTrigger_ = from.isTrigger_;
    material_ = from.material_;
    // The copy refers to the same material as the source, even if the source owned it, so it
    // starts as shared and material() will give this collider its own.
    ownMaterial_ = false;
}

} // namespace engine
