/*
 * Forwards each query straight to the engine's physics and keeps no state. The forms differ in how
 * the ray is given and whether a hit comes back.
 */
#include "core/physics/RaycastUtil.h"

#include "engine/physics/Physics.h"

namespace skarvel {

using engine::Physics;

bool RaycastUtil::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                          int32_t layerMask) {
    // Normalised so that the direction's length has no say: (0, 0, 5) is cast as (0, 0, 1), and a
    // maxDistance of 10 means 10 units.
    return Physics::Raycast(origin, direction.normalized(), maxDistance, layerMask);
}

bool RaycastUtil::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, engine::RaycastHit& hit,
                          float maxDistance, int32_t layerMask) {
    // The return value tells whether there is a hit to read.
    return Physics::Raycast(origin, direction.normalized(), hit, maxDistance, layerMask);
}

bool RaycastUtil::RaycastRay(const engine::Ray& ray, float maxDistance, int32_t layerMask) {
    return Physics::Raycast(ray, maxDistance, layerMask);
}

bool RaycastUtil::RaycastRay(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance, int32_t layerMask) {
    return Physics::Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<engine::RaycastHit> RaycastUtil::RaycastAll(const engine::Ray& ray, float maxDistance, int32_t layerMask) {
    return Physics::RaycastAll(ray, maxDistance, layerMask);
}

std::vector<engine::RaycastHit> RaycastUtil::RaycastAll(const engine::Vector3& origin,
                                                        const engine::Vector3& direction, float maxDistance,
                                                        int32_t layerMask) {
    // Unlike in Raycast, the direction is not normalised here, so callers that need unit length
    // must provide it.
    return Physics::RaycastAll(origin, direction, maxDistance, layerMask);
}

} // namespace skarvel
