#pragma once
// Describes a touched object: its root (the body's object, else the collider's own),
// the object, the collider, the body and the root's hinge joint. Base of the contact
// payloads; the relay fills one record per callback and clears it afterwards.

#include "engine/lang/EventArgs.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace skarvel {

class ContactInfo : public engine::EventArgs {
public:
    ContactInfo() = default;

    const engine::Ref<engine::GameObject>& Root() const { return root_; }
    void set_Root(const engine::Ref<engine::GameObject>& value) { root_ = value; }
    const engine::Ref<engine::GameObject>& GameObject() const { return gameObject_; }
    void set_GameObject(const engine::Ref<engine::GameObject>& value) { gameObject_ = value; }
    const engine::Ref<engine::Collider>& Collider() const { return collider_; }
    void set_Collider(const engine::Ref<engine::Collider>& value) { collider_ = value; }
    const engine::Ref<engine::Rigidbody>& Rigidbody() const { return rigidbody_; }
    void set_Rigidbody(const engine::Ref<engine::Rigidbody>& value) { rigidbody_ = value; }
    const engine::Ref<engine::HingeJoint>& HingeJoint() const { return hingeJoint_; }
    void set_HingeJoint(const engine::Ref<engine::HingeJoint>& value) { hingeJoint_ = value; }

    /// Fills the record from a collider; without a body the root is the collider's object and
    /// there is no hinge joint.
    virtual void SetFromCollider(const engine::Ref<engine::Collider>& collider);
    /// The same from the collision's collider, object and body.
    virtual void SetFromCollision(const engine::Collision& collision);
    /// Drops the five references.
    virtual void Clear();

private:
    void Fill(const engine::Ref<engine::Collider>& collider, const engine::Ref<engine::GameObject>& object,
              const engine::Ref<engine::Rigidbody>& body);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> gameObject_;
    engine::Ref<engine::Collider> collider_;
    engine::Ref<engine::Rigidbody> rigidbody_;
    engine::Ref<engine::HingeJoint> hingeJoint_;
};

/// The payload of the relay's trigger events.
class RelayContactInfo : public ContactInfo {
public:
    RelayContactInfo() = default;
};

/// A contact description that also holds the collision it came from, for the length of the callback.
class CollisionContactInfo : public ContactInfo {
public:
    CollisionContactInfo() = default;

    /// The collision being reported, or null outside the callback.
    const engine::Collision* Collision() const { return collision_; }
    void set_Collision(const engine::Collision* value) { collision_ = value; }

    /// Keeps the collision, then fills the base fields.
    void SetFromCollision(const engine::Collision& collision) override;
    /// Clears the base fields and the collision.
    void Clear() override;

private:
    const engine::Collision* collision_ = nullptr;
};

} // namespace skarvel
