// Scene changes the world picks up at the next step without looking at every collider:
// a layer or a parent that changed is queued by the object's notification, and only the
// members below a body's own object are compared with the local poses they were built at.

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/World.h"
#include "engine/physics/bullet/WorldDetail.h"

namespace engine::bullet {

void World::QueueChange(ColliderHandle& collider) {
    if (!collider.layerChanged && !collider.parentChanged) changed_.push_back(&collider);
}

void World::ColliderLayerChanged(Collider& collider) {
    ColliderHandle* handle = collider.handle_.get();
    if (!handle) return;
    QueueChange(*handle);
    handle->layerChanged = true;
}

void World::ColliderParentChanged(Collider& collider) {
    ColliderHandle* handle = collider.handle_.get();
    if (!handle) return;
    QueueChange(*handle);
    handle->parentChanged = true;
}

Matrix4x4 World::PoseBelow(const Transform& member, const Transform& body) {
    Matrix4x4 pose = Matrix4x4::TRS(member.localPosition(), member.localRotation(), member.localScale());
    for (const Transform* at = member.ParentUnchecked(); at && at != &body; at = at->ParentUnchecked())
        pose = Matrix4x4::TRS(at->localPosition(), at->localRotation(), at->localScale()) * pose;
    return pose;
}

void World::ApplyHierarchyChanges() {
    for (ColliderHandle* collider : changed_) {
        if (!collider->parentChanged) continue;
        collider->parentChanged = false;
        BodyHandle* body = BodyFor(*collider->collider);
        if (body == collider->body) continue;  // a move below the same body is caught below
        Detach(*collider);
        collider->shapeDirty = true;  // a concave mesh becomes a hull on a moving body, and back
        AttachTo(*collider, body);
    }
    for (BodyHandle* body : bodies_) {
        if (body->below.empty() || body->dirty) continue;
        const Transform& bodyTransform = TransformOf(*body);
        for (const ColliderHandle* member : body->below)
            if (PoseBelow(TransformOf(*member->collider), bodyTransform) != member->inBodyLocal) {
                body->dirty = true;
                anyDirty_ = true;
                break;
            }
    }
}

void World::ApplyLayerChanges() {
    for (ColliderHandle* collider : changed_) {
        const bool layerChanged = collider->layerChanged;
        collider->layerChanged = false;
        // Layers only matter to the filters while some layer pair is ignored.
        if (!layerChanged || !filterColliders_) continue;
        if (collider->objectInWorld) RefreshProxy(*collider->object);
        if (BodyHandle* body = collider->body; body && body->inWorld && !collider->trigger) {
            RefreshProxy(*body->body);
            body->body->activate(true);
        }
    }
    changed_.clear();
}

} // namespace engine::bullet
