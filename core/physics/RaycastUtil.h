#pragma once
// Thin wrappers over the engine's ray casts that make every caller state the maximum
// distance and the layer mask. The origin-and-direction forms of Raycast normalise the
// direction first; triggers follow the engine's global query setting.

#include <cstdint>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace skarvel {

class RaycastUtil {
public:
    /// Whether a ray from origin along direction (normalised) hits within maxDistance.
    static bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                        int32_t layerMask);
    /// The same with the nearest hit.
    static bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction, engine::RaycastHit& hit,
                        float maxDistance, int32_t layerMask);
    /// Whether the ray hits within maxDistance.
    static bool RaycastRay(const engine::Ray& ray, float maxDistance, int32_t layerMask);
    /// The same with the nearest hit.
    static bool RaycastRay(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance, int32_t layerMask);
    /// Every hit of the ray, in the engine's order.
    static std::vector<engine::RaycastHit> RaycastAll(const engine::Ray& ray, float maxDistance, int32_t layerMask);
    /// Every hit from origin along direction (passed on as it is), in the engine's order.
    static std::vector<engine::RaycastHit> RaycastAll(const engine::Vector3& origin, const engine::Vector3& direction,
                                                      float maxDistance, int32_t layerMask);
};

} // namespace skarvel
