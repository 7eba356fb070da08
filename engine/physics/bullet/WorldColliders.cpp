// Colliders entering and leaving the world: static colliders as objects of their own,
// the others as members of the nearest body on or above their object.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/World.h"
#include "engine/physics/bullet/WorldDetail.h"

namespace engine::bullet {

// Keeps each collider's handle and its Bullet objects in step with the scene. AddCollider creates
// the handle, BodyFor finds the nearest body on the way up, and AttachTo files the handle under it
// or leaves it without one. Changes only mark handles and bodies dirty and pull stale objects out
// of Bullet, so anyDirty_ has to be raised for a later rebuild to put them back. AddStatic builds
// and adds an object of the collider's own, and MaterialChanged alone adjusts flags in place.
void World::Withdraw(ColliderHandle& collider) {
    if (!collider.objectInWorld) return;
    // Removing the object destroys its contact manifolds, so queued contact work that may still
    // read them is finished first.
    contacts_.Complete();
    dynamics_->removeCollisionObject(collider.object.get());
    collider.objectInWorld = false;
}

// A Rigidbody without a handle is passed over, so a search from BodyFor goes on to the parents.
BodyHandle* World::BodyOn(const GameObject& object) {
    for (const auto& component : object.ComponentsUnchecked())
        if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->handle_)
            return rigidbody->handle_.get();
    return nullptr;
}

// The walk starts at the collider's own object, so a body there wins over one on a parent; null
// means the collider stands alone.
BodyHandle* World::BodyFor(const Collider& collider) const {
    for (const Transform* at = &TransformOf(collider); at; at = at->ParentUnchecked())
        if (BodyHandle* body = BodyOn(*at->OwnerUnchecked())) return body;
    return nullptr;
}

void World::AddCollider(Collider& collider) {
    if (collider.handle_) return;
    collider.handle_ = std::make_unique<ColliderHandle>();
    ColliderHandle& handle = *collider.handle_;
    handle.collider = &collider;
    handle.id = collider.GetInstanceID();
    // The list holds a raw pointer while the collider owns the handle, so RemoveCollider must take
    // it out of every list before the reset.
    colliders_.push_back(&handle);
    AttachTo(handle, BodyFor(collider));
}

void World::RemoveCollider(Collider& collider) {
    if (!collider.handle_) return;
    ColliderHandle& handle = *collider.handle_;
    contacts_.Forget(handle);
    ForgetIgnored(handle);
    // QueueChange sets a handle in changed_ once, before its first flag is raised, so a raised
    // flag means there is an entry to erase.
    if (handle.layerChanged || handle.parentChanged) std::erase(changed_, &handle);
    Detach(handle);
    std::erase(colliders_, &handle);
    collider.handle_.reset();
}

void World::ColliderChanged(Collider& collider) {
    ColliderHandle* handle = collider.handle_.get();
    if (!handle) return;
    handle->shapeDirty = true;
    anyDirty_ = true;
    if (handle->body) {
        // Its shape is about to be replaced: the body leaves Bullet until it is rebuilt.
        handle->body->dirty = true;
        Withdraw(*handle->body);
    }
    // Covers a collider with a collision object of its own; for one that has none in the world
    // this does nothing.
    Withdraw(*handle);
}

// With no body only anyDirty_ is raised. With one, the body is withdrawn at once, because its
// built shape does not match its new list of members.
void World::AttachTo(ColliderHandle& collider, BodyHandle* body) {
    collider.body = body;
    anyDirty_ = true;
    if (!body) return;
    body->solids.push_back(&collider);  // sorted into solids and triggers by the rebuild
    body->dirty = true;
    Withdraw(*body);
}

void World::Detach(ColliderHandle& collider) {
    Withdraw(collider);
    if (BodyHandle* body = collider.body) {
        // A member can stand in more than one of these lists, and erasing from a list that lacks
        // it changes nothing, so all three are cleared without asking which apply.
        std::erase(body->solids, &collider);
        std::erase(body->triggers, &collider);
        std::erase(body->below, &collider);
        body->dirty = true;
        Withdraw(*body);
    }
    collider.body = nullptr;
    collider.childIndex = -1;
    anyDirty_ = true;
}

void World::AddStatic(ColliderHandle& collider) {
    Withdraw(collider);
    const Transform& transform = TransformOf(*collider.collider);
    // The shape is built for one world scale, so a changed lossy scale calls for a new one even
    // when nothing marked it dirty.
    if (collider.shapeDirty || !Same(collider.scale, transform.lossyScale())) BuildShape(collider);
    collider.trigger = collider.collider->isTrigger_;
    // Without a shape the collider stays out of the world; the Withdraw above has already removed
    // its earlier object.
    if (!collider.shape) return;
    if (!collider.object) collider.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object;
    object.setCollisionShape(collider.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (collider.collider->material_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object.setCollisionFlags(flags);
    object.setFriction(kDefaultFriction);
    object.setRestitution(0);
    object.setUserPointer(&collider);
    object.setUserIndex(static_cast<int>(ObjectKind::Collider));
    // These hold the pose of the scene object, not of the shape's centre, which is offset from it
    // in the transform set below.
    collider.syncedPosition = transform.position();
    collider.syncedRotation = transform.rotation();
    // The centre goes through scale and rotation too: centre (0,1,0) on an unrotated object at
    // (5,0,0) with scale 2 puts the shape at (5,2,0).
    object.setWorldTransform(Pose(transform.TransformPoint(collider.geometry.center), collider.syncedRotation));
    object.forceActivationState(ISLAND_SLEEPING);
    // Passing no body leaves kHasBody out of the group, which is how the pair filter turns away
    // two static colliders.
    dynamics_->addCollisionObject(&object, GroupOf(nullptr, collider.trigger, true), -1);
    collider.objectInWorld = true;
}

void World::MaterialChanged(Collider& collider) {
    ColliderHandle* handle = collider.handle_.get();
    if (!handle) return;
    auto setFlag = [](btCollisionObject& object, bool on) {
        const int flags = object.getCollisionFlags();
        object.setCollisionFlags(on ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                    : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    };
    if (handle->object) setFlag(*handle->object, collider.material_ != nullptr);
    if (handle->body && handle->body->body) {
        bool any = false;
        // The flag belongs to the whole body, so it stays on while at least one solid has a
        // material; clearing one collider's material must not silence the others.
        for (const ColliderHandle* solid : handle->body->solids) any = any || solid->collider->material_;
        setFlag(*handle->body->body, any);
    }
}

} // namespace engine::bullet
