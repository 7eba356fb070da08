#pragma once
// Base of the colliders: the shape a game object takes part in contacts and queries
// with. A collider belongs to the nearest enabled Rigidbody on its object or above
// it; without one it is a static collider. A disabled collider, or one on an
// inactive object, is out of the physics world.

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody;
namespace bullet {
struct ColliderHandle;
class World;
} // namespace bullet

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTrigger...) and takes no part in the contact response.
    bool isTrigger() const;
    void set_isTrigger(bool value);
    /// The body this collider is part of, or null for a static collider.
    Ref<Rigidbody> attachedRigidbody() const;
    /// The world-space box around the collider.
    Bounds bounds() const;
    /// The material shared with other colliders (null: the default material).
    Ref<PhysicMaterial> sharedMaterial() const;
    void set_sharedMaterial(const Ref<PhysicMaterial>& value);
    /// This collider's own material: a copy of the shared one, made on first use.
    Ref<PhysicMaterial> material();
    void set_material(const Ref<PhysicMaterial>& value);

    /// The point of the collider nearest to position (position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    /// The point of the bounds nearest to position.
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    /// Casts a ray against this collider only.
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    /// The geometry in local space; the physics layer builds the collider from it.
    virtual ColliderShape Shape() const = 0;

    void CopyFieldsFrom(const Component& source, const RemapTable& remap) override;

    /// The physics layer's state of this collider (null while out of the world).
    bullet::ColliderHandle* Handle() const noexcept { return handle_.get(); }

protected:
    Collider();
    /// Subclasses call this after a change of their geometry.
    void ShapeChanged();

    void OnEngineEnable() override;
    void OnEngineDisable() override;
    void OnEngineDestroy() override;
    void OnEngineParentChanged() override;
    void OnEngineLayerChanged() override;

private:
    friend class bullet::World;
    bool isTrigger_ = false;
    Ref<PhysicMaterial> material_;
    bool ownMaterial_ = false;
    std::unique_ptr<bullet::ColliderHandle> handle_;
};

} // namespace engine
