#pragma once
// What the world's source files share: the component's transform without checks, and
// the filter groups and default friction every collision object of the layer is added with.

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/bullet/BodyHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::bullet {

inline Transform& TransformOf(const Component& component) { return component.OwnerUnchecked()->TransformUnchecked(); }
/// A body's transform through the object its handle keeps, a read fewer per body and step.
inline Transform& TransformOf(const BodyHandle& body) { return body.object->TransformUnchecked(); }

// What the broadphase filter needs of an object, kept in its proxy's filter group so the
// filter reads no more than the two proxies. The mask stays all ones: queries and Bullet's
// own sweeps test group against mask and must keep seeing every object.
enum FilterBits : int {
    kHasBody = 1 << 0,
    kDynamic = 1 << 1,
    kTrigger = 1 << 2,
    kInert = 1 << 3,   // takes part in nothing (detection off, or a body without solids)
    kSingle = 1 << 4,  // one collider: layer and pair tests apply to the whole object
    kAlways = 1 << 30,
};

inline int GroupOf(const BodyHandle* body, bool trigger, bool single) {
    int group = kAlways;
    if (trigger) group |= kTrigger;
    if (single) group |= kSingle;
    if (body) {
        group |= kHasBody;
        if (body->dynamic) group |= kDynamic;
        if (!body->detectCollisions || (!trigger && body->solids.empty())) group |= kInert;
    }
    return group;
}

// Default materials combine to the default friction and no bounce through Bullet's own
// product rule; only colliders with a material of their own take the material callback.
inline const btScalar kDefaultFriction = std::sqrt(btScalar(0.6));

/// Points Bullet's process-wide contact and compound-pair callbacks at the layer's.
void InstallCallbacks();

} // namespace engine::bullet
